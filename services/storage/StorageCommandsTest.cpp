/*
 * Checks the storage commands without a network: the JSON bodies they build, the replies they
 * accept, and the parser for a single signed URL. Bodies are parsed back and compared key by key,
 * and replies are built by hand from the requests they answer. The reply tests share a fixture
 * that builds the body first, because that step creates the ids a reply must carry. Many tests run
 * through a table whose rows each break one rule.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Json.h"
#include "common/net/StorageUrl.h"
#include "engine/core/TestLogSink.h"
#include "services/storage/CreateStorageSessionCommand.h"
#include "services/storage/DesiredUrl.h"
#include "services/storage/GetSignedUrlsCommand.h"
#include "services/storage/StorageErrorCodes.h"
#include "services/storage/ValidateStorageSessionCommand.h"

namespace Vevidu::Services::Storage {
namespace {

using Common::JsonValue;
using Common::SignedUrlAction;

// Gives the keys in the order the object holds them, so comparing the list checks order as well as
// presence.
std::vector<std::string> Keys(const JsonValue& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

// The request id is left empty, so building the body has to create one.
DesiredUrl Request(SignedUrlAction action, std::string blobId) {
  DesiredUrl url;
  url.Action = action;
  url.BlobName = "GameSave";
  url.BlobId = std::move(blobId);
  return url;
}

// A signed-URL entry answering `request`.
JsonValue Entry(const DesiredUrl& request) {
  // The request must already have its id, so this is called after PostBody has run for that
  // request.
  JsonValue entry = JsonValue::object();
  entry["Action"] = Common::ToString(request.Action);
  entry["UrlRequestId"] = request.UrlRequestId;
  // The "sig=" part stands for the credential, and the logging test below searches for it.
  entry["FullUrl"] = "https://storage.test/blob/" + request.BlobId + "?sig=abc";
  entry["BlobName"] = request.BlobName;
  entry["BlobId"] = request.BlobId;
  entry["ExpiresOn"] = 1'900'000'000;
  return entry;
}

TEST(StorageCommandBodyTest, CommonKeysComeFirstInTheirOrderThenTheCommandsOwn) {
  CreateStorageSessionCommand create;
  create.DeviceId = "device-1";
  create.Platform = "Android";
  create.AppId = 7001;
  create.GameSessionToken = "g";
  create.UserSessionToken = "u";
  create.AppVersion = "1.2.5";
  create.DeviceModel = "Pixel Test";
  const JsonValue body = Common::Json::Deserialize(create.PostBody());
  EXPECT_EQ(Keys(body), (std::vector<std::string>{"DeviceId", "Platform", "AppId", "GameSessionToken",
                                                  "UserSessionToken", "AppVersion", "DeviceModel", "ShouldCreate"}));
  // The id must stay a JSON number; a quoted "7001" would fail here.
  EXPECT_TRUE(body["AppId"].is_number_integer());
  EXPECT_EQ(body["ShouldCreate"], true);
  EXPECT_EQ(create.ActionName(), "StorageSession");

  ValidateStorageSessionCommand validate("session-9");
  const JsonValue validation = Common::Json::Deserialize(validate.PostBody());
  EXPECT_EQ(Keys(validation).back(), "SessionId");
  EXPECT_EQ(validation["ShouldCreate"], false);
  EXPECT_EQ(validation["SessionId"], "session-9");

  create.DeviceModel = "Téléphone";
  const std::string ascii = create.PostBody();
  EXPECT_NE(ascii.find("T\\u00e9l\\u00e9phone"), std::string::npos) << ascii;
}

// The first request has no optional field and no id, the second has them all, so the two key lists
// show what is left out and what is kept.
TEST(StorageCommandBodyTest, RequestEntriesSendOnlyWhatTheyHaveAndKeepAGivenId) {
  std::vector<DesiredUrl> urls = {Request(SignedUrlAction::Get, ""), Request(SignedUrlAction::Post, "b")};
  urls[1].SubjectId = "s";
  urls[1].UrlRequestId = "kept-id";
  urls[1].AddMeta("Level", std::int32_t{3});
  urls[1].AddMeta("Flag", true);
  GetSignedUrlsCommand command(urls);
  EXPECT_EQ(command.ActionName(), "GenerateSignedUrl");
  const JsonValue body = Common::Json::Deserialize(command.PostBody());
  const JsonValue& entries = body["RequestedUrls"];
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(Keys(entries[0]), (std::vector<std::string>{"BlobName", "Action", "UrlRequestId", "MetaData"}));
  EXPECT_EQ(entries[0]["Action"], "Get");
  // A GUID in text form has 32 hexadecimal digits and four hyphens, 36 characters in all.
  EXPECT_EQ(urls[0].UrlRequestId.size(), 36u) << "a new id is made and kept on the request";
  EXPECT_EQ(entries[0]["UrlRequestId"], urls[0].UrlRequestId);
  EXPECT_TRUE(entries[0]["MetaData"].is_object());
  // The metadata object is sent even with nothing in it, unlike the empty ids.
  EXPECT_TRUE(entries[0]["MetaData"].empty());
  EXPECT_EQ(Keys(entries[1]),
            (std::vector<std::string>{"BlobName", "BlobId", "SubjectId", "Action", "UrlRequestId", "MetaData"}));
  EXPECT_EQ(entries[1]["UrlRequestId"], "kept-id");
  EXPECT_EQ(entries[1]["MetaData"]["Level"], "3");
  EXPECT_EQ(entries[1]["MetaData"]["Flag"], "True");
}

TEST(StorageSessionReplyTest, RepliesAreReadLeniently) {
  struct Case {
    std::string reply;
    bool successful;
    std::int32_t code;
    std::string sessionId;
    bool valid;
  };
  // Each row is read by both session commands. A reply without an error code keeps 1000, even when
  // it reports success; the string "true" does not count as the boolean; text that is no JSON
  // object gives 1003.
  const std::vector<Case> cases = {
      {R"({"Successful":true,"ErrorCode":0,"SessionId":"s-1","SessionValid":true})", true, 0, "s-1", true},
      {"{}", false, 1000, "", false},
      {R"({"Successful":"true","SessionValid":"true"})", false, 1000, "", false},
      {R"({"Successful":true})", true, 1000, "", false},
      {"[]", false, 1003, "", false},
      {"not json", false, 1003, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    const auto created = CreateStorageSessionCommand().ParseResponse(c.reply);
    // The cast checks that even an unreadable reply yields the command's own response type, which
    // callers can then read without a null check.
    const auto* session = dynamic_cast<const CreateStorageSessionCommandResponse*>(created.get());
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->Successful, c.successful);
    EXPECT_EQ(session->ErrorCode, c.code);
    EXPECT_EQ(session->SessionId, c.sessionId);
    const auto validated = ValidateStorageSessionCommand("s").ParseResponse(c.reply);
    const auto* validation = dynamic_cast<const ValidateStorageSessionCommandResponse*>(validated.get());
    ASSERT_NE(validation, nullptr);
    EXPECT_EQ(validation->IsValid, c.valid);
  }
}

// The signed-URL reply against three requests sent.
class SignedUrlReplyTest : public ::testing::Test {
 protected:
  SignedUrlReplyTest()
      : urls{Request(SignedUrlAction::Get, "PlayerState-11"), Request(SignedUrlAction::Post, "PlayerState-11"),
             Request(SignedUrlAction::Post, "PlayerState-11-Archive-2024-6-1")},
        command(urls) {
    // Called for its side effects: it gives the three requests their ids and fills the index that
    // ParseResponse looks them up in. Without it, each entry would count as unknown.
    command.PostBody();
  }

  std::shared_ptr<GetSignedUrlsResponse> Parse(const JsonValue& reply) {
    return std::dynamic_pointer_cast<GetSignedUrlsResponse>(command.ParseResponse(reply.dump()));
  }
  // Names the members "member-0", "member-1" and so on, which have nothing to do with the request
  // ids, since pairing must not depend on them.
  JsonValue Reply(std::vector<JsonValue> entries) {
    JsonValue reply = {{"Successful", true}, {"ErrorCode", 0}};
    JsonValue members = JsonValue::object();
    for (std::size_t i = 0; i < entries.size(); ++i) members["member-" + std::to_string(i)] = entries[i];
    reply["Urls"] = members;
    return reply;
  }

  // The order of the members matters: the command keeps a reference to the vector, so the vector
  // is built before it and destroyed after it.
  Engine::TestLogSink log;
  std::vector<DesiredUrl> urls;
  GetSignedUrlsCommand command;
};

TEST_F(SignedUrlReplyTest, EveryRequestAnsweredFillsTheMapByRequestWhateverTheMemberNames) {
  // The answers come in the order 2, 0, 1, so a match by position would put them on the wrong
  // requests.
  const auto response = Parse(Reply({Entry(urls[2]), Entry(urls[0]), Entry(urls[1])}));
  ASSERT_TRUE(response);
  EXPECT_TRUE(response->Successful);
  EXPECT_EQ(response->ErrorCode, 0);
  ASSERT_EQ(response->Urls.size(), 3u);
  for (const auto& request : urls) {
    // Looks up by the address of the fixture's own element, because an equal copy of the request
    // would not be found.
    ASSERT_EQ(response->Urls.count(&request), 1u);
    EXPECT_EQ(response->Urls.at(&request).BlobId, request.BlobId);
    EXPECT_EQ(response->Urls.at(&request).Action, request.Action);
  }
}

TEST_F(SignedUrlReplyTest, ARepliesFaultsGiveItsCode) {
  // The reply brings its own code, 1004, and the first row shows that the lack of "Urls" overrides
  // it with 2002.
  JsonValue noUrls = {{"Successful", false}, {"ErrorCode", 1004}};
  // Starts from a valid entry and changes one field, so the row can fail for that reason alone.
  JsonValue unknown = Entry(urls[1]);
  unknown["UrlRequestId"] = "not-asked-for";
  JsonValue put = Entry(urls[1]);
  put["Action"] = "Put";
  struct Case {
    std::string name;
    JsonValue reply;
    std::int32_t code;
    std::string logLine;
  };
  // In the row with one entry twice, three entries arrive but fill two places in the map, so the
  // count comes to 2 of 3. In the failing rows with valid entries ahead of the fault, the map must
  // still end up empty.
  const std::vector<Case> cases = {
      {"no urls, whatever the code said", noUrls, StorageErrorCodes::MissingSignedUrl, "No urls returned"},
      {"two of three", Reply({Entry(urls[0]), Entry(urls[1])}), StorageErrorCodes::MissingSignedUrl,
       "Missing one or more signed urls. Requested 3 but only got 2"},
      {"one twice instead of another", Reply({Entry(urls[0]), Entry(urls[0]), Entry(urls[1])}),
       StorageErrorCodes::MissingSignedUrl, "Missing one or more signed urls. Requested 3 but only got 2"},
      {"an id not asked for", Reply({Entry(urls[0]), unknown, Entry(urls[2])}),
       StorageErrorCodes::UnknownSignedUrlInResponse, "Unknown url in response not-asked-for - GameSave - Post"},
      {"an unknown action", Reply({Entry(urls[0]), put, Entry(urls[2])}), StorageErrorCodes::ResponseParseError,
       "Unknown action Put"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The sink is shared by the whole fixture, so it is emptied for each row; otherwise lines of
    // earlier rows would be counted.
    log.Clear();
    const auto response = Parse(c.reply);
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->Successful);
    EXPECT_EQ(response->ErrorCode, c.code);
    EXPECT_TRUE(response->Urls.empty());
    EXPECT_EQ(log.Matching(c.logLine).size(), 1u);
  }
}

TEST_F(SignedUrlReplyTest, UrlsThatAreNotObjectsMakeTheReplyUnreadableWithoutLoggingIt) {
  JsonValue entries = Reply({Entry(urls[0]), Entry(urls[1])});
  // The first two entries are valid and hold "sig=" addresses, so the search below would catch a
  // log line that quoted the reply.
  entries["Urls"]["member-2"] = "text";
  for (const JsonValue& reply : {JsonValue{{"Successful", true}, {"Urls", JsonValue::array()}}, entries}) {
    SCOPED_TRACE(reply.dump());
    log.Clear();
    const auto response = Parse(reply);
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->Successful);
    EXPECT_EQ(response->ErrorCode, StorageErrorCodes::ResponseParseError);
    EXPECT_TRUE(response->Urls.empty());
    EXPECT_EQ(log.Matching("sig=").size(), 0u) << "signed addresses are credentials";
  }
}

TEST(StorageUrlParseTest, EachRuleRejectsItsEntry) {
  // The valid entry that the table rows copy and then damage in one key.
  const JsonValue good = {{"Action", "Post"},  {"UrlRequestId", "r"}, {"FullUrl", "https://h/b?s=1"},
                          {"BlobName", "Log"}, {"ExpiresOn", 60},     {"MetaData", {{"A", "1"}, {"N", 2}}}};
  const auto parsed = Common::StorageUrl::Parse(good, true);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->Action, SignedUrlAction::Post);
  // An expiry of 60 counts seconds from the start of 1970, which gives one minute past midnight
  // UTC.
  EXPECT_EQ(parsed->ExpiresOn, Common::DateTime(1970, 1, 1, 0, 1, 0, Common::DateTimeKind::Utc));
  EXPECT_EQ(parsed->BlobId, "");
  ASSERT_TRUE(parsed->MetaData);
  // "N" holds a number and is dropped; only metadata with text values is kept.
  EXPECT_EQ(*parsed->MetaData, (std::map<std::string, std::string>{{"A", "1"}}));
  JsonValue bare = good;
  bare.erase("MetaData");
  // Missing metadata gives no map at all, which is different from an empty one.
  EXPECT_FALSE(Common::StorageUrl::Parse(bare, true)->MetaData);

  struct Case {
    std::string key;
    JsonValue value;  // null: the key is removed
    std::string logLine;
  };
  // Action names are case-sensitive, so "get" is refused. The expiry must be a positive whole
  // number; the last value still fits a signed 64-bit integer, whose limit is about 9.22e18, and
  // is refused all the same.
  const std::vector<Case> cases = {
      {"Action", "Put", "Unknown action Put"},
      {"Action", nullptr, "Unknown action "},
      {"Action", "get", "Unknown action get"},
      {"UrlRequestId", "", "Unset url request id"},
      {"FullUrl", nullptr, "Unset full url"},
      {"BlobName", 5, "Unset blob name"},
      {"ExpiresOn", 0, "Url had a bad expiry time on it"},
      {"ExpiresOn", -5, "Url had a bad expiry time on it"},
      {"ExpiresOn", 1.5, "Url had a bad expiry time on it"},
      {"ExpiresOn", "60", "Url had a bad expiry time on it"},
      {"ExpiresOn", std::int64_t{9'000'000'000'000'000'000}, "Url had a bad expiry time on it"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key + " " + c.value.dump());
    Engine::TestLogSink log;
    JsonValue entry = good;
    if (c.value.is_null()) {
      entry.erase(c.key);
    } else {
      entry[c.key] = c.value;
    }
    EXPECT_FALSE(Common::StorageUrl::Parse(entry, true));
    EXPECT_EQ(log.Matching(c.logLine).size(), 1u);
  }
  // The request id is needed only when the flag asks for it, while a value that is no object fails
  // either way.
  JsonValue noId = good;
  noId.erase("UrlRequestId");
  EXPECT_TRUE(Common::StorageUrl::Parse(noId, false));
  EXPECT_FALSE(Common::StorageUrl::Parse(JsonValue::array(), false));
}

}  // namespace
}  // namespace Vevidu::Services::Storage
