/*
 * Turns the deployment settings and the build's version lines into one environment object, and
 * answers questions from it and from the device. Settings::Parse checks the settings text; Load
 * stores the settings, reads the version lines and ends in InferValues, which derives the type and
 * log level from the environment name. What discovery learns is added later through setters, and
 * the asset paths cannot be built before that. The current environment is a process-wide pointer
 * that is not owned here.
 */
#include "app/environment/Environment.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <stdexcept>
#include <utility>

#include "app/core/GameConstants.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/SystemLocale.h"
#include "engine/device/App.h"
#include "player/ports/IRemoteConfiguration.h"
#include "schema/game/templates/ApplicationVersion.h"

namespace Vevidu::Game::Shell {

Environment* Environment::current_ = nullptr;

namespace {

// Returns a view into the given text, so the result is valid only as long as that text. Text of
// nothing but blanks gives an empty view. The "\r" in the set also drops the end of a CRLF line.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The bound is inclusive so that text after a final newline still counts as a line: "a\n" gives
  // "a" and "", and empty text gives one empty line. Callers skip the empty ones.
  while (start <= text.size()) {
    const auto end = text.find('\n', start);
    lines.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

// True for empty text, so callers check the length as well. Upper-case digits are refused.
bool IsLowerHex(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f'); });
}

// 36 characters are 32 hex digits and 4 dashes. The dash test works both ways: a dash elsewhere
// fails just as a missing one does.
bool IsGuidForm(std::string_view text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash != (text[i] == '-')) return false;
    if (!dash && !IsLowerHex(text.substr(i, 1))) return false;
  }
  return true;
}

// Expects two hex digits for each salt byte; with shorter text substr or stoi throws. For
// "0102..." byte 0 reads "01" and byte 1 reads "02".
Common::CryptUtil::Salt SaltFromHex(std::string_view hex) {
  Common::CryptUtil::Salt salt{};
  for (std::size_t i = 0; i < salt.size(); ++i)
    salt[i] = static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(2 * i, 2)), nullptr, 16));
  return salt;
}

[[noreturn]] void BadSetting(std::string_view key) {
  throw std::invalid_argument("The environment setting \"" + std::string(key) + "\" is malformed");
}

}  // namespace

Environment::Settings Environment::Settings::Parse(std::string_view text) {
  Settings settings;
  for (const auto& raw : Lines(text)) {
    const std::string_view line = Trim(raw);
    if (line.empty() || line.starts_with('#')) continue;
    // Splits at the first "=" only, so a value may hold more of them: "ca_file=/a=b" gives "/a=b".
    // When a key is repeated, the last line wins.
    const auto equals = line.find('=');
    if (equals == std::string_view::npos)
      throw std::invalid_argument("A line of the environment settings has no \"=\"");
    const std::string_view key = Trim(line.substr(0, equals));
    const std::string value(Trim(line.substr(equals + 1)));
    if (key == "services_url") {
      if (!value.starts_with("https://")) BadSetting(key);
      settings.ServicesBaseUrl = value;
      while (settings.ServicesBaseUrl.ends_with('/')) settings.ServicesBaseUrl.pop_back();
    } else if (key == "ca_file") {
      settings.CertificateAuthorityFile = value;
    } else if (key == "env_name") {
      settings.EnvName = value;
    } else if (key == "app_id") {
      try {
        std::size_t used = 0;
        settings.AppId = std::stoll(value, &used);
        // stoll stops at the first character it cannot use, so "70x" would pass as 70 without this
        // check.
        if (used != value.size()) BadSetting(key);
      } catch (const std::logic_error&) {
        // Empty, non-numeric and out-of-range values all throw kinds of std::logic_error and end
        // here. The exception BadSetting throws inside the try is caught too and thrown again with
        // the same text.
        BadSetting(key);
      }
    } else if (key == "session_id") {
      if (value.size() != 32 || !IsLowerHex(value)) BadSetting(key);
      settings.VediVaraSessionId = value;
    } else if (key == "xcode_build_version") {
      if (!IsGuidForm(value)) BadSetting(key);
      settings.XCodeBuildVersion = value;
    } else if (key == "save_cipher_salt") {
      if (value.size() != 2 * Common::CryptUtil::SaltLength || !IsLowerHex(value)) BadSetting(key);
      settings.SaveCipherSaltHex = value;
    } else if (key == "signin_key") {
      if (value.empty()) BadSetting(key);
      settings.SignInSigningKey = value;
    } else if (key == "signin_users") {
      settings.SignInUsersFile = value;
    } else if (key == "facebook_user") {
      if (value.empty() || !std::ranges::all_of(value, [](unsigned char c) { return std::isdigit(c) != 0; }))
        BadSetting(key);
      settings.FacebookLoginUser = value;
    } else if (key == "ad_mediation_key") {
      settings.AdMediationKey = value;
    } else if (key == "store_receipt_key") {
      settings.StoreReceiptKey = value;
    } else if (key == "simulated_store") {
      if (value != "true" && value != "false") BadSetting(key);
      settings.SimulatedStore = value == "true";
    }
  }
  return settings;
}

Environment Environment::Load(std::string_view environmentFile, Settings settings) {
  Environment environment;
  // Stored before anything else, because the salt below and InferValues, called at the end of
  // Parse, read settings_.
  environment.settings_ = std::move(settings);
  environment.Platform = std::string(PlatformAndroid);
  environment.DeviceId = Engine::App::DeviceUniqueId();
  environment.VediVaraSessionId = environment.settings_.VediVaraSessionId;
  environment.XCodeBuildVersion = environment.settings_.XCodeBuildVersion;
  // Without a salt setting, SaveCipherSalt keeps the value the base class gave it. Settings filled
  // in by code rather than by Settings::Parse reach this point without its format checks.
  if (!environment.settings_.SaveCipherSaltHex.empty()) {
    environment.SaveCipherSalt = SaltFromHex(environment.settings_.SaveCipherSaltHex);
  }
  environment.Parse(Lines(environmentFile));
  // Follows the build kind, not the environment name, so a non-release build starts in ad test
  // mode even when it is named "prod".
  environment.adTestMode_ = !GameConstants::IsReleaseBuild();
  return environment;
}

void Environment::Parse(const std::vector<std::string>& lines) {
  for (const auto& raw : lines) {
    const std::string_view line = Trim(raw);
    if (line.empty()) continue;
    ParseLine(line);
  }
  InferValues();
}

void Environment::ParseLine(std::string_view line) {
  const auto first = line.find('=');
  // Without "=" the key is the whole line. Unknown lines are dropped before that is checked, so
  // only the three known keys can fault for lacking a value.
  const std::string_view key = line.substr(0, first);
  const bool known = key == "version" || key == "built_on" || key == "tw_version";
  if (!known) return;
  if (first == std::string_view::npos)
    throw std::invalid_argument("The environment line \"" + std::string(key) + "\" has no value");
  // Only the text between the first and the second "=" is the value.
  std::string_view value = line.substr(first + 1);
  // For "built_on=a=b" the value is "a", unlike in the settings, where it would be "a=b".
  value = value.substr(0, value.find('='));
  if (key == "version") {
    appVersion_ = game::ParseApplicationVersion(value);
    AppVersion = *appVersion_;
  } else if (key == "built_on") {
    builtOn_ = std::string(value);
  } else {
    tallowinVersion_ = std::string(value);
  }
}

// Names are compared exactly, so "Prod" is Unknown and not Production. Local and Unknown fall to
// the default level, Trace, while "prod" logs errors only.
void Environment::InferValues() {
  const std::string& name = settings_.EnvName;
  type_ = name == EnvironmentNameProd    ? EnvironmentType::Production
          : name == EnvironmentNameDev   ? EnvironmentType::Dev
          : name == EnvironmentNameLocal ? EnvironmentType::Local
                                         : EnvironmentType::Unknown;
  switch (type_) {
    case EnvironmentType::Dev: minLogLevel_ = Engine::LogLevel::Info; break;
    case EnvironmentType::Staging: minLogLevel_ = Engine::LogLevel::Warn; break;
    case EnvironmentType::Production: minLogLevel_ = Engine::LogLevel::Error; break;
    default: minLogLevel_ = Engine::LogLevel::Trace;
  }
}

// Keeps the bare pointer: the caller owns the environment and has to install another or null
// before destroying it. Both pointers are set together, so the shell and the player model see the
// same object.
void Environment::SetCurrent(Environment* environment) {
  current_ = environment;
  Vevidu::Game::Environment::SetCurrent(environment);
}

void Environment::SetConfiguration(Services::Discovery::GlobalConfiguration configuration) {
  configuration_ = std::move(configuration);
}

bool Environment::IsReviewableBuild() const {
  if (!appVersion_ || !latestVersion_) return true;
  // After: at least the latest and not the same version.
  return game::IsAtleast(*appVersion_, *latestVersion_) && !game::IsExactly(*appVersion_, *latestVersion_);
}

std::string Environment::AssetBasePath() const {
  if (!configuration_) throw std::logic_error("AssetBasePath is read before discovery set the configuration");
  // The configured content host therefore carries no scheme of its own.
  return "https://" + configuration_->cdn_url() + "/Assets";
}

// With the environment "prod" on Android the path ends in "/Assets/prod/android/". The closing
// slash lets callers append a file name directly.
std::string Environment::AssetPath() const { return AssetBasePath() + "/" + settings_.EnvName + "/" + Platform + "/"; }

// Kept in a mutable member, so this const method asks the device only on the first call.
int Environment::AndroidVersion() const {
  if (!androidVersion_) androidVersion_ = Engine::App::ApiLevel();
  return *androidVersion_;
}

const std::string& Environment::SystemLocale() const {
  if (!systemLocale_) systemLocale_ = Common::SystemLocale::GetSystemLocale();
  return *systemLocale_;
}

std::string Environment::AdvertisingId() const {
  return Engine::App::AdvertisingId().value_or(Engine::App::DeviceUniqueId());
}

std::string Environment::DeviceLanguageApproximate(std::string_view isoLanguage) {
  // ISO 639-1 codes of the languages the table knows, with the codes it sends where they differ.
  static const std::map<std::string, std::string, std::less<>> codes = {
      {"af", "AF"}, {"ar", "AR"}, {"eu", "EU"}, {"be", "BY"}, {"bg", "BG"}, {"ca", "CA"}, {"zh", "ZH"}, {"cs", "CS"},
      {"da", "DA"}, {"nl", "NL"}, {"en", "EN"}, {"et", "ET"}, {"fo", "FO"}, {"fi", "FI"}, {"fr", "FR"}, {"de", "DE"},
      {"el", "EL"}, {"he", "IW"}, {"iw", "IW"}, {"hu", "HU"}, {"is", "IS"}, {"id", "IN"}, {"in", "IN"}, {"it", "IT"},
      {"ja", "JA"}, {"ko", "KO"}, {"lv", "LV"}, {"lt", "LT"}, {"no", "NO"}, {"nb", "NO"}, {"pl", "PL"}, {"pt", "PT"},
      {"ro", "RO"}, {"ru", "RU"}, {"sh", "SH"}, {"sk", "SK"}, {"sl", "SL"}, {"es", "ES"}, {"sv", "SV"}, {"th", "TH"},
      {"tr", "TR"}, {"uk", "UK"}, {"vi", "VI"},
  };
  // Lower-cased first, so "DE" and "de" both give "DE". The whole text has to match a key: "pt"
  // gives "PT", but "pt-BR" is not in the table and gives "EN".
  std::string lower(isoLanguage);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  const auto found = codes.find(lower);
  return found == codes.end() ? "EN" : found->second;
}

std::string Environment::DeviceLanguageApproximate() const {
  return DeviceLanguageApproximate(Engine::App::SystemLanguage());
}

// Looked up on every call and not cached, so a value that arrives with a later remote
// configuration takes effect at the next call.
int Environment::SuspendReloadSeconds() {
  const IRemoteConfiguration* remote = ServiceLocator::RemoteConfiguration();
  return remote != nullptr ? remote->GetInt("suspend_reload_seconds", DefaultSuspendReloadSeconds)
                           : DefaultSuspendReloadSeconds;
}

int Environment::RateAppVersion() {
  const IRemoteConfiguration* remote = ServiceLocator::RemoteConfiguration();
  return remote != nullptr ? remote->GetInt("rate_app_version", DefaultAppReviewVersion) : DefaultAppReviewVersion;
}

}  // namespace Vevidu::Game::Shell
