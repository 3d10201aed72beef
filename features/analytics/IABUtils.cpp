/*
 * Turns consent strings stored in the preferences into lists of ids. Two formats are handled: bit
 * strings, where a character's position is the id, and the Additional Consent string, which lists
 * its ids as numbers. No result is cached, so each call reads the preferences again and reflects
 * their current content.
 */
#include "features/analytics/IABUtils.h"

#include <sstream>
#include <stdexcept>

#include "engine/core/Logger.h"
#include "engine/device/Prefs.h"
#include "platform/consent/IabConsentKeys.h"

namespace Vevidu::Game {
namespace {

using Keys = Platform::Consent::IabConsentKeys;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.IABUtils"); }

// Empty text gives no parts at all, so callers check for it before they use the first part.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream stream(text);
  while (std::getline(stream, part, separator)) parts.push_back(part);
  // "a~" has an empty last part, which getline drops.
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

// stoi stops quietly at the first character it can't use: "12x" gives 12 with used at 2, and the
// length of 3 exposes the rest. Empty or out-of-range text makes stoi itself throw.
int ParseInt(const std::string& text) {
  std::size_t used = 0;
  const int value = std::stoi(text, &used);
  if (used != text.size()) throw std::invalid_argument("not a number: " + text);
  return value;
}

// `from` skips leading pieces that aren't ids, such as the "dv" marker. One bad piece throws and
// abandons the whole list, so "1..2" fails on its empty middle.
std::vector<int> ParseIds(const std::vector<std::string>& pieces, std::size_t from) {
  std::vector<int> ids;
  for (std::size_t i = from; i < pieces.size(); ++i) ids.push_back(ParseInt(pieces[i]));
  return ids;
}

}  // namespace

std::optional<std::string> IABUtils::GetIABString(const Engine::Prefs& prefs, const std::string& key) {
  if (!prefs.HasKey(key)) return std::nullopt;
  return prefs.GetString(key);
}

// A stored -1 can't be told apart from a missing key.
int IABUtils::GetIABInt(const Engine::Prefs& prefs, const std::string& key) {
  return prefs.HasKey(key) ? prefs.GetInt(key, -1) : -1;
}

// "01101" gives 2, 3 and 5; the ids come out ascending and without repeats.
std::vector<int> IABUtils::GetTCStringIDs(const std::optional<std::string>& bits) {
  std::vector<int> ids;
  if (!bits) return ids;
  for (std::size_t k = 0; k < bits->size(); ++k)
    if ((*bits)[k] == '1') ids.push_back(static_cast<int>(k) + 1);
  return ids;
}

IABUtils::TransparencyAndConsentData IABUtils::GetTransparencyAndConsentData(const Engine::Prefs& prefs) {
  const auto read = [&prefs](const char* key) { return GetTCStringIDs(GetIABString(prefs, key)); };
  // The values fill the struct by position. All eight fields have the same type, so a changed
  // order here or in the struct would still compile and mix up the lists.
  return {read(Keys::VendorConsents),
          read(Keys::VendorLegitimateInterests),
          read(Keys::PurposeConsents),
          read(Keys::PurposeLegitimateInterests),
          read(Keys::PublisherConsent),
          read(Keys::PublisherLegitimateInterests),
          read(Keys::PublisherCustomPurposesConsents),
          read(Keys::PublisherCustomPurposesLegitimateInterests)};
}

std::optional<IABUtils::AdditionalConsentData> IABUtils::GetAdditionalConsentData(const Engine::Prefs& prefs) {
  return ParseAdditionalConsentString(GetIABString(prefs, Keys::AdditionalConsent));
}

std::optional<IABUtils::AdditionalConsentData> IABUtils::ParseAdditionalConsentString(
    const std::optional<std::string>& ac) {
  if (!ac || ac->empty()) return std::nullopt;
  try {
    // "2~7.12~dv.9" splits into "2", "7.12" and "dv.9", giving version 2, consented ids 7 and 12,
    // and disclosed id 9.
    const std::vector<std::string> parts = Split(*ac, '~');
    AdditionalConsentData data;
    data.Version = ParseInt(parts.at(0));
    // "2" and "2~" are valid and give the version with empty lists.
    if (parts.size() < 2 || parts[1].empty()) return data;
    data.UserConsentedIds = ParseIds(Split(parts[1], '.'), 0);
    if (parts.size() < 3 || parts[2].empty()) return data;
    // Must come before the split: "dv." would yield an empty piece, ParseInt would throw on it,
    // and the consented ids already read would be lost with the result.
    if (parts[2] == "dv.") {
      Log().Warn("AC string Disclosed IDs has 'dv.' but no ids after: " + *ac);
      return data;
    }
    const std::vector<std::string> disclosed = Split(parts[2], '.');
    // Without the marker the disclosed list stays empty, but the version and the consented ids are
    // still returned.
    if (disclosed.front() == "dv")
      data.DisclosedIds = ParseIds(disclosed, 1);
    else
      Log().Error("AC string Disclosed IDs format is incorrect: " + *ac);
    return data;
  } catch (const std::exception& fault) {
    Log().Error("caught exception parsing ac string: " + *ac + " - " + fault.what());
    return std::nullopt;
  }
}

}  // namespace Vevidu::Game
