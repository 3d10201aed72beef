/*
 * Shows a score event's row and opens its screen. The row's type decides both the switch's state
 * and which manager Event asks. A click looks the event up afresh, and stops without a screen when
 * there is none.
 */
#include "features/lobby/LobbyEventCellView.h"

#include <any>

#include "common/hub/ServiceLocator.h"
#include "features/events/BaseEventScreenView.h"
#include "features/events/ScoreEventManager.h"
#include "features/events/ScoreEventScreenView.h"
#include "ui/core/UIManager.h"
#include "ui/scenes/BaseScene.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game {
namespace {

// A null manager and one of another type both fail the cast and give null. On success the event
// comes back through the out parameter of HasActiveLeaderboard.
template <class Manager>
const Services::Social::EventInstance* ActiveEvent(IScoreEventManager* manager) {
  const auto* events = dynamic_cast<const Manager*>(manager);
  const Services::Social::EventInstance* found = nullptr;
  if (events == nullptr || !events->HasActiveLeaderboard(found)) return nullptr;
  return found;
}

}  // namespace

bool LobbyEventCellView::ShowsTotalScore() const {
  return data != nullptr && data->type == static_cast<std::int32_t>(LobbyCellType::TotalScoreEvent);
}

const Services::Social::EventInstance* LobbyEventCellView::Event() const {
  if (data == nullptr) return nullptr;
  return ShowsTotalScore() ? ActiveEvent<TotalScoreEventManager>(ServiceLocator::TotalScoreEventManager())
                           : ActiveEvent<HighScoreEventManager>(ServiceLocator::HighScoreEventManager());
}

void LobbyEventCellView::Render() {
  if (data == nullptr) return;
  if (stateSwitch) stateSwitch->SetState(ShowsTotalScore() ? "total_score" : "high_score");
}

void LobbyEventCellView::OnPlayHighScoreClicked() { OpenEventScreen(HighScoreEventScreenKind::ScreenId); }

void LobbyEventCellView::OnPlayTotalScoreClicked() { OpenEventScreen(TotalScoreEventScreenKind::ScreenId); }

// The button picks the screen and the row's type picks the event, so the two must be of one kind.
// The event goes to the screen as a plain pointer, without ownership.
void LobbyEventCellView::OpenEventScreen(const char* screenId) const {
  const Services::Social::EventInstance* event = Event();
  if (event == nullptr) return;
  UIManager* ui = UIManager::Installed();
  BaseScene* scene = ui != nullptr ? ui->ActiveScene() : nullptr;
  if (scene != nullptr) scene->ShowScreen(screenId, std::any(BaseEventScreenView::Args{event}));
}

}  // namespace Vevidu::Game
