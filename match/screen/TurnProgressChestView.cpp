/*
 * Draws the day's chest from the player's stored chest state and keeps its countdown running.
 * Render works out what to show, sets the switches, text and bar, and then refreshes the timer;
 * the frame update repeats that refresh at intervals and comes back to Render when the countdown
 * runs out. The icon switch doubles as the record of the mode, since the timer code runs only
 * while it is in the "timer" state.
 */
#include "match/screen/TurnProgressChestView.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/StringUtils.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "match/play/TurnProgressChestManager.h"
#include "match/screen/IChestHelpDialog.h"
#include "player/Player.h"
#include "ui/core/IUXScriptManager.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

constexpr const char* TimerState = "timer";

// What the widget shows for the player's chest state today.
struct ChestShown {
  std::string chestType;
  std::int32_t progress = 0;
  std::int32_t goal = 0;
  // Set once the day's last chest has paid: the next local midnight.
  std::optional<Common::DateTime> countdownTo;
};

// Needs at least one tuning entry, which Render checks first. A missing or expired state reads as
// the first chest at zero; the stored record is left as it is.
ChestShown ShownChest(const Player& player, const game::TurnProgressChestComponent& chests, Common::DateTime nowLocal) {
  const game::TurnProgressChestTuning& first = chests.tuning(0);
  const game::Player& record = player.Record();
  if (!record.has_turn_progress_chest_state() || TurnProgressChestManager::IsStateProgressExpired(player, nowLocal)) {
    return {first.chest_type(), 0, first.goal(), std::nullopt};
  }
  const game::TurnProgressChestState& state = record.turn_progress_chest_state();
  const int last = chests.tuning_size() - 1;
  // The stored index is clamped, so one beyond a shortened ladder still finds a chest.
  const int index = std::clamp(state.current_chest_index(), 0, last);
  const bool filled = state.current_progress() >= state.current_threshold();
  // The goal comes from the threshold saved in the state, not from the ladder's present goal.
  if (!filled) return {chests.tuning(index).chest_type(), state.current_progress(), state.current_threshold(), {}};
  ChestShown shown;
  const bool hasNext = index < last;
  const game::TurnProgressChestTuning& chosen = chests.tuning(hasNext ? index + 1 : index);
  shown.chestType = chosen.chest_type();
  shown.goal = chosen.goal();
  // A turn may score past the next chest's goal too: that chest reads full, never more than full.
  shown.progress = hasNext ? std::min(state.current_progress() - state.current_threshold(), shown.goal) : 0;
  if (!hasNext && !state.current_rewards().empty()) {
    // Day 0 is 16 April 2023 and a day ends at the next midnight: index 1 gives 16 + 2, so 18
    // April at 00:00 local time.
    shown.countdownTo =
        Common::DateTime(2023, 4, 16, Common::DateTimeKind::Local).AddDays(state.current_day_index() + 1);
  }
  return shown;
}

// A goal of 0 (faulty content) draws an empty bar rather than a fill of 0/0.
float Fill(std::int32_t progress, std::int32_t goal) {
  if (goal <= 0) return 0;
  // The animation passes raw progress, which can exceed the goal: 120 of 100 is drawn as 1.
  return std::clamp(static_cast<float>(progress) / static_cast<float>(goal), 0.0F, 1.0F);
}

bool IsScriptActive() {
  const IUXScriptManager* scripts = ServiceLocator::UXScripts();
  return scripts != nullptr && scripts->IsScriptActive();
}

}  // namespace

void TurnProgressChestView::Show() {
  GetNode().SetActive(true);
  Render();
}

void TurnProgressChestView::Hide() { GetNode().SetActive(false); }

void TurnProgressChestView::Render() {
  const Player* player = GameState::Player();
  const game::TurnProgressChestComponent* chests = TurnProgressChestManager::TurnProgressChestComponent();
  if (player == nullptr || chests == nullptr || chests->tuning().empty()) return;
  const ChestShown shown = ShownChest(*player, *chests, GameTime::NowLocal());
  // Stored before the closing RefreshTimer, which measures the time left against it.
  if (shown.countdownTo) timerExpiry_ = *shown.countdownTo;
  const bool countdown = shown.countdownTo.has_value();
  if (TimerContainerSwitch) TimerContainerSwitch->SetState(countdown ? TimerState : "chest");
  if (ChestIconSwtich) ChestIconSwtich->SetState(countdown ? TimerState : shown.chestType);
  const Common::CultureInfo culture = Common::CultureInfo::CurrentCulture();
  const std::string text = culture.FormatN0(static_cast<std::int64_t>(shown.progress)) + "/" +
                           culture.FormatN0(static_cast<std::int64_t>(shown.goal));
  for (const Engine::Ref<TextLabel>& label : ProgressText) {
    if (label) label->SetText(text);
  }
  if (ProgressSlider) ProgressSlider->SetFillAmount(Fill(shown.progress, shown.goal));
  GetNode().Rect().SetLocalScale({RestingScale, RestingScale, RestingScale});
  RefreshTimer();
}

// Grows, fills and shrinks in turn, about 0.9 seconds in all. The tweens are not awaited; the
// delays of matching length keep the stages in order.
Engine::Task<void> TurnProgressChestView::AnimateTurnProgress() {
  Engine::PropertyTweens::Scale(GetNode(), BounceScale * RestingScale, BounceSeconds).SetEase(Engine::Ease::OutBack);
  co_await Engine::Delay(static_cast<int>(BounceSeconds * 1000));
  const Player* player = GameState::Player();
  if (ProgressSlider && player != nullptr) {
    // Read after the first delay, and against the current chest's own threshold: a chest just
    // filled shows a full bar here, and the next Render switches to the following chest.
    const game::TurnProgressChestState& state = player->Record().turn_progress_chest_state();
    Engine::PropertyTweens::Fill(*ProgressSlider, Fill(state.current_progress(), state.current_threshold()),
                                 FillSeconds)
        .SetEase(Engine::Ease::OutExpo);
  }
  co_await Engine::Delay(static_cast<int>(FillSeconds * 1000));
  Engine::PropertyTweens::Scale(GetNode(), RestingScale, BounceSeconds).SetEase(Engine::Ease::InBack);
  co_await Engine::Delay(static_cast<int>(BounceSeconds * 1000));
}

bool TurnProgressChestView::IsShowingTimer() const {
  return ChestIconSwtich && ChestIconSwtich->State() == std::optional<std::string>(TimerState);
}

void TurnProgressChestView::UpdateTimer() {
  if (!IsShowingTimer()) return;
  const Common::TimeSpan remainder = timerExpiry_ - GameTime::NowLocal();
  // Render calls back into this method through RefreshTimer. That ends once the old day's state
  // counts as expired, because the icon then leaves "timer" and the check at the top returns.
  if (remainder.TotalSeconds() <= 0) {
    Render();
    return;
  }
  // Exactly an hour left already counts as soon. The time text keeps its last value in this state.
  if (remainder.TotalSeconds() <= SoonSeconds) {
    if (TimerSwitch) TimerSwitch->SetState("soon");
    return;
  }
  if (TimerSwitch) TimerSwitch->SetState("timer");
  if (TimerText) TimerText->SetText(Common::StringUtils::FormatTime(remainder, 2));
}

void TurnProgressChestView::OnTapped() {
  const Player* player = GameState::Player();
  const bool seen = player != nullptr && player->Record().flags().contains(IChestHelpDialog::SeenFlag);
  IChestHelpDialog* help = chestHelp != nullptr ? chestHelp : IChestHelpDialog::Installed();
  // During a script the dialog may open without the seen flag, so a script can introduce it.
  if (help == nullptr || !(IsScriptActive() || seen)) return;
  Common::TaskExtensions::WrapErrors(help->Display());
}

void TurnProgressChestView::OnUpdate() {
  if (Engine::Clock::Main().RealtimeSinceStartup() - lastTick_ > TimerRefreshSeconds) RefreshTimer();
}

void TurnProgressChestView::RefreshTimer() {
  // Stamped in real time, while the time left follows the game clock. A Render passes through here
  // too and restarts the interval.
  lastTick_ = Engine::Clock::Main().RealtimeSinceStartup();
  UpdateTimer();
}

}  // namespace Vevidu::Game
