#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "features/ladders/rankingchallenge/RankingChallengeCommands.h"
#include "game/competitions/tuning_ladders.pb.h"
#include "ui/scenes/ScreenView.h"

namespace Vevidu::Services::Social {
class EventInstance;
}

namespace Vevidu::Game {

class RankingChallengeDateLabel;
class RankingChallengeDayItem;
class RankingChallengeLeaderboardView;
class StateSwitch;
class TextLabel;

// The challenge's screen "RankingChallenge": the week strip of day tiles,
// today's play or play-again buttons with the price, the time left and the
// selected day's board. It re-reads the manager each time it is showing;
// while open only the timer changes. The day's play limit shows only as the
// "view" state: neither the buttons nor the manager check it.
class RankingChallengeView : public ScreenView {
  ENGINE_COMPONENT(RankingChallengeView)
  ENGINE_REFS(ScreenView, stateSwitch, playStateSwitch, buttonStateSwitch, dayItems, dayLabel, playAgainCostLabel,
              timerLabel, prevDayBackButtonLabel, leaderboardView)
 public:
  using EventInstance = Services::Social::EventInstance;
  static constexpr const char* ScreenId = "RankingChallenge";
  static constexpr const char* Asset = "UI/Screens/RankingChallenge";
  static constexpr const char* PlayAgainSource = RankingChallengeBeginCommand::PlaySource;

  Engine::Ref<StateSwitch> stateSwitch;
  Engine::Ref<StateSwitch> playStateSwitch;
  Engine::Ref<StateSwitch> buttonStateSwitch;
  std::vector<Engine::Ref<RankingChallengeDayItem>> dayItems;
  Engine::Ref<RankingChallengeDateLabel> dayLabel;
  Engine::Ref<TextLabel> playAgainCostLabel;
  Engine::Ref<TextLabel> timerLabel;
  Engine::Ref<TextLabel> prevDayBackButtonLabel;
  Engine::Ref<RankingChallengeLeaderboardView> leaderboardView;
  const EventInstance* weeklyEvent = nullptr;
  const EventInstance* curDailyEvent = nullptr;
  std::vector<const EventInstance*> dailyEvents;

  // The main state: "active" before today's first play, then "complete"
  // while plays remain, then "view".
  static std::string MainState(bool todayComplete, std::int32_t plays, std::int32_t maxPlaysPerDay);
  // "continue" over an open match of today, else "rv" after the day's first play, else "no-rv".
  static std::string ButtonState(bool activeMatch, std::int32_t plays);
  // The price of the next play; 0 without prices.
  static std::int32_t PlayCost(const google::protobuf::RepeatedField<std::int32_t>& playCosts, std::int32_t plays);
  static bool IsActiveScreen();
  // Opens the screen on the active scene with the swipe, not awaited.
  static void Open();

  void OnShowing(bool back) override;
  void OnShown(bool back) override;

  using ScreenView::Setup;
  void Setup();
  void SetDaySelected(std::int32_t dayIndex);
  void OnPlayClicked();
  void OnPlayAgainClicked(bool rv);
  void OnPlayAgainVideoClicked() { OnPlayAgainClicked(true); }
  void OnPlayAgainCoinsClicked() { OnPlayAgainClicked(false); }
  void OnWeeklyLeaderboardClicked();
  void OnPrevDayBackButtonClicked();
  void OnDayItemClicked(std::int32_t dayIndex);
  // The last play-again run; a test awaits it.
  const Engine::Task<void>& PlayAgain() const { return playAgain_; }

 protected:
  void OnUpdate() override;

 private:
  Engine::Task<void> RunPlayAgain(bool rv);
  static bool CanPay(std::int32_t price);

  Engine::Task<void> playAgain_;
};

}  // namespace Vevidu::Game
