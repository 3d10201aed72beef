/*
 * Checks the request bodies and the reply parsing of the two connect commands, classic and
 * limited, without a server. The first test compares the nested objects with exact text, so the
 * order of their keys counts as well as the values. The second runs a table of replies through
 * ParseResponse, then looks closer at one full reply and at what reaches the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/Json.h"
#include "engine/core/TestLogSink.h"
#include "services/social/FacebookConnectCommand.h"
#include "services/social/FacebookLimitedSocialConnectCommand.h"

namespace Vevidu::Services::Social {
namespace {

// The cast gives null when the command builds another response type, so the table loop asserts on
// the pointer before it reads a field.
std::shared_ptr<SocialConnectResponse> Read(const Accounts::ServiceCommand& command, const std::string& text) {
  return std::dynamic_pointer_cast<SocialConnectResponse>(command.ParseResponse(text));
}

TEST(SocialConnectCommandsTest, BothFormsNestTheirKeysAfterTheSessionKeysInOrder) {
  FacebookConnectCommand classic;
  classic.Token = "t1";
  // Needs more than 32 bits, so the dump below also shows that the id is not cut short on its way
  // into the body.
  classic.FacebookUserId = 100000000000101;
  classic.Confirmed = true;
  const auto body = Common::JsonValue::parse(classic.PostBody());
  // IsSimulator is never set above, so the false in the text is the command's default.
  EXPECT_EQ(body.at("Facebook").dump(),
            R"({"AuthToken":"t1","FacebookUserId":100000000000101,"Confirm":true,"IsSimulator":false})");
  // The first key is still the first of the base arguments and the last is the nested object, so
  // the session keys come before it.
  EXPECT_EQ(body.begin().key(), classic.BaseArgs().begin().key());
  EXPECT_EQ((--body.end()).key(), "Facebook");

  FacebookLimitedSocialConnectCommand limited;
  limited.Token = "t2";
  limited.FacebookUserId = 7;
  limited.FullName = "Ada Brightwater";
  limited.FirstName = "Ada";
  limited.LastName = "Brightwater";
  limited.ImageUrl = "pic";
  limited.Email = "ada@example.test";
  // LastName comes before FirstName in the body, whatever order the fields were set in.
  EXPECT_EQ(Common::JsonValue::parse(limited.PostBody()).at("FacebookLimited").dump(),
            R"({"AuthToken":"t2","FacebookUserId":7,"FullName":"Ada Brightwater","LastName":"Brightwater",)"
            R"("FirstName":"Ada","ImageUrl":"pic","Email":"ada@example.test"})");
  EXPECT_EQ(classic.ActionName(), "SocialNetwork");
  EXPECT_EQ(limited.ActionName(), "SocialNetwork");
}

TEST(SocialConnectCommandsTest, RepliesAreReadLenientlyAndEachFormReadsOnlyItsKeys) {
  const std::string valid = R"({"PlayerId":11,"AppId":7001,"ScreenName":"Ada#0001","AvatarUrl":"Avatar:Fox"})";
  // Differs from the valid profile in its empty ScreenName; the other id, 12, tells the two apart.
  const std::string invalid = R"({"PlayerId":12,"AppId":7001,"ScreenName":"","AvatarUrl":"Avatar:Fox"})";
  // The invalid profile stands under ExistingProfile because that key is read without the validity
  // test. NewFriends has four entries but yields two: id 11, the 3 skipped as no object, and id 21
  // twice under one key.
  const std::string full = R"({"Successful":true,"ErrorCode":0,"RequiresConfirm":true,"FBMe":{"FacebookId":5},)"
                           R"("ExistingProfile":)" +
                           invalid + R"(,"NewProfile":)" + valid + R"(,"NewFriends":[)" + valid + R"(,3,)" +
                           R"({"PlayerId":21,"ScreenName":"Bram#0001"},{"PlayerId":21,"ScreenName":"Bram#0002"}]})";
  struct Case {
    const char* name;
    bool limited;
    std::string text;
    bool successful;
    std::int32_t errorCode;
    bool requiresConfirm;
    bool hasMe;
    bool hasNewProfile;
    bool hasExisting;
    std::size_t friends;
  };
  // After the text come the expected values in field order. A missing code reads as 1000 and text
  // that is no JSON object as 1003, while a mistyped key counts as absent and does not fail the
  // reply.
  const std::vector<Case> cases = {
      {"classic, every key", false, full, true, 0, true, true, true, true, 2},
      {"limited ignores the confirmation and the user", true, full, true, 0, false, false, true, true, 2},
      {"an invalid new profile is dropped", false, R"({"Successful":true,"ErrorCode":0,"NewProfile":)" + invalid + "}",
       true, 0, false, false, false, false, 0},
      {"refused: nothing more is read", false, R"({"Successful":false,"ErrorCode":13005,"RequiresConfirm":true})",
       false, 13005, false, false, false, false, 0},
      {"no error code", false, R"({"Successful":false})", false, 1000, false, false, false, false, 0},
      {"not JSON", false, "<html>", false, 1003, false, false, false, false, 0},
      {"not an object", true, "[1]", false, 1003, false, false, false, false, 0},
      {"mistyped keys", false, R"({"Successful":true,"ErrorCode":0,"RequiresConfirm":"yes","FBMe":3,"NewFriends":{}})",
       true, 0, false, false, false, false, 0},
  };
  const FacebookConnectCommand classic;
  const FacebookLimitedSocialConnectCommand limited;
  Engine::TestLogSink sink;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto response = c.limited ? Read(limited, c.text) : Read(classic, c.text);
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->Successful, c.successful);
    EXPECT_EQ(response->ErrorCode, c.errorCode);
    EXPECT_EQ(response->RequiresConfirm, c.requiresConfirm);
    EXPECT_EQ(response->FBMe.has_value(), c.hasMe);
    EXPECT_EQ(response->NewProfile != nullptr, c.hasNewProfile);
    EXPECT_EQ(response->ExistingProfile != nullptr, c.hasExisting);
    EXPECT_EQ(response->NewFriends.size(), c.friends);
  }
  const auto response = Read(classic, full);
  // Stops the test here if the user is absent, as the next line dereferences the optional.
  ASSERT_TRUE(response->FBMe);
  EXPECT_EQ(response->FBMe->FacebookId, 5);
  EXPECT_EQ(response->NewFriends.at(21)->ScreenName, "Bram#0002");
  EXPECT_EQ(response->NewProfile->PlayerId, 11);

  // The reply is logged, but a token in it is not.
  sink.Clear();
  Read(classic, R"({"Successful":false,"ErrorCode":13005,"Token":"secret-push-token"})");
  // Proves that the reply was logged at all; without it the token check below would also pass on
  // an empty log.
  ASSERT_FALSE(sink.Matching("Got response ").empty());
  EXPECT_TRUE(sink.Matching("secret-push-token").empty());
}

}  // namespace
}  // namespace Vevidu::Services::Social
