// The personal invite link against the local services: when a start asks the
// link service for a new link, what it stores, and the share texts built on it.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "common/net/HttpRequestManager.h"
#include "common/testing/FakeLocalizer.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TestHttpServer.h"
#include "features/teams/PersonalInviteLinkManager.h"
#include "features/teams/TeamCommands.h"
#include "features/teams/TeamsTestContent.h"
#include "game/templates/content_localization.pb.h"
#include "player/testing/PlayerTestBed.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "services/links/LinkManager.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"
#include "tools/localservices/testing/TestAccounts.h"

namespace Vevidu::Game {
namespace {

using Content = Testing::TeamsTestContent;

// The account and the link client use this app id; the share addresses carry the 122 set in
// Manager instead.
constexpr std::int64_t kAppId = 7001;
constexpr const char* kHost = "https://share.example.test/";

// Joins a local link service, a test account on it and a player record, so that the manager's
// requests and saves really run. `links` is built from `requests` and `services` and is declared
// after them, so it is destroyed before them.
class PersonalInviteLinkOnLocalServicesTest : public ::testing::Test {
 protected:
  PersonalInviteLinkOnLocalServicesTest() {
    Engine::HttpClientSettings settings;
    settings.CertificateAuthorityFile = services.Host().CaFile().string();
    // The main HTTP client is shared by the whole process. It needs the local authority file
    // before the account request below, and the destructor puts the default settings back for
    // later tests.
    Engine::HttpClient::Main().SetSettings(settings);
    TeamCommands::Register(bed.Registry);
    const auto account = Tools::LocalServices::CreateTestAccount(services.Host(), requests, kAppId, "invite-device",
                                                                 [this](const auto& task) { return Await(task); });
    // The manager builds the link's action from the record's id, so the record takes the id of the
    // account that the link client signs in with.
    bed.Record().set_id(account.PlayerId);
    links = std::make_unique<Services::Links::LinkManager>(requests, services.Host().BaseUrl(),
                                                           services.Host().Social().IntegritySalt());
    links->Init(kAppId, account.GameToken, account.UserToken, "1.0.0", account.DeviceId, "EN", nullptr);
  }
  ~PersonalInviteLinkOnLocalServicesTest() override { Engine::HttpClient::Main().SetSettings({}); }

  template <class T>
  T Await(const Engine::Task<T>& task) {
    // The result is read only once the loop has completed the task. A temporary task passed in
    // lives until the call returns.
    Engine::PumpUntil(bed.Loop, [&] { return task.IsCompleted(); });
    return task.Result();
  }
  // Frames until the fire-and-forget save has run.
  void WaitForLink(const std::string& other) {
    // The manager's task completes without waiting for its save, so this watches the record
    // itself. `other` must be the link stored before the request; any different one ends the wait.
    Engine::PumpUntil(bed.Loop, [&] { return bed.Record().invite_link() != other; });
  }
  void Store(const std::string& link, std::optional<double> expiresInHours) {
    bed.Record().set_invite_link(link);
    // Cleared first, so that a case without hours leaves the expiry absent, which the manager
    // treats differently from an expiry in the past.
    bed.Record().clear_invite_link_expires();
    // Negative hours lie in the past: -25 gives -90,000 s, beyond the manager's 86,400 s limit,
    // while -12 gives -43,200 s, within it.
    if (expiresInHours) {
      *bed.Record().mutable_invite_link_expires() =
          game::ToTimestamp(bed.Time.GameTime().AddSeconds(*expiresInHours * 3'600));
    }
  }
  PersonalInviteLinkManager Manager(Services::Links::LinkManager* client) {
    return PersonalInviteLinkManager(client, {.HostName = kHost, .AppId = 122});
  }

  Tools::LocalServices::LocalServicesTestBed services;
  PlayerTestBed bed{Content::Pack()};
  Common::HttpRequestManager requests;
  std::unique_ptr<Services::Links::LinkManager> links;
};

TEST_F(PersonalInviteLinkOnLocalServicesTest, ANewLinkIsAskedForOnlyWhenNoneOrALongExpiredOneIsStored) {
  struct Case {
    const char* name;
    const char* link;
    std::optional<double> expiresInHours;
    bool requested;
    bool shareable;
  };
  // The two expired rows sit on either side of the one-day limit. The 12-hour row is neither
  // renewed nor shareable, and the empty link is renewed although its expiry is still 48 hours
  // ahead.
  const Case cases[] = {
      {"none stored", "", std::nullopt, true, true},           {"expired 25 hours ago", "old-link", -25, true, true},
      {"expired 12 hours ago", "old-link", -12, false, false}, {"an expiry with an empty link", "", 48, true, true},
      {"a live link", "live-link", 48, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case overwrites both link fields, so nothing stored by the case before it carries over.
    Store(c.link, c.expiresInHours);
    auto manager = Manager(links.get());
    EXPECT_EQ(Await(manager.GenerateInviteLinkIfRequired()), c.requested);
    if (c.requested) {
      WaitForLink(c.link);
      // Clicking the stored link asks the service for it, which shows that the record holds a link
      // the service knows and that it carries the inviting player's id.
      const auto stored = Await(links->ClickLink(bed.Record().invite_link()));
      ASSERT_TRUE(stored.has_value());
      EXPECT_EQ(stored->URL, "AppAction=InvitedByPlayer&PlayerId=" + std::to_string(bed.Record().id()));
      EXPECT_TRUE(stored->IsAppLink);
      EXPECT_GT(game::ToDateTime(bed.Record().invite_link_expires()), bed.Time.GameTime());
    } else {
      EXPECT_EQ(bed.Record().invite_link(), c.link);
    }
    // Checked after the wait, since a renewed link becomes shareable only when the save has put
    // its new expiry in the record.
    EXPECT_EQ(manager.HasShareableLink(), c.shareable);
  }
}

// The record starts without an expiry, so a link would be required here; the missing client alone
// makes the answer false.
TEST_F(PersonalInviteLinkOnLocalServicesTest, WithoutALinkClientNothingIsAskedFor) {
  auto manager = Manager(nullptr);
  EXPECT_FALSE(Await(manager.GenerateInviteLinkIfRequired()));
  EXPECT_FALSE(bed.Record().has_invite_link_expires());
  EXPECT_FALSE(manager.HasShareableLink());
}

TEST_F(PersonalInviteLinkOnLocalServicesTest, TheShareBodyCarriesTheLinkAndTheSourceLetter) {
  auto manager = Manager(links.get());
  ASSERT_TRUE(Await(manager.GenerateInviteLinkIfRequired()));
  // The record's link is empty at the start, so the wait ends with the first stored one. Without
  // it `link` could be read as empty and the expected addresses would lack it.
  WaitForLink("");
  const std::string link = bed.Record().invite_link();
  Common::FakeLocalizer localizer;
  localizer.SetPhrase(game::LocalizationSheet::General, "invite_copy", "Join {screenName}: {clickUrl}");
  localizer.SetPhrase(game::LocalizationSheet::General, "invite_copy_html", "<a href=\"{clickUrl}\">{screenName}</a>");
  localizer.SetPhrase(game::LocalizationSheet::General, "my_invite", "{clickUrl} from {screenName}");
  // Replaces the profile's screen name, so the expected texts do not depend on the test account's
  // own name.
  const Common::LocSubstitutions named = {{"screenName", "Ann"}};
  struct Case {
    std::string_view source;
    bool html;
    std::optional<PersonalInviteLinkManager::LocalizationKey> key;
    std::string expected;
  };
  const std::string address = std::string(kHost) + "122/" + link;
  // The sources cover all four letters. The third row sets html and a key together: the key
  // decides the phrase and html has no effect.
  const Case cases[] = {
      {PersonalInviteLinkManager::SourceEmail, false, std::nullopt, "Join Ann: " + address + "e"},
      {PersonalInviteLinkManager::SourceSMS, true, std::nullopt, "<a href=\"" + address + "p\">Ann</a>"},
      {PersonalInviteLinkManager::SourceCopy, true,
       PersonalInviteLinkManager::LocalizationKey{game::LocalizationSheet::General, "my_invite"},
       address + "c from Ann"},
      {PersonalInviteLinkManager::SourceShare, false, std::nullopt, "Join Ann: " + address + "s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.source));
    EXPECT_EQ(manager.GetShareBody(c.source, c.html, c.key, &named), c.expected);
  }
  // A caller may replace both built-in values. The "x" stands for the whole address, so the source
  // letter "s" does not appear either.
  const Common::LocSubstitutions url = {{"clickUrl", "x"}, {"screenName", "Bo"}};
  EXPECT_EQ(manager.GetShareBody("s", false, std::nullopt, &url), "Join Bo: x");
}

// Matching is exact: a capital "E" and an empty source both fall through to "unknown".
TEST(PersonalInviteLinkManagerTest, ShortSourcesHaveLongNames) {
  const struct {
    const char* shortSource;
    const char* longSource;
  } cases[] = {{"e", "email"}, {"p", "sms"}, {"c", "clipboard"}, {"s", "share"}, {"E", "unknown"}, {"", "unknown"}};
  for (const auto& c : cases) {
    EXPECT_EQ(PersonalInviteLinkManager::ShortSourceToLongSource(c.shortSource), c.longSource) << c.shortSource;
  }
}

}  // namespace
}  // namespace Vevidu::Game
