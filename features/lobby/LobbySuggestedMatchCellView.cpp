/*
 * Fills a suggested-opponent cell by turning the suggestion's background id and statistic into
 * state names for two switches, and hands a click to the carousel's play path; without data both
 * do nothing.
 */
#include "features/lobby/LobbySuggestedMatchCellView.h"

#include <string>
#include <string_view>

#include "features/lobby/carousel/SuggestedMatchCarouselView.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game {

std::string LobbySuggestedMatchCellView::StatName(game::SuggestedMatchStat stat) {
  constexpr std::string_view prefix = "SuggestedMatchStat_";
  std::string name = game::SuggestedMatchStat_Name(stat);
  // A name without the prefix is kept whole.
  if (name.starts_with(prefix)) name.erase(0, prefix.size());
  return name;
}

void LobbySuggestedMatchCellView::Render() {
  if (data == nullptr) return;
  if (bgStateSwitch) bgStateSwitch->SetState(std::to_string(data->Suggested.BackgroundId));
  if (playerProfile) playerProfile->Setup(data->Suggested.BotId);
  if (stateSwitch) stateSwitch->SetState(StatName(data->Suggested.Stat));
}

void LobbySuggestedMatchCellView::OnPlayClicked() {
  if (data != nullptr) SuggestedMatchCarouselView::PlaySuggestion(data->Suggested);
}

}  // namespace Vevidu::Game
