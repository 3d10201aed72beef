/*
 * Checks the friend and bot managers on a real SocialManager rather than a mock. Each test creates
 * just the managers it needs through that object, so the order of creation decides which of them
 * can see one another. The cases cover replacement of records, the disabled state, bot order, win
 * streaks and the notice given to the suggested-match port.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/hub/testing/HubScope.h"
#include "common/net/HttpRequestManager.h"
#include "player/ports/ISuggestedMatchManager.h"
#include "services/social/BotManager.h"
#include "services/social/FriendManager.h"
#include "services/social/InitSocialCommand.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/matches/Match.h"
#include "services/social/matches/MatchManager.h"

namespace Vevidu::Services::Social {
namespace {

// Fills just the id and the screen name; the other fields keep their defaults.
std::shared_ptr<PlayerProfile> Profile(std::int64_t id, std::string name) {
  auto profile = std::make_shared<PlayerProfile>();
  profile->PlayerId = id;
  profile->ScreenName = std::move(name);
  return profile;
}

class FriendsAndBotsTest : public ::testing::Test {
 protected:
  // Declared before the social manager, which is built from it: members are constructed in this
  // order and destroyed in reverse.
  Common::HttpRequestManager requests;
  SocialManager social{requests};
};

TEST_F(FriendsAndBotsTest, FriendsReplaceOlderRecordsAndReachTheProfileCache) {
  // The profile cache has to exist before the friends arrive, since a friend added without one
  // goes into the friend map alone.
  social.CreateProfiles().Init(social, InitSocialResult{});
  FriendManager& friends = social.CreateFriends();
  // Both records have id 8, so the second overwrites the first: the count is 1 and the cache
  // returns "New#1".
  friends.Init(social, {Profile(8, "Old#1"), Profile(8, "New#1")});
  EXPECT_TRUE(friends.IsEnabled());
  EXPECT_EQ(friends.FriendCount(), 1);
  EXPECT_TRUE(friends.IsFriend(8));
  EXPECT_EQ(social.Profiles()->GetCachedRecord(8)->ScreenName, "New#1");

  // Held by reference and taken before player 9 is added; a copy made here would not contain 9.
  const FriendManager::FriendMap& all = friends.GetAllFriends();
  friends.AddFriendLocal(Profile(9, "Later#3"));
  EXPECT_TRUE(all.contains(9));
  EXPECT_TRUE(social.Profiles()->HasPlayerProfileCached(9));
}

TEST_F(FriendsAndBotsTest, DisabledManagersHoldNothing) {
  FriendManager& friends = social.CreateFriends();
  friends.InitDisabled(social);
  EXPECT_FALSE(friends.IsEnabled());
  EXPECT_EQ(friends.FriendCount(), 0);

  BotManager& bots = social.CreateBots();
  bots.InitDisabled(social);
  EXPECT_FALSE(bots.IsBot(100));
  EXPECT_EQ(bots.BotCount(), 0);
}

TEST_F(FriendsAndBotsTest, BotsKeepTheReplyOrder) {
  BotManager& bots = social.CreateBots();
  // The ids are deliberately not in ascending order, so a manager that sorted them would fail the
  // ElementsAre check below.
  bots.Init(social, {103, 101});
  EXPECT_TRUE(bots.IsBot(101));
  EXPECT_FALSE(bots.IsBot(102));
  EXPECT_EQ(bots.BotCount(), 2);
  EXPECT_THAT(bots.BotPlayerIds(), ::testing::ElementsAre(103, 101));
  // No social match cache yet: no completed match to count.
  EXPECT_EQ(bots.GetBotWinStreak(*Profile(101, "Bot#1")), 0);
}

TEST_F(FriendsAndBotsTest, ABotsStreakCountsItsWinsFromTheNewestCompletedMatchToItsFirstLoss) {
  constexpr std::int64_t kBot = 101;
  struct Played {
    const char* status;
    std::int64_t lastMoveOn;
    bool botWon;
    // Defaults to true, so a row with three values is a match of the bot under test; a fourth
    // value of false gives the seat to player 555.
    bool botPlays = true;
  };
  // Turns the rows into a match map with the keys "m0", "m1" and so on. Player 42 is the opponent
  // in each match and the winner whenever botWon is false.
  auto matchesOf = [](const std::vector<Played>& played) {
    MatchManager::MatchMap matches;
    for (std::size_t i = 0; i < played.size(); ++i) {
      auto match = std::make_shared<Match>();
      match->UniqueId = "m" + std::to_string(i);
      match->Status = played[i].status;
      match->LastMoveOn = played[i].lastMoveOn;
      match->Players = {played[i].botPlays ? kBot : 555, 42};
      match->WinningPlayers = {played[i].botWon ? kBot : 42};
      matches[match->UniqueId] = match;
    }
    return matches;
  };
  const char* done = Match::MatchStatus_Complete;
  const char* running = Match::MatchStatus_InProgress;
  struct Case {
    const char* name;
    std::vector<Played> played;
    std::int32_t streak;
  };
  // In the first case the completed matches run 4 won, 3 won, 2 lost from the newest, so the count
  // stops at 2 and the win at 1 is not reached. In the fourth, the running match at 4 is passed
  // over and the wins at 3 and 2 give 2. In the last, the newer loss belongs to player 555, which
  // leaves one win.
  const std::vector<Case> cases = {
      {"won, won, lost, won from the newest", {{done, 4, true}, {done, 1, true}, {done, 3, true}, {done, 2, false}}, 2},
      {"the newest lost", {{done, 5, false}, {done, 4, true}}, 0},
      {"no completed match", {{running, 5, true}}, 0},
      {"a match in progress neither breaks nor extends it", {{done, 3, true}, {running, 4, false}, {done, 2, true}}, 2},
      {"another bot's matches do not count", {{done, 3, true}, {done, 4, false, false}}, 1},
  };
  // The case name is printed on failure, as all cases share this one expectation.
  for (const Case& c : cases) EXPECT_EQ(BotManager::WinStreakIn(matchesOf(c.played), kBot), c.streak) << c.name;
}

TEST_F(FriendsAndBotsTest, EachBotListThatComesUpPreparesTheSuggestedMatches) {
  // Records each list it is given, so the test can check both the contents and the number of
  // calls.
  struct Suggestions : Game::ISuggestedMatchManager {
    void Init(const std::vector<std::int64_t>& botPlayerIds) override { lists.push_back(botPlayerIds); }
    std::vector<std::vector<std::int64_t>> lists;
  } suggestions;
  Game::HubScope hub;
  BotManager& bots = social.CreateBots();
  // Without a manager in its slot there is nothing to prepare.
  bots.Init(social, {101});
  // Installed only after the first Init, so the list {101} is never recorded.
  Game::ServiceLocator::SetSuggestedMatchManager(&suggestions);
  bots.Init(social, {103, 101});
  bots.InitDisabled(social);
  bots.Init(social, {104});
  // Two lists from three later calls: InitDisabled must not report one, not even an empty one.
  EXPECT_THAT(suggestions.lists,
              ::testing::ElementsAre(std::vector<std::int64_t>{103, 101}, std::vector<std::int64_t>{104}));
}

}  // namespace
}  // namespace Vevidu::Services::Social
