// The push of the player's client meta to the social profile: throttled to
// 300 s of real time unless forced, and without match statistics when the
// player has none.

#include <gtest/gtest.h>

#include <string>

#include "common/Json.h"
#include "common/hub/ServiceLocator.h"
#include "engine/net/TestHttpServer.h"
#include "features/teams/TeamsTestContent.h"
#include "player/testing/PlayerTestBed.h"
#include "services/social/GameProfileManager.h"
#include "services/social/testing/SocialLoopbackBed.h"

namespace Vevidu::Game {
namespace {

using Common::JsonValue;

class ProfileMetaPushTest : public ::testing::Test {
 protected:
  ProfileMetaPushTest() {
    JsonValue reply = {
        {"Successful", true},
        {"ErrorCode", 0},
        {"CurrentPlayer",
         {{"PlayerId", PlayerTestBed::PlayerId}, {"AppId", 5}, {"ScreenName", "Me#1"}, {"AvatarUrl", "Avatar:Cat"}}}};
    peer.Reply({reply.dump()});
    EXPECT_TRUE(peer.Await(peer.social.Init(5, "game", "user", "1.0.0", "device", "{}", 1, false, "EN", nullptr, false,
                                            {}, nullptr, false))
                    .Successful);
    peer.Reply({R"({"Successful":true,"ErrorCode":0})"});
    ServiceLocator::SetSocial(&peer.social);
    signInPosts_ = Pushes();
  }
  // The update-client-meta posts since the sign-in, whose own body carries the meta too.
  std::size_t Pushes() const {
    std::size_t count = 0;
    for (const auto& post : peer.Posts("/SocialCompressed")) {
      count += JsonValue::parse(post.body).contains("ClientMeta") ? 1 : 0;
    }
    return count - signInPosts_;
  }
  JsonValue LastMeta() const {
    JsonValue last;
    for (const auto& post : peer.Posts("/SocialCompressed")) {
      const JsonValue body = JsonValue::parse(post.body);
      if (body.contains("ClientMeta")) last = JsonValue::parse(body["ClientMeta"].get<std::string>());
    }
    return last;
  }
  // Waits on the network without letting real time pass.
  bool Push(bool force) { return Engine::AwaitNetwork(bed.Loop, meta.PushProfileMeta(force)); }

  // The peer first: a test loop resets the task pump when it is made.
  Services::Social::SocialLoopbackBed peer;
  PlayerTestBed bed{Testing::TeamsTestContent::Pack()};
  Services::Social::GameProfileManager meta;

 private:
  std::size_t signInPosts_ = 0;
};

TEST_F(ProfileMetaPushTest, AnUnforcedPushWaitsMoreThan300SecondsOfRealTime) {
  ASSERT_TRUE(Push(false));
  ASSERT_EQ(Pushes(), 1U);
  struct Step {
    double after;  // seconds since the first push
    std::size_t pushes;
  };
  const Step steps[] = {{299, 1}, {300, 1}, {301, 2}};
  double passed = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.after);
    bed.Loop.Advance(step.after - passed, 0.5);
    passed = step.after;
    EXPECT_TRUE(Push(false)) << "a throttled push answers true";
    EXPECT_EQ(Pushes(), step.pushes);
  }
  EXPECT_TRUE(Push(true));
  EXPECT_EQ(Pushes(), 3U) << "a forced push right after another goes out";
}

TEST_F(ProfileMetaPushTest, TheMetaCarriesMatchStatisticsOnlyWhenThePlayerHasThem) {
  ASSERT_TRUE(Push(true));
  JsonValue sent = LastMeta();
  EXPECT_FALSE(sent.contains("MatchStats"));
  EXPECT_TRUE(sent.contains("XpLevel"));
  EXPECT_TRUE(sent.contains("Coins"));
  EXPECT_EQ(sent["ProgressionScore"], 1) << "no engagement modifier";
  bed.Record().mutable_player_stats();
  ASSERT_TRUE(Push(true));
  EXPECT_TRUE(LastMeta().contains("MatchStats"));
}

}  // namespace
}  // namespace Vevidu::Game
