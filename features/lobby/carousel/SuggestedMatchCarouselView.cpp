/*
 * Fills the page from the suggestion in its cell data and hands a click to the sources as a
 * callback. Starting the match is a separate static step that needs no page: it finds the
 * opponent's profile, begins the match and removes the suggestion.
 */
#include "features/lobby/carousel/SuggestedMatchCarouselView.h"

#include <optional>
#include <string_view>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/view/IProfileManager.h"
#include "common/view/PlayerProfile.h"
#include "features/lobby/carousel/LobbyCarouselSources.h"
#include "match/features/SuggestedMatch.h"
#include "match/features/SuggestedMatchManager.h"
#include "match/play/PellmoraGameManager.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game {

std::string SuggestedMatchCarouselView::StatStateName(game::SuggestedMatchStat stat) {
  constexpr std::string_view prefix = "SuggestedMatchStat_";
  // SuggestedMatchStat_AverageScore becomes AverageScore. A name without the prefix passes through
  // unchanged, and a value the enum doesn't know gives an empty name.
  std::string name = game::SuggestedMatchStat_Name(stat);
  if (name.starts_with(prefix)) name.erase(0, prefix.size());
  return name;
}

void SuggestedMatchCarouselView::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
  CarouselScrollerItem::Setup(std::move(cellData));
  const SuggestedMatch* suggestion = data != nullptr ? data->SuggestedMatch.get() : nullptr;
  // Without a suggestion the switches and the profile keep whatever they showed before.
  if (suggestion == nullptr) return;
  if (bgStateSwitch) bgStateSwitch->SetState(std::to_string(suggestion->BackgroundId));
  if (playerProfile) playerProfile->Setup(suggestion->BotId);
  if (stateSwitch) stateSwitch->SetState(StatStateName(suggestion->Stat));
}

void SuggestedMatchCarouselView::OnPlayClicked() {
  const SuggestedMatch* suggestion = data != nullptr ? data->SuggestedMatch.get() : nullptr;
  if (suggestion == nullptr || Sources == nullptr || !Sources->playSuggestedMatch) return;
  Sources->playSuggestedMatch(*suggestion);
}

void SuggestedMatchCarouselView::PlaySuggestion(const SuggestedMatch& suggestion) {
  const std::int64_t botId = suggestion.BotId;
  Common::PlayerProfile opponent;
  Common::IProfileManager* profiles = ServiceLocator::Profiles();
  // A missing profile manager takes the same path as a profile that isn't cached, so the match
  // start never waits for a profile to load.
  if (std::optional<Common::PlayerProfile> cached =
          profiles != nullptr ? profiles->GetCachedProfile(botId) : std::nullopt) {
    opponent = std::move(*cached);
  } else {
    // The list loads the suggested bots' profiles; one missing still names a bot.
    opponent.PlayerId = botId;
    opponent.IsBot = true;
  }
  if (PellmoraGameManager* pellmora = ServiceLocator::Pellmora())
    Common::TaskExtensions::WrapErrors(pellmora->BeginPlayMatchWithPlayer(opponent, PlaySource));
  // The cast gives null both for no manager and for one of another type, and the removal is then
  // skipped. It does not depend on the match start above having found its manager.
  if (auto* suggested = dynamic_cast<SuggestedMatchManager*>(ServiceLocator::SuggestedMatchManager()))
    suggested->RemoveSuggestedMatch(suggestion);
}

}  // namespace Vevidu::Game
