/*
 * Serves the developer tools' consent test by turning the stored consent keys and the SDK's state
 * into text, and by changing that state on demand. The report and the GDPR override both work on
 * `prefs_`, so an override shows in the next report with no SDK call. The reset and the form go
 * through the SDK's side instead.
 */
#include "features/analytics/ComplianceManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "common/text/BoolText.h"
#include "engine/device/Prefs.h"
#include "features/analytics/IABUtils.h"
#include "platform/consent/ConsentSdk.h"
#include "platform/consent/IabConsentKeys.h"

namespace Vevidu::Game {
namespace {

using Platform::Consent::IabConsentKeys;

// The CMP id that a GDPR override claims: the consent SDK's registered id.
constexpr int OverrideCmpSdkId = 300;
// The additional-consent provider of the Meta audience network.
constexpr int MetaProvider = 89;

// Consent is tested before disclosure, so 89 in both lists reads "Consented"; 89 among the
// disclosed ids alone reads "Disclosed", and in neither list "NotConsented". "Unknown" is kept for
// consent data that could not be had.
std::string MetaStatus(const Engine::Prefs& prefs) {
  const auto additional = IABUtils::GetAdditionalConsentData(prefs);
  if (!additional) return "Unknown";
  const auto has = [](const std::vector<int>& ids) { return std::ranges::find(ids, MetaProvider) != ids.end(); };
  if (has(additional->UserConsentedIds)) return "Consented";
  return has(additional->DisclosedIds) ? "Disclosed" : "NotConsented";
}

}  // namespace

std::string ComplianceManager::DebugGetComplianceDialogString() const {
  const auto data = IABUtils::GetTransparencyAndConsentData(prefs_);
  std::string text;
  text += fmt::format("CMP experiment enabled: {}\n", Common::BoolText(IsExperimentEnabled()));
  text += fmt::format("CMP SDK id: {}\n", IABUtils::GetIABInt(prefs_, IabConsentKeys::CmpSdkId));
  text += fmt::format("CMP SDK version: {}\n", IABUtils::GetIABInt(prefs_, IabConsentKeys::CmpSdkVersion));
  text += fmt::format("Policy version: {}\n", IABUtils::GetIABInt(prefs_, IabConsentKeys::PolicyVersion));
  text += "Consent status: " + ConsentStatusName() + "\n";
  text += "Privacy options: " + PrivacyOptionsRequirementName() + "\n";
  // Asks the SDK itself, not the answer the manager holds since start-up, so the two can differ
  // once the player has changed the choice.
  text += fmt::format("Can request ads: {}\n", Common::BoolText(sdk_.CanRequestAds()));
  text += "Meta consent: " + MetaStatus(prefs_) + "\n";
  text += fmt::format("GDPR applies: {}\n", IABUtils::GetIABInt(prefs_, IabConsentKeys::GdprApplies));
  text +=
      "Publisher country: " + IABUtils::GetIABString(prefs_, IabConsentKeys::PublisherCountryCode).value_or("") + "\n";
  text += fmt::format("Purpose one treatment: {}\n", IABUtils::GetIABInt(prefs_, IabConsentKeys::PurposeOneTreatment));
  text += fmt::format("Non-standard texts: {}\n", IABUtils::GetIABInt(prefs_, IabConsentKeys::UseNonStandardTexts));
  // The sizes of the id lists, not the ids: a stored vendor string "0101" counts as 2.
  text += fmt::format("Vendor consents: {}, legitimate interests: {}\n", data.VendorConsentIDs.size(),
                      data.VendorLegitimateInterestIDs.size());
  text += fmt::format("Purpose consents: {}, legitimate interests: {}\n", data.PurposeConsentIDs.size(),
                      data.PurposeLegitimateInterestIDs.size());
  text += fmt::format("Publisher consents: {}, legitimate interests: {}\n", data.PublisherConsentIDs.size(),
                      data.PublisherLegitimateInterestIDs.size());
  return text;
}

// The CMP id is written for both values of the flag, and the other consent keys keep what they
// held.
void ComplianceManager::DebugOverrideGDPRApplies(bool doesGdprApply) {
  prefs_.SetInt(IabConsentKeys::GdprApplies, doesGdprApply ? 1 : 0);
  prefs_.SetInt(IabConsentKeys::CmpSdkId, OverrideCmpSdkId);
  prefs_.Save();
}

// The manager's own fields stay as they are: `isInitialized_` and the fetched consent value are
// not cleared here.
void ComplianceManager::DebugResetCMP() { sdk_.Reset(); }

// Takes the same path as the settings' privacy entry, so its result is that of
// `OnPrivacySettingsClicked`.
Engine::Task<bool> ComplianceManager::DebugShowCmpForExistingUser() {
  Engine::Task<bool> shown = OnPrivacySettingsClicked();
  co_return co_await shown;
}

}  // namespace Vevidu::Game
