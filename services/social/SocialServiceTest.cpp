// The social client against the local services: the transport under faults,
// the integrity tag as the service checks it, the screen-name rules and the
// profiles of two players who find and show each other.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <strings.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/BodyIntegrityTag.h"
#include "common/Json.h"
#include "common/net/HttpRequestManager.h"
#include "common/testing/TempDirectory.h"
#include "engine/core/TestLoop.h"
#include "engine/device/Files.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TestHttpServer.h"
#include "engine/render/Texture.h"
#include "services/social/BotManager.h"
#include "services/social/InitSocialCommand.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/UpdateClientMetaDataCommand.h"
#include "services/social/images/ProfileImageCache.h"
#include "services/storage/StorageManager.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"

namespace Vevidu::Services::Social {
namespace {

using Tools::LocalServices::FaultKind;
using Tools::LocalServices::FaultRule;
using Tools::LocalServices::LocalServicesTestBed;

// Goes into the account request, the storage start-up and the session alike, so the tokens are
// presented for the same app they were issued for.
constexpr std::int64_t kAppId = 7001;

// One game client: its own storage and social managers over one account.
struct Client {
  std::int64_t PlayerId = 0;
  std::string GameToken;
  std::string UserToken;
  // Declared before Social, which is given a raw pointer to it: members are destroyed in reverse
  // order, so the storage outlives the manager that points at it.
  std::unique_ptr<Storage::StorageManager> Storage;
  std::unique_ptr<SocialManager> Social;
  // Null until Start has had a successful reply.
  std::shared_ptr<InitSocialResponse> Init;
};

// Gives a test its own host, loop and request manager. The HTTP client is shared by the whole
// process, so the constructor points it at this host's certificate authority and the destructor
// puts default settings back; otherwise the next test would inherit them. NewClient makes an
// account and a session, and Start, which needs that session, gives the account its profile.
class SocialServiceTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the host can already name its certificate
  // file.
  SocialServiceTest() {
    Engine::HttpClientSettings settings;
    settings.CertificateAuthorityFile = services.Host().CaFile().string();
    Engine::HttpClient::Main().SetSettings(settings);
  }
  ~SocialServiceTest() override { Engine::HttpClient::Main().SetSettings({}); }

  template <class T>
  T Await(const Engine::Task<T>& task) {
    // The condition also runs a frame of 0.05 s whenever the task is not done, so waits measured
    // on the loop's clock run out here without the test stepping them.
    Engine::PumpUntil(loop, [&] {
      if (task.IsCompleted()) return true;
      loop.Frame(0.05);
      return false;
    });
    return task.Result();
  }

  // A new account's client, not started.
  Client NewClient(std::string_view path = SocialManager::CompressedSocialPath) {
    // Raises devices_ once per client; the later lines repeat the number without raising it. The
    // first client is therefore device-1 in its credential, its storage and its session, and the
    // second is device-2.
    const Common::JsonValue body = {
        {"appId", kAppId},
        {"credentials", {{{"credentialType", 1}, {"credentialKey", "device-" + std::to_string(++devices_)}}}}};
    const auto reply = Await(requests.Post(services.Host().BaseUrl() + "/Identity", body.dump(),
                                           {{"Action", "CreateAccount"}}, true, {}, false));
    const auto account = Common::Json::Deserialize(reply.RawText.value_or("{}"))["Account"];
    Client client;
    client.PlayerId = account["gameAccounts"][0]["GameAccountId"].get<std::int64_t>();
    client.GameToken = account["gameAccounts"][0]["sessionToken"].get<std::string>();
    client.UserToken = account["sessionToken"].get<std::string>();
    // Registers the game token with the storage service directly, ahead of the Init below that
    // presents it.
    services.Host().Storage().GrantGameSession(client.GameToken, client.PlayerId);
    client.Storage = std::make_unique<Storage::StorageManager>(requests, services.Host().BaseUrl());
    (void)Await(client.Storage->Init(kAppId, client.GameToken, account["sessionToken"].get<std::string>(), "1.0.0",
                                     "device-" + std::to_string(devices_), false));
    client.Social = std::make_unique<SocialManager>(requests, client.Storage.get());
    // Sets the session by hand instead of through SocialManager::Init, which lets a test choose
    // the compressed or the plain path. The salt has to be the host's own, because the service
    // checks the tag of a body against it.
    client.Social->SetSession({.ServiceUrl = services.Host().BaseUrl() + std::string(path),
                               .AppId = kAppId,
                               .GameSessionToken = client.GameToken,
                               .UserSessionToken = account["sessionToken"].get<std::string>(),
                               .AppVersion = "1.0.0",
                               .DeviceId = "device-" + std::to_string(devices_),
                               .Language = "EN",
                               .IntegritySalt = services.Host().Social().IntegritySalt()});
    return client;
  }

  // Posts the initial command and seeds the profile manager from its reply.
  void Start(Client& client) {
    InitSocialCommand command;
    const auto result = Await(client.Social->PostCommand(command));
    // A fatal assertion needs a void function and leaves just this one, not the test: after a
    // refused command client.Init stays null.
    ASSERT_TRUE(result.Successful) << result.ErrorCode;
    client.Init = result.ResponseAs<InitSocialResponse>();
    // Carries the own profile and the raw reply over to the form the profile manager is
    // initialised from.
    InitSocialResult seeded;
    seeded.Successful = true;
    seeded.Me = client.Init->MyProfile;
    seeded.RawResponse = client.Init->RawResponse;
    client.Social->CreateProfiles().Init(*client.Social, seeded);
    client.Social->CreateProfileImages();
  }

  std::string Salt() { return services.Host().Social().IntegritySalt(); }

  // Counts over all clients since the host started, including requests that a fault answered. A
  // test that wants the requests of one step takes the difference of two readings.
  std::size_t Recorded(const std::string& action) {
    std::size_t count = 0;
    for (const auto& request : services.Host().RecordedRequests()) count += request.Action == action ? 1 : 0;
    return count;
  }

  // The clients are locals of the tests, so they are gone before these members, whose request
  // manager they use. The host is declared first and so is destroyed last of the members here.
  LocalServicesTestBed services;
  Engine::TestLoop loop;
  Common::HttpRequestManager requests;

 private:
  int devices_ = 0;
};

// A failed exchange (wrong status or cut connection) gives 1001, while a reply with status 200
// whose text is no JSON object gives 1003.
TEST_F(SocialServiceTest, FaultsOfTheServiceGiveTheTransportsCodes) {
  Client client = NewClient();
  Start(client);
  struct Case {
    std::string name;
    FaultKind kind;
    int status;
    std::int32_t code;
  };
  // 204 is in the loopback transport test: this host's status fault always sends a body.
  const std::vector<Case> cases = {
      {"500", FaultKind::Status, 500, 1001},
      {"201", FaultKind::Status, 201, 1001},
      {"not JSON", FaultKind::NotJson, 200, 1003},
      {"a list", FaultKind::JsonArray, 200, 1003},
      {"a cut connection", FaultKind::CloseBeforeReply, 500, 1001},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case's rule applies without limit, so it has to go before the next one is
    // added.
    services.Host().Faults().Clear();
    services.Host().Faults().Add({.Path = "/SocialCompressed",
                                  .Action = "UpdateMeta",
                                  .Kind = c.kind,
                                  .Status = c.status,
                                  .Times = FaultRule::Always});
    // Records pile up over the cases: the 500 case leaves four, so the 201 case starts at 4 and
    // must end at 8.
    const std::size_t before = Recorded("UpdateMeta");
    UpdateClientMetaDataCommand command;
    const auto result = Await(client.Social->PostCommand(command));
    EXPECT_FALSE(result.Successful);
    EXPECT_EQ(result.ErrorCode, c.code);
    // Four is the first attempt and three repeats. The number of attempts is checked just for
    // failed exchanges.
    if (c.code == 1001) {
      EXPECT_EQ(Recorded("UpdateMeta") - before, 4U);
    }
  }
  // The same client and session work again once the faults are gone, so the failures left nothing
  // behind in the manager.
  services.Host().Faults().Clear();
  UpdateClientMetaDataCommand command;
  EXPECT_TRUE(Await(client.Social->PostCommand(command)).Successful);
}

TEST_F(SocialServiceTest, ACompressedReplyReadsTheSameAsAPlainOne) {
  std::vector<std::shared_ptr<InitSocialResponse>> replies;
  std::vector<std::string> encodings;
  // The order of the paths fixes the order of both lists: index 0 is the compressed reply, index 1
  // the plain one.
  for (const std::string_view path : {SocialManager::CompressedSocialPath, SocialManager::SocialPath}) {
    Client again = NewClient(path);
    Start(again);
    replies.push_back(again.Init);
    // The same request once more, sent by hand to read the reply's encoding.
    InitSocialCommand probe;
    // The probe does not go through SocialManager, so the session fields have to be set before
    // PostBody writes them out.
    probe.GameSessionToken = again.GameToken;
    probe.UserSessionToken = again.UserToken;
    probe.AppId = kAppId;
    const std::string text = probe.PostBody();
    // The tag is computed over the very string that is posted; a body serialised a second time
    // might differ by a character and be refused.
    const auto reply =
        Await(requests.Post(services.Host().BaseUrl() + std::string(path), text, {{"Action", "Init"}}, true,
                            {{"Session-Id", Common::BodyIntegrityTag::Compute(text, Salt())}}, false));
    ASSERT_TRUE(reply.Success) << reply.StatusCode;
    // Stays empty when the reply has no such header, which is what the plain path is expected to
    // give.
    std::string encoding;
    for (const auto& [name, value] : reply.ResponseHeaders.value_or(Common::HttpFields{})) {
      // HTTP header names are case-insensitive, so the comparison has to be as well.
      if (strcasecmp(name.c_str(), "Content-Encoding") == 0) encoding = value;
    }
    encodings.push_back(encoding);
    // The cast gives null for a response of another type, which the assertion below tests before
    // it reads Successful.
    const auto parsed = std::dynamic_pointer_cast<InitSocialResponse>(probe.ParseResponse(reply.RawText.value_or("")));
    ASSERT_TRUE(parsed && parsed->Successful);
    EXPECT_EQ(parsed->MyProfile->PlayerId, again.PlayerId);
  }
  EXPECT_EQ(encodings, (std::vector<std::string>{"gzip", ""}));
  ASSERT_EQ(replies.size(), 2U);
  // The two replies belong to different accounts, so the comparison is limited to what two new
  // players should share: the bots, the avatar options and the starting avatar.
  EXPECT_EQ(replies[0]->Bots, replies[1]->Bots);
  // Two empty lists would pass the comparison above as well.
  EXPECT_FALSE(replies[0]->Bots.empty());
  EXPECT_EQ(replies[0]->RawResponse["AvatarOptions"], replies[1]->RawResponse["AvatarOptions"]);
  EXPECT_EQ(replies[0]->MyProfile->AvatarUrl, replies[1]->MyProfile->AvatarUrl);
}

TEST_F(SocialServiceTest, TheFirstStartMakesTheProfileAndTheNextFindsIt) {
  Client client = NewClient();
  Start(client);
  EXPECT_TRUE(client.Init->IsNew);
  EXPECT_EQ(client.Init->MyProfile->PlayerId, client.PlayerId);
  EXPECT_TRUE(client.Init->MyProfile->IsValid());
  // Posted directly rather than through Start, so client.Init keeps the first reply to compare
  // with.
  InitSocialCommand again;
  const auto second = Await(client.Social->PostCommand(again));
  ASSERT_TRUE(second.Successful);
  const auto response = second.ResponseAs<InitSocialResponse>();
  EXPECT_FALSE(response->IsNew);
  EXPECT_EQ(response->MyProfile->ScreenName, client.Init->MyProfile->ScreenName);
}

// Goes through SocialManager::Init, where most of the fixture's tests seed the managers by hand in
// Start.
TEST_F(SocialServiceTest, TheInitialisationMakesANewPlayerAndASecondStartFindsTheSameProfile) {
  // Declared first, so the directory is removed after the client and the managers that may use it.
  const Common::TempDirectory pictures;
  Engine::Files::SetPersistentDataPath(pictures.Path());
  Client client = NewClient();
  std::vector<InitSocialResult> starts;
  for (int start = 0; start < 2; ++start) {
    // A fresh manager over the same account and storage stands for a restart of the game: it ends
    // with the loop pass, and what the second pass finds must come from the service or the
    // storage.
    SocialManager social(requests, client.Storage.get(),
                         {.ServicesBaseUrl = services.Host().BaseUrl(), .IntegritySalt = Salt()});
    starts.push_back(Await(social.Init(kAppId, client.GameToken, client.UserToken, "1.0.0", "device", "{}", 3, false,
                                       "EN", nullptr, false, {{"classic", 1000}}, nullptr, false)));
    ASSERT_TRUE(starts.back().Successful) << starts.back().ErrorCode;
    ASSERT_NE(social.Profiles(), nullptr);
    EXPECT_EQ(social.Profiles()->Me().PlayerId, client.PlayerId);
    // The bot manager must hold the same ids, in the same order, as the result of the start-up.
    EXPECT_EQ(social.Bots()->BotPlayerIds(), starts.back().Bots);
    EXPECT_FALSE(starts.back().Bots.empty()) << "the service's seeded bots";
  }
  EXPECT_EQ(starts[0].RawResponse["IsNew"], true);
  EXPECT_EQ(starts[1].RawResponse["IsNew"], false);
  EXPECT_EQ(starts[1].Me->ScreenName, starts[0].Me->ScreenName);
  EXPECT_EQ(Recorded("Init"), 2U);
}

// A restart frees the manager while its initial command is on the wire: the
// start-up ends unsuccessful, and the reply, when it comes, touches nothing
// that is gone (the sanitizers check the second half).
TEST_F(SocialServiceTest, AStartUpWhoseManagerWentEndsWithoutIt) {
  // Start is not called, so the one Init request counted at the end belongs to the manager that
  // went.
  Client client = NewClient();
  // The positional fields are path, action, kind, status and delay: the reply is held for 300 ms.
  services.Host().Faults().Add({"/SocialCompressed", "Init", FaultKind::Delay, 0, std::chrono::milliseconds(300)});
  auto social = std::make_unique<SocialManager>(
      requests, client.Storage.get(),
      SocialEndpoint{.ServicesBaseUrl = services.Host().BaseUrl(), .IntegritySalt = Salt()});
  const auto starting = social->Init(kAppId, client.GameToken, client.UserToken, "1.0.0", "device", "{}", 3, false,
                                     "EN", nullptr, false, {{"classic", 1000}}, nullptr, false);
  // The loop is not pumped between Init and this line, so the start-up is still under way. The
  // task is held outside the manager and can be awaited after it.
  social.reset();
  EXPECT_FALSE(Await(starting).Successful);
  // Past the reply's delay, frames still running.
  for (int frame = 0; frame < 12; ++frame) {
    // The host's delay passes in real time, so this sleeps for real: 12 times 50 ms is 600 ms,
    // twice the delay. The frame after each sleep lets the loop deliver a late reply.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    loop.Frame(0.05);
  }
  EXPECT_EQ(Recorded("Init"), 1U) << "the reply came";
}

TEST_F(SocialServiceTest, ANameOutsideAsciiTravelsEscapedAndItsTagMatches) {
  Client client = NewClient();
  Start(client);
  const auto renamed = Await(client.Social->UpdateScreenName("Zoë Łukasz", ""));
  ASSERT_TRUE(renamed.Successful) << renamed.ErrorCode;
  // The service adds # and a suffix to the chosen name, so just the beginning can be compared.
  EXPECT_TRUE(renamed.Me->ScreenName.starts_with("Zoë Łukasz#")) << renamed.Me->ScreenName;
  // The profile manager's own copy has to follow the reply, without another request by the test.
  EXPECT_EQ(client.Social->Profiles()->Me().ScreenName, renamed.Me->ScreenName);
}

TEST_F(SocialServiceTest, ABodyChangedOnTheWayIsRefused) {
  Client client = NewClient();
  Start(client);
  // The body is altered after the client computed its tag, so the two no longer match when the
  // service checks them.
  services.Host().Faults().Add({.Path = "/SocialCompressed",
                                .Action = "UpdateScreenName",
                                .Kind = FaultKind::AlterRequestBody,
                                .Times = FaultRule::Always});
  const auto refused = Await(client.Social->UpdateScreenName("Robin", ""));
  EXPECT_FALSE(refused.Successful);
  EXPECT_EQ(refused.ErrorCode, SocialErrorCodes::RequestParseError);
  // A refused change must leave the local profile as the first reply gave it.
  EXPECT_EQ(client.Social->Profiles()->Me().ScreenName, client.Init->MyProfile->ScreenName);
}

TEST_F(SocialServiceTest, ScreenNameRules) {
  // With a limit of one, the first player's Robin uses up the name, so the second player is told
  // it is taken instead of getting another suffix.
  services.Host().Social().SetChosenNameSuffixLimit(1);
  Client first = NewClient();
  Start(first);
  ASSERT_TRUE(Await(first.Social->UpdateScreenName("Robin", "")).Successful);
  struct Case {
    std::string name;
    std::int32_t code;
  };
  // The order matters, since the cases run on one player. Five refusals come first and do not
  // count as changes, so Ébène is accepted; that change then makes Sparrow too frequent. Spaces at
  // the ends are not counted: "  Al  " is six characters but as short as "Al". The long name has
  // 17 letters.
  const std::vector<Case> cases = {
      {"Al", SocialErrorCodes::ScreennameTooShort},
      {"  Al  ", SocialErrorCodes::ScreennameTooShort},
      {"BigIdiot", SocialErrorCodes::ScreennameProfane},
      {"Robin", SocialErrorCodes::ScreennameTaken},
      {"Abcdefghijklmnopq", SocialErrorCodes::ScreennameTooLong},
      {"Ébène", SocialErrorCodes::OK},
      {"Sparrow", SocialErrorCodes::ScreennameTooFrequent},
  };
  // A second account is needed: the first already holds Robin and has just used its change.
  Client second = NewClient();
  Start(second);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = Await(second.Social->UpdateScreenName(c.name, ""));
    EXPECT_EQ(result.Successful, c.code == SocialErrorCodes::OK);
    if (c.code != SocialErrorCodes::OK) {
      EXPECT_EQ(result.ErrorCode, c.code);
    }
  }
}

TEST_F(SocialServiceTest, TwoPlayersFindEachOtherAndShowEachOthersPicture) {
  Client ann = NewClient();
  Start(ann);
  Client bo = NewClient();
  Start(bo);
  // Both names begin with Ann, so the search below would match the searcher as well if she were
  // not left out.
  ASSERT_TRUE(Await(ann.Social->UpdateScreenName("Annika", "")).Successful);
  ASSERT_TRUE(Await(bo.Social->UpdateScreenName("Annabel", "")).Successful);

  const auto found = Await(ann.Social->Profiles()->SearchForPlayers("Ann", 100, 0));
  std::vector<std::int64_t> ids;
  for (const auto& profile : found) ids.push_back(profile->PlayerId);
  EXPECT_THAT(ids, ::testing::Contains(bo.PlayerId));
  EXPECT_THAT(ids, ::testing::Not(::testing::Contains(ann.PlayerId)));

  // The id is given twice on purpose: a duplicate must neither fail the request nor upset the map
  // keyed by player.
  const auto resolved = Await(bo.Social->Profiles()->ResolvePlayerProfiles({ann.PlayerId, ann.PlayerId}));
  ASSERT_TRUE(resolved.contains(ann.PlayerId));
  EXPECT_TRUE(resolved.at(ann.PlayerId)->ScreenName.starts_with("Annika#"));

  // The sides differ, so a picture with width and height swapped would be noticed at the end.
  auto picture = Engine::Texture::Create(3, 2);
  picture->Fill(Engine::Color(1, 0, 0));
  picture->Apply();
  ASSERT_TRUE(Await(ann.Social->UploadCustomProfilePicture(picture)));
  // The timestamp doubles as the version of the picture, and the version file below must hold the
  // same number.
  const std::int64_t version = ann.Social->Profiles()->Me().ProfilePictureTimestamp;
  EXPECT_GT(version, 0);
  // Ann's own picture is the one she uploaded, in memory and on the device: nothing to download.
  const std::string key = "profile_image_" + std::to_string(ann.PlayerId);
  ProfileImageCache& images = *ann.Social->ProfileImages();
  // Compares pointers: the cache must hold the very texture that was uploaded, not a decoded copy.
  EXPECT_EQ(images.CachedTexture(key), picture);
  EXPECT_EQ(Engine::Files::ReadAllBytes(images.BytesPath(key)), picture->EncodeToPng());
  EXPECT_EQ(Engine::Files::ReadAllText(images.VersionPath(key)), std::to_string(version));

  // From here on the picture is seen from Bo's side: the address comes through Bo's profile
  // manager and the bytes from the service, not from Ann's cache.
  const auto url = Await(bo.Social->Profiles()->GetCustomProfilePictureUrl(ann.PlayerId));
  ASSERT_TRUE(url.has_value());
  const auto download = Await(requests.Get(*url, {}, false));
  ASSERT_TRUE(download.Success) << download.StatusCode;
  const auto shown = Engine::Texture::Decode(download.Bytes);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->Width(), 3);
  EXPECT_EQ(shown->Height(), 2);
}

}  // namespace
}  // namespace Vevidu::Services::Social
