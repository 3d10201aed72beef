/*
 * Runs the social profile actions (screen name, following, private profile, picture upload)
 * against a loopback server and checks three things: the request that went out, the result that
 * came back and the profile that is current afterwards. Each test queues replies with bed.Reply,
 * waits for an action with bed.Await and then reads the recorded posts. The fixture starts with
 * player 1, "Old#1", as current, so a changed name shows that a reply was taken over.
 * RecordingStats catches the statistics events that the actions raise on the way.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/hub/testing/FakeTimeManager.h"
#include "common/hub/testing/HubScope.h"
#include "common/time/DateTimeExtensions.h"
#include "engine/core/TestLogSink.h"
#include "engine/render/Texture.h"
#include "player/ports/IStats.h"
#include "services/social/InitSocialCommand.h"
#include "services/social/ProfileManager.h"
#include "services/social/testing/SocialLoopbackBed.h"

namespace Vevidu::Services::Social {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class RecordingStats : public Game::IStats {
 public:
  void Count(Game::StatsAction action, const Game::StatsProperties& properties) override {
    if (action != Game::StatsAction::profile_updated) return;
    // Both lookups throw when the property is missing or is not text, so an incomplete event fails
    // the test instead of being recorded.
    Photos.push_back(std::get<std::string>(properties.at(Game::StatsProp::photo)));
    Names.push_back(std::get<std::string>(properties.at(Game::StatsProp::name)));
  }
  std::vector<std::string> Names;
  std::vector<std::string> Photos;
};

// Builds a successful reply around player 1. The extra text is spliced in after the avatar value,
// so it has to begin with a comma, as in ,"PrivateName":"Ann Lee".
std::string Me(const std::string& name, const std::string& extra = "") {
  return R"({"Successful":true,"ErrorCode":0,"CurrentPlayer":{"PlayerId":1,"AppId":5,"ScreenName":")" + name +
         R"(","AvatarUrl":"Avatar:Cat")" + extra + "}}";
}

class ProfileActionsTest : public ::testing::Test {
 protected:
  ProfileActionsTest() {
    Game::ServiceLocator::SetStats(&stats);
    InitSocialResult result;
    result.Me = PlayerProfile::Parse(Common::Json::Deserialize(R"({"PlayerId":1,"AppId":5,"ScreenName":"Old#1",
        "AvatarUrl":"Avatar:Owl"})"));
    bed.social.CreateProfiles().Init(bed.social, result);
  }

  const PlayerProfile& Current() const { return bed.social.Profiles()->Me(); }
  // Gives the body of the post at that zero-based position; at() throws when fewer posts were
  // sent.
  Common::JsonValue SocialBody(std::size_t post) const {
    return Common::Json::Deserialize(bed.Posts("/SocialCompressed").at(post).body);
  }

  Game::HubScope hubs;
  RecordingStats stats;
  // Declared last, so it is destroyed first, while the stats object it may still report to exists.
  SocialLoopbackBed bed;
};

TEST_F(ProfileActionsTest, ANewScreenNameBecomesTheCurrentProfile) {
  bed.Reply({Me("Ann#1")});
  const auto result = bed.Await(bed.social.UpdateScreenName("Ann", ""));
  ASSERT_TRUE(result.Successful);
  EXPECT_EQ(result.Me->ScreenName, "Ann#1");
  EXPECT_EQ(Current().ScreenName, "Ann#1");
  // An empty icon is left out of the request rather than sent as an empty value.
  EXPECT_FALSE(SocialBody(0).contains("AvatarUrl"));
  EXPECT_THAT(bed.Posts("/SocialCompressed").at(0).target, HasSubstr("Action=UpdateScreenName&"));
}

TEST_F(ProfileActionsTest, FailuresLeaveTheCurrentProfileAndStillCountTheChange) {
  struct Case {
    std::string name;
    std::string reply;
    std::int32_t code;
  };
  // The last two replies claim success, yet the action must fail: without a usable profile there
  // is nothing to make current, so the code in the result differs from the one in the reply.
  const std::vector<Case> cases = {
      {"too short", R"({"Successful":false,"ErrorCode":9001})", 9001},
      {"taken", R"({"Successful":false,"ErrorCode":9003})", 9003},
      {"success without the profile", R"({"Successful":true,"ErrorCode":0})", 9100},
      {"an invalid profile", R"({"Successful":true,"CurrentPlayer":{"PlayerId":1}})", 1003},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bed.Reply({c.reply});
    const auto result = bed.Await(bed.social.UpdateScreenName("Al", "Avatar:Fox"));
    EXPECT_FALSE(result.Successful);
    EXPECT_EQ(result.ErrorCode, c.code);
    EXPECT_EQ(result.Me, nullptr);
    EXPECT_EQ(Current().ScreenName, "Old#1");
  }
  // One event for each of the four attempts, whatever the reply was.
  EXPECT_EQ(stats.Names.size(), cases.size());
  EXPECT_EQ(SocialBody(0)["AvatarUrl"], "Avatar:Fox");
}

TEST_F(ProfileActionsTest, ThePhotoIsCountedAsABuiltInAvatarOrCustom) {
  struct Case {
    std::string icon;
    std::string currentAvatar;
    std::string counted;
  };
  // An empty icon falls back to the current avatar, as in the second row. What is then no
  // "Avatar:" value, a web address or nothing at all, counts as "custom".
  const std::vector<Case> cases = {
      {"Avatar:Fox", "Avatar:Owl", "Avatar:Fox"},
      {"", "Avatar:Owl", "Avatar:Owl"},
      {"https://pictures.example/me.png", "Avatar:Owl", "custom"},
      {"", "", "custom"},
  };
  for (const auto& c : cases) {
    // Works on a copy, so the record that is current until now keeps its avatar.
    auto me = std::make_shared<PlayerProfile>(Current());
    me->AvatarUrl = c.currentAvatar;
    bed.social.Profiles()->UpdateMyProfile(me);
    bed.social.LogUpdateScreenName("Ann", c.icon);
  }
  EXPECT_THAT(stats.Photos, ElementsAre("Avatar:Fox", "Avatar:Owl", "custom", "custom"));
}

TEST_F(ProfileActionsTest, FollowingAndThePrivateProfile) {
  // Replies are used up in order: the first answers the follow, the second the rename.
  bed.Reply({Me("Old#1", R"(,"FollowingPlayerIds":[44])"), Me("Old#1", R"(,"PrivateName":"Ann Lee")")});
  const auto followed = bed.Await(bed.social.UpdateFollowingStatus(true, 44, true));
  ASSERT_TRUE(followed.Successful);
  EXPECT_THAT(Current().FollowingPlayerIds, ElementsAre(44));
  EXPECT_EQ(SocialBody(0)["FollowingPid"], 44);
  EXPECT_EQ(SocialBody(0)["SendPushNotif"], true);

  const auto renamed = bed.Await(bed.social.UpdatePrivateProfile("Ann Lee", ""));
  ASSERT_TRUE(renamed.Successful);
  EXPECT_EQ(Current().PrivateName, "Ann Lee");
  EXPECT_FALSE(SocialBody(1).contains("PrivateAvatarUrl"));
}

TEST_F(ProfileActionsTest, AnUploadedPictureIsAnnouncedInWholeSeconds) {
  Engine::TestLogSink sink;
  // The clock stands 0.9 seconds past the whole second. Cutting off gives 1700000000, while
  // rounding would give 1700000001, so the checks below tell the two apart.
  Game::FakeTimeManager clock(Common::DateTimeExtensions::FromUnixTime(1'700'000'000) +
                              Common::TimeSpan::FromSeconds(0.9));
  Game::ServiceLocator::SetTime(&clock);
  bed.Reply({Me("Old#1", R"(,"ProfilePictureTimestamp":1700000000)")});
  const auto picture = Engine::Texture::Create(4, 4);
  EXPECT_TRUE(bed.Await(bed.social.UploadCustomProfilePicture(picture)));
  EXPECT_EQ(Current().ProfilePictureTimestamp, 1'700'000'000);
  EXPECT_EQ(SocialBody(0)["ProfilePictureTimestamp"], 1'700'000'000);
  std::vector<Engine::TestHttpServer::Exchange> uploads;
  for (const auto& exchange : bed.server.Received()) {
    if (exchange.target.starts_with("/Blob/")) uploads.push_back(exchange);
  }
  ASSERT_EQ(uploads.size(), 1U);
  EXPECT_EQ(uploads[0].method, "PUT");
  // These are the first four bytes of the PNG signature; the hex escape ends before the P, which
  // is no hex digit.
  EXPECT_TRUE(uploads[0].body.starts_with("\x89PNG"));
  std::vector<std::string> infos = sink.MessagesAt(Engine::LogLevel::Info);
  const auto line = std::find_if(infos.begin(), infos.end(),
                                 [](const std::string& l) { return l.starts_with("Uploading profile picture to "); });
  ASSERT_NE(line, infos.end());
  // A signed URL works for whoever holds it, so its signature must stay out of the log line.
  EXPECT_THAT(*line, ::testing::Not(HasSubstr("secret-signature")));
}

TEST_F(ProfileActionsTest, ARefusedUploadPostsNoUpdate) {
  for (const int status : {403, 500}) {
    SCOPED_TRACE(status);
    bed.SetBlobStatus(status);
    EXPECT_FALSE(bed.Await(bed.social.UploadCustomProfilePicture(Engine::Texture::Create(2, 2))));
  }
  // Blob uploads work again from here, so the last refusal can only come from the failing storage
  // service.
  bed.SetBlobStatus(200);
  bed.FailStorage(true);
  EXPECT_FALSE(bed.Await(bed.social.UploadCustomProfilePicture(Engine::Texture::Create(2, 2))));
  EXPECT_TRUE(bed.Posts("/SocialCompressed").empty());
}

}  // namespace
}  // namespace Vevidu::Services::Social
