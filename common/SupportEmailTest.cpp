/*
 * Tests the support mail at two levels: its text from fixed facts, and the prompt from reading the
 * facts to the upload. Two sample players, one with every optional fact and one with few, feed the
 * text tests. Fakes for the facts and the log upload answer with finished tasks, and the recording
 * composer keeps the mail, so the results can be checked right after the call. The last test
 * covers the composer's own desktop link.
 */
#include "common/SupportEmail.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/RecordingEmailComposer.h"
#include "common/text/CultureInfo.h"
#include "engine/core/TestLoop.h"
#include "engine/device/App.h"

namespace Vevidu::Common {
namespace {

// Answers with the facts set by the test, or with a faulted task once a failure is set.
class FakeFacts : public ISupportMailFacts {
 public:
  Engine::Task<SupportMailFacts> Read() override {
    // The failure travels inside the task instead of being thrown from the call, so it surfaces
    // where the caller awaits.
    if (failure) return Engine::Task<SupportMailFacts>::FromException(std::make_exception_ptr(*failure));
    return Engine::Task<SupportMailFacts>::FromResult(facts);
  }
  SupportMailFacts facts;
  std::optional<std::runtime_error> failure;
};

// Counts the uploads asked for and reports each as done.
class CountingLogs : public ILogSpooler {
 public:
  Engine::Task<bool> UploadLogs() override {
    ++uploads;
    return Engine::Task<bool>::FromResult(true);
  }
  int uploads = 0;
};

// A paying player in France with a profile, history and a push token.
SupportMailFacts Veteran() {
  SupportMailFacts facts;
  facts.AppDisplayName = "Pellmora";
  facts.AppId = "4101";
  facts.SupportAddress = "support@pellmora.example";
  facts.PlayerId = 987654321;
  facts.ScreenName = "Quillon";
  facts.AppVersion = "3.14.007";
  facts.InstallDate = DateTime(2023, 11, 20, 9, 0, 0, DateTimeKind::Utc);
  // The three clocks differ on purpose: the UTC one is still on April 30 while the other two are
  // on May 1, so a line that used the wrong clock for the log name would show.
  facts.GameNow = DateTime(2024, 5, 1, 8, 30, 0, DateTimeKind::Utc);
  facts.LocalNow = DateTime(2024, 5, 1, 10, 31, 0, DateTimeKind::Local);
  facts.UtcNow = DateTime(2024, 4, 30, 23, 59, 0, DateTimeKind::Utc);
  facts.Platform = "linux";
  facts.DeviceModel = "Bench Rig 7";
  facts.OperatingSystem = "Debian 12";
  facts.DeviceId = "device-42";
  facts.Geo = SupportMailGeo{"France", "FR"};
  facts.LifetimeSpendCents = 1299;
  facts.RevenueCode = "(13-0)";
  // 93784 seconds, more than a day, to show that the hours do not wrap at 24.
  facts.SessionSeconds = 26 * 3600 + 3 * 60 + 4;
  facts.ForcedInterstitialsSeen = 57;
  facts.InstallNetwork = "Organic Search";
  facts.PushToken = "tok-1";
  return facts;
}

// A new player without geo data, history or profile (the social service offline).
SupportMailFacts Newcomer() {
  // Starts from the veteran, so the fields not changed below, such as the player id and the
  // clocks, are the same in both.
  SupportMailFacts facts = Veteran();
  facts.ScreenName.reset();
  facts.Geo.reset();
  facts.LifetimeSpendCents = 0;
  facts.RevenueCode = "(0-0)";
  // Two days is well short of the thirty that would earn a "D".
  facts.InstallDate = facts.GameNow.AddDays(-2);
  facts.SessionSeconds = 0;
  facts.ForcedInterstitialsSeen = 0;
  facts.InstallNetwork = "Unknown";
  facts.PushToken.reset();
  return facts;
}

// Splits a body at its line breaks, keeping empty lines. Text after the last break is dropped, so
// a missing final break costs a line.
std::vector<std::string> Lines(const std::string& body) {
  std::vector<std::string> lines;
  for (std::size_t at = 0;;) {
    const std::size_t end = body.find("<br/>", at);
    if (end == std::string::npos) break;
    lines.push_back(body.substr(at, end - at));
    // Steps over the five characters of "<br/>".
    at = end + 5;
  }
  return lines;
}

class SupportEmailTest : public ::testing::Test {
 protected:
  // Dates follow the current culture, which is global; fixing it keeps the expected texts the same
  // on any machine, and the destructor undoes it for later tests.
  SupportEmailTest() { CultureInfo::SetCurrentCulture(CultureInfo::InvariantCulture()); }
  ~SupportEmailTest() override { CultureInfo::ResetCurrentCulture(); }

  Engine::TestLoop loop;
  FakeFacts facts;
  RecordingEmailComposer composer;
  CountingLogs logs;
  // Declared last because it holds references to the members above, which must be built before it
  // and outlive it.
  SupportEmail email{facts, composer, &logs};
};

TEST_F(SupportEmailTest, TheBodyOfAPlayerWithGeoDataAndHistory) {
  const std::vector<std::string> lines = Lines(SupportEmail::Body(Veteran()));
  // The whole body in order, so an added, lost or moved line fails here. The nine empty entries
  // are the room for the player's text.
  const std::vector<std::string> expected = {
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "------- My Info -------",
      "Player Id: 987654321",
      "Screen Name: Quillon",
      "App Version: 3.14.007",
      "Player Since: 11/20/2023",
      "Sent On: 05/01/2024",
      "Platform: linux",
      "Device: Bench Rig 7",
      "Country: France",
      "OS: Debian 12 (13-0)",
      "TPT: 26:03:04",
      "TAS: 57",
      "INR: hcraes cinagro",
      "Logs: 4101/987654321/Logs-04_30_2024.txt",
      "Signature: device-42",
      "Firebase Token: tok-1",
      "Sent On: 05/01/2024 10:31",
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(SupportEmailTest, TheBodyOfANewPlayerWithoutGeoDataOrHistory) {
  const std::string body = SupportEmail::Body(Newcomer());
  const std::vector<std::string> lines = Lines(body);
  // Nine empty lines and sixteen of text, one fewer than the veteran has.
  ASSERT_EQ(lines.size(), 25u) << "no screen name line while the social service is offline";
  EXPECT_EQ(lines[10], "Player Id: 987654321");
  EXPECT_EQ(lines[11], "App Version: 3.14.007") << "the others keep their order";
  // Unlike the screen name, an unknown country keeps its label.
  EXPECT_EQ(lines[16], "Country: ");
  EXPECT_EQ(lines[17], "OS: Debian 12 (0-0)");
  EXPECT_EQ(lines[18], "TPT: 00:00:00");
  EXPECT_EQ(lines[19], "TAS: 0");
  EXPECT_EQ(lines[20], "INR: nwonknu");
  EXPECT_EQ(lines[23], "Firebase Token: ");
  // Checked on the raw body, since the split lines no longer show how the body ends.
  EXPECT_EQ(body.substr(body.size() - 5), "<br/>");
}

TEST_F(SupportEmailTest, TheSegmentCodeNamesTheSpenderKindAndTheCountryGroup) {
  // Newcomer has the same clock, so the ages below are exact to the day.
  const DateTime now = Veteran().GameNow;
  struct Case {
    const char* name;
    std::int32_t spendCents, subscriptionCents, forcedAds;
    DateTime installed;
    std::optional<std::string> countryIso;
    const char* expected;
  };
  // The first row meets all three letter conditions, and spending wins. Later rows sit on the
  // limits: 100 ads are not yet many, 101 are, and 30 days already count as long.
  const std::vector<Case> cases = {
      {"a paying player in France", 499, 0, 500, now.AddDays(-400), "FR", "1.1.PH"},
      {"a subscriber", 0, 999, 0, now, "US", "1.1.PH"},
      {"an old non-payer elsewhere", 0, 0, 10, now.AddDays(-40), "BR", "1.1.DL"},
      {"many forced ads before age", 0, 0, 101, now.AddDays(-40), "UK", "1.1.AH"},
      {"exactly 100 ads and 29 days", 0, 0, 100, now.AddDays(-29), "DE", "1.1.H"},
      {"exactly 30 days", 0, 0, 0, now.AddDays(-30), "CA", "1.1.DH"},
      {"no geo data", 0, 0, 0, now, std::nullopt, "1.1."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A newcomer has no spending and no geo data, so only the values of the row decide the code.
    SupportMailFacts player = Newcomer();
    player.LifetimeSpendCents = c.spendCents;
    player.LifetimeSubscriptionSpendCents = c.subscriptionCents;
    player.ForcedInterstitialsSeen = c.forcedAds;
    player.InstallDate = c.installed;
    // Left unset when the row has no country, which must give no H or L.
    if (c.countryIso) player.Geo = SupportMailGeo{"Somewhere", *c.countryIso};
    EXPECT_EQ(SupportEmail::SegmentCode(player), c.expected);
  }
}

TEST_F(SupportEmailTest, TheSubjectCarriesVersionAndCodeUnlessTheCallerGivesOne) {
  EXPECT_EQ(SupportEmail::Subject(Veteran(), std::nullopt),
            "Pellmora Support Request (Version: 3.14.007, Build: 1.1.PH)");
  // An empty subject must fall back to the default like a missing one.
  EXPECT_EQ(SupportEmail::Subject(Veteran(), ""), SupportEmail::Subject(Veteran(), std::nullopt));
  EXPECT_EQ(SupportEmail::Subject(Veteran(), "Pellmora Feedback"), "Pellmora Feedback");
}

TEST_F(SupportEmailTest, PromptingOpensTheComposerThenUploadsTheLog) {
  facts.facts = Veteran();
  const auto prompted = email.Prompt(std::nullopt);
  // The fakes finish at once, so the prompt is expected to be done without turning the loop.
  ASSERT_TRUE(prompted.IsCompletedSuccessfully());
  EXPECT_TRUE(prompted.Result());
  // Stops the test here if nothing was composed, since the next line reads the optional.
  ASSERT_TRUE(composer.LastMail().has_value());
  const MailMessage& mail = *composer.LastMail();
  EXPECT_EQ(mail.To, std::vector<std::string>{"support@pellmora.example"});
  EXPECT_TRUE(mail.IsBodyHtml);
  EXPECT_EQ(mail.Subject, "Pellmora Support Request (Version: 3.14.007, Build: 1.1.PH)");
  // The mail must carry the body unchanged, so its text needs checking only in the body tests.
  EXPECT_EQ(mail.Body, SupportEmail::Body(Veteran()));
  EXPECT_EQ(composer.LastChooserTitle(), "Choose an app to send a support email");
  EXPECT_EQ(logs.uploads, 1);
}

// The subject given here does not spare the prompt from reading the facts, so the fault still ends
// it, with no mail composed and no log uploaded.
TEST_F(SupportEmailTest, AFactThatCannotBeReadFailsBeforeTheComposerOrTheUpload) {
  facts.failure = std::runtime_error("No current player");
  const auto prompted = email.Prompt("Pellmora Feedback");
  EXPECT_TRUE(prompted.IsFaulted());
  EXPECT_EQ(composer.ComposeCount(), 0);
  EXPECT_EQ(logs.uploads, 0);
}

TEST_F(SupportEmailTest, OnADesktopTheStandInOpensAMailtoLink) {
  std::vector<std::string> opened;
  // Collects the links in a list instead of opening a mail app on the machine that runs the tests.
  Engine::App::SetUrlOpener([&opened](std::string_view url) { opened.emplace_back(url); });
  RecordingEmailComposer desktop(true);
  MailMessage mail{"Hi there", "Line one<br/>Line two<br/>", true, {"support@pellmora.example"}};
  desktop.Compose(mail, SupportEmail::ChooserTitle);
  // Comes before the checks because a failed ASSERT leaves the test at once, and the opener refers
  // to a local list.
  Engine::App::Reset();
  ASSERT_EQ(opened.size(), 1u);
  // Each HTML break has become a line end, escaped as %0A, and the "@" of the address is escaped
  // too.
  EXPECT_EQ(opened[0], "mailto:support%40pellmora.example?subject=Hi%20there&body=Line%20one%0ALine%20two%0A");
  // The mail is recorded even when a link is opened.
  EXPECT_EQ(desktop.LastMail()->Subject, "Hi there");
}

}  // namespace
}  // namespace Vevidu::Common
