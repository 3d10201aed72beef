#include "features/lobby/carousel/SuggestedMatchCarouselView.h"

#include <string_view>
#include <utility>

#include "features/lobby/carousel/LobbyCarouselSources.h"
#include "match/features/SuggestedMatch.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game {

std::string SuggestedMatchCarouselView::StatStateName(game::SuggestedMatchStat stat) {
  constexpr std::string_view prefix = "SuggestedMatchStat_";
  std::string name = game::SuggestedMatchStat_Name(stat);
  if (name.starts_with(prefix)) name.erase(0, prefix.size());
  return name;
}

void SuggestedMatchCarouselView::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
  CarouselScrollerItem::Setup(std::move(cellData));
  const SuggestedMatch* suggestion = data != nullptr ? data->SuggestedMatch.get() : nullptr;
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

}  // namespace Vevidu::Game
