/*
 * Builds a support mail from a snapshot of facts and hands it to the composer. Prompt awaits the
 * facts, makes the mail, opens the composer and then starts the log upload. The subject, segment
 * code and body come from static functions that read the given facts, and the body also uses the
 * current culture for its dates. The waiting and the side effects stay in the two coroutines.
 */
#include "common/SupportEmail.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "common/IEmailComposer.h"
#include "common/TaskExtensions.h"
#include "common/text/CultureInfo.h"
#include "common/text/StringExtensions.h"
#include "common/text/StringUtils.h"
#include "common/time/TimeSpan.h"

namespace Vevidu::Common {
namespace {

constexpr std::string_view LineEnd = "<br/>";
// Forced interstitials beyond this many mark an ad-watching player.
constexpr std::int32_t ManyForcedAds = 100;
constexpr double LongTimePlayerDays = 30;
constexpr std::array<std::string_view, 5> HighValueCountries = {"US", "UK", "CA", "FR", "DE"};

// Lowers by the root locale, so the result does not change with the device language, as a Turkish
// "I" would.
std::string Lower(std::string_view text) {
  std::string lowered;
  icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())))
      .toLower(icu::Locale::getRoot())
      .toUTF8String(lowered);
  return lowered;
}

// The log file's date: a short date without "/", which a path cannot hold.
std::string LogFileDate(const CultureInfo& culture, DateTime utcNow) {
  // With month/day/year order, 04/30/2024 becomes 04_30_2024; unreplaced slashes would add folders
  // to the path.
  std::string date = culture.FormatShortDate(utcNow);
  std::replace(date.begin(), date.end(), '/', '_');
  return date;
}

}  // namespace

SupportEmail::SupportEmail(ISupportMailFacts& facts, IEmailComposer& composer, ILogSpooler* logs)
    : facts_(facts), composer_(composer), logs_(logs) {}

// The subject is taken by value because the coroutine may suspend, and a reference to the caller's
// text could dangle by then.
Engine::Task<bool> SupportEmail::Prompt(std::optional<std::string> emailSubject) {
  const MailMessage mail = co_await PrepareMailMessage(std::move(emailSubject));
  composer_.Compose(mail, ChooserTitle);
  // The upload is not awaited, so the true result says nothing about whether it succeeded.
  if (logs_ != nullptr) TaskExtensions::WrapErrors(logs_->UploadLogs());
  co_return true;
}

Engine::Task<MailMessage> SupportEmail::PrepareMailMessage(std::optional<std::string> emailSubject) {
  const SupportMailFacts facts = co_await facts_.Read();
  co_return MakeMail(facts, emailSubject);
}

MailMessage SupportEmail::MakeMail(const SupportMailFacts& facts, const std::optional<std::string>& emailSubject) {
  MailMessage mail;
  mail.Subject = Subject(facts, emailSubject);
  mail.Body = Body(facts);
  // The body separates its lines with HTML breaks, so without this flag they would show as text.
  mail.IsBodyHtml = true;
  mail.To = {facts.SupportAddress};
  return mail;
}

// The tests run in order and the first match wins: spending, then forced ads, then age. With no
// spending, 101 ads and 40 days give "A"; exactly 100 ads and 29 days give no letter, while
// exactly 30 days gives "D".
std::string SupportEmail::SegmentCode(const SupportMailFacts& facts) {
  std::string code = "1.1.";
  if (facts.LifetimeSpendCents > 0 || facts.LifetimeSubscriptionSpendCents > 0) {
    code += "P";
  } else if (facts.ForcedInterstitialsSeen > ManyForcedAds) {
    code += "A";
  } else if ((facts.GameNow - facts.InstallDate).TotalDays() >= LongTimePlayerDays) {
    code += "D";
  }
  // Without geo data the code has no country letter at all, which keeps an unknown country apart
  // from "L".
  if (facts.Geo) {
    const bool high = std::find(HighValueCountries.begin(), HighValueCountries.end(), facts.Geo->CountryIso) !=
                      HighValueCountries.end();
    code += high ? "H" : "L";
  }
  return code;
}

std::string SupportEmail::Subject(const SupportMailFacts& facts, const std::optional<std::string>& emailSubject) {
  // An empty subject counts as none given; any other text replaces the default whole, version and
  // code included.
  if (emailSubject && !emailSubject->empty()) return *emailSubject;
  return facts.AppDisplayName + " Support Request (Version: " + facts.AppVersion + ", Build: " + SegmentCode(facts) +
         ")";
}

std::string SupportEmail::Body(const SupportMailFacts& facts) {
  // Read once, so that every date in one mail has the same format.
  const CultureInfo culture = CultureInfo::CurrentCulture();
  std::string body;
  const auto line = [&body](std::string_view text) {
    body += text;
    body += LineEnd;
  };
  // Nine empty lines leave the player room to write above the diagnostics.
  for (int i = 0; i < 9; ++i) body += LineEnd;
  line("------- My Info -------");
  const std::string playerId = std::to_string(facts.PlayerId);
  line("Player Id: " + playerId);
  // The one line that is left out when its fact is missing; the country and token lines stay, with
  // an empty value.
  if (facts.ScreenName) line("Screen Name: " + *facts.ScreenName);
  line("App Version: " + facts.AppVersion);
  line("Player Since: " + culture.FormatShortDate(facts.InstallDate));
  line("Sent On: " + culture.FormatShortDate(facts.GameNow));
  line("Platform: " + facts.Platform);
  line("Device: " + facts.DeviceModel);
  line("Country: " + (facts.Geo ? facts.Geo->Country : std::string()));
  line("OS: " + facts.OperatingSystem + " " + facts.RevenueCode);
  // Hours run on past a day: 93784 seconds show as 26:03:04.
  line("TPT: " + StringUtils::FormatTimeDigital(TimeSpan::FromSeconds(static_cast<double>(facts.SessionSeconds))));
  line("TAS: " + std::to_string(facts.ForcedInterstitialsSeen));
  // The network name is lowered and then reversed, so "Organic Search" reads "hcraes cinagro".
  line("INR: " + StringExtensions::Reverse(Lower(facts.InstallNetwork)));
  // Dated by UTC, unlike the lines around it, so near midnight its day can differ from the "Sent
  // On" dates.
  body += "Logs: " + facts.AppId + "/" + playerId + "/Logs-" + LogFileDate(culture, facts.UtcNow) + ".txt<br/>";
  line("Signature: " + facts.DeviceId);
  line("Firebase Token: " + facts.PushToken.value_or(""));
  // The device's local date and time; the earlier line of the same name uses the game's clock.
  line("Sent On: " + culture.FormatShortDate(facts.LocalNow) + " " + culture.FormatShortTime(facts.LocalNow));
  return body;
}

}  // namespace Vevidu::Common
