// The lobby's payers of an ended score event over a real event client: the
// events tab's claim and the home tab's prompts rank an ended event only from
// a board read after its end, never the one cached while it ran.

#include <gtest/gtest.h>

#include "common/time/DateTimeExtensions.h"
#include "features/events/ScoreEventManager.h"
#include "features/events/testing/EventScreensWorld.h"
#include "features/lobby/EventsTabSources.h"
#include "features/lobby/HomeTabPrompts.h"

namespace Vevidu::Game {
namespace {

using namespace Testing::EventsTestEvents;
using Testing::EventsTestContent;

class EndedEventPayersTest : public ::testing::Test, protected Testing::EventScreensWorld {
 protected:
  // The high-score event ended a minute ago with the player's entry open; its board, read while it ran, has the
  // player on top, and the services' answers fail.
  void EndAfterABoardReadWhileItRan() {
    Start(0, 900, kNoon + kMinute);
    State(1, 0);
    events.bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(kNoon + 2 * kMinute));
    events.social.Reply({R"({"Successful": false, "ErrorCode": 1000})"});
  }
  // The final standings, once the services answer: another player passed the player before the end.
  void TheServicesAnswerThePlayerSecond() { events.social.Reply({Ok({{"UpdatedLeaderboard", Board(1, 900)}}).dump()}); }
  std::int32_t Coins() { return Wallet(EventsTestContent::Coins); }

  // Second place in the events content's score-event tuning; first pays 100.
  static constexpr std::int32_t kSecondCoins = 50;
};

TEST_F(EndedEventPayersTest, TheEventsTabsClaimPaysThePlaceOfABoardReadAfterTheEnd) {
  EndAfterABoardReadWhileItRan();
  const EventsTabSources::ScoreEvents tab = MakeGameEventsTabSources().highScore;
  (void)events.Await(tab.fetchLeaderboard(*Event()));
  EXPECT_EQ(tab.getReward(*Event()).rewardTier, nullptr) << "no claim offered from the board read while it ran";

  TheServicesAnswerThePlayerSecond();
  (void)events.Await(tab.fetchLeaderboard(*Event()));
  const ScoreEventReward reward = tab.getReward(*Event());
  ASSERT_NE(reward.rewardTier, nullptr);
  EXPECT_EQ(reward.rewardedRank, 2);
  events.Await(tab.claim(*Event(), reward.rewardedRank, reward.rewardTier));
  EXPECT_EQ(Coins(), kSecondCoins);
}

TEST_F(EndedEventPayersTest, TheHomeTabSeesAnEndedBoardOnlyOnceOneWasReadAfterTheEnd) {
  EndAfterABoardReadWhileItRan();
  HomeTabPrompts& prompts = HomeTabPrompts::Game();
  EXPECT_FALSE(events.Await(prompts.HasLeaderboard(*Event()))) << "the board read while it ran";
  EXPECT_EQ(prompts.GetHighScoreReward(*Event()).rewardTier, nullptr);

  TheServicesAnswerThePlayerSecond();
  ASSERT_TRUE(events.Await(prompts.HasLeaderboard(*Event())));
  const ScoreEventReward reward = prompts.GetHighScoreReward(*Event());
  ASSERT_NE(reward.rewardTier, nullptr);
  EXPECT_EQ(reward.rewardedRank, 2);
  events.Await(prompts.TriggerHighScoreReward(*Event(), reward.rewardedRank, reward.rewardTier));
  EXPECT_EQ(Coins(), kSecondCoins);
}

}  // namespace
}  // namespace Vevidu::Game
