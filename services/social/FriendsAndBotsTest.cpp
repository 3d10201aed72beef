#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

namespace Vevidu::Services::Social {
namespace {

std::shared_ptr<PlayerProfile> Profile(std::int64_t id, std::string name) {
  auto profile = std::make_shared<PlayerProfile>();
  profile->PlayerId = id;
  profile->ScreenName = std::move(name);
  return profile;
}

class FriendsAndBotsTest : public ::testing::Test {
 protected:
  Common::HttpRequestManager requests;
  SocialManager social{requests};
};

TEST_F(FriendsAndBotsTest, FriendsReplaceOlderRecordsAndReachTheProfileCache) {
  social.CreateProfiles().Init(social, InitSocialResult{});
  FriendManager& friends = social.CreateFriends();
  friends.Init(social, {Profile(8, "Old#1"), Profile(8, "New#1")});
  EXPECT_TRUE(friends.IsEnabled());
  EXPECT_EQ(friends.FriendCount(), 1);
  EXPECT_TRUE(friends.IsFriend(8));
  EXPECT_EQ(social.Profiles()->GetCachedRecord(8)->ScreenName, "New#1");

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
  bots.Init(social, {103, 101});
  EXPECT_TRUE(bots.IsBot(101));
  EXPECT_FALSE(bots.IsBot(102));
  EXPECT_EQ(bots.BotCount(), 2);
  EXPECT_THAT(bots.BotPlayerIds(), ::testing::ElementsAre(103, 101));
  // No social match cache yet: no completed match to count.
  EXPECT_EQ(bots.GetBotWinStreak(*Profile(101, "Bot#1")), 0);
}

TEST_F(FriendsAndBotsTest, EachBotListThatComesUpPreparesTheSuggestedMatches) {
  struct Suggestions : Game::ISuggestedMatchManager {
    void Init(const std::vector<std::int64_t>& botPlayerIds) override { lists.push_back(botPlayerIds); }
    std::vector<std::vector<std::int64_t>> lists;
  } suggestions;
  Game::HubScope hub;
  BotManager& bots = social.CreateBots();
  // Without a manager in its slot there is nothing to prepare.
  bots.Init(social, {101});
  Game::ServiceLocator::SetSuggestedMatchManager(&suggestions);
  bots.Init(social, {103, 101});
  bots.InitDisabled(social);
  bots.Init(social, {104});
  EXPECT_THAT(suggestions.lists,
              ::testing::ElementsAre(std::vector<std::int64_t>{103, 101}, std::vector<std::int64_t>{104}));
}

}  // namespace
}  // namespace Vevidu::Services::Social
