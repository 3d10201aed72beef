#pragma once

#include <string>
#include <vector>

namespace Platform::Consent {

// What the player chose in a consent form, as the consent keys store it: a
// bit string per list ("1" at position k: id k + 1 chosen) and the Additional
// Consent string ("2~consented ids~dv.disclosed ids").
struct ConsentChoices {
  std::string purposeConsents;
  std::string purposeLegitimateInterests;
  std::string vendorConsents;
  std::string vendorLegitimateInterests;
  std::string publisherConsent;
  std::string publisherLegitimateInterests;
  std::string publisherCustomPurposesConsents;
  std::string publisherCustomPurposesLegitimateInterests;
  std::string additionalConsent;

  // Ads may be requested only with consent to storing and reading on the device (purpose 1).
  bool AllowsAds() const { return !purposeConsents.empty() && purposeConsents[0] == '1'; }

  // Everything allowed, or everything refused, over this many purposes and
  // vendors and these Additional Consent providers.
  static ConsentChoices AcceptAll(int purposes, int vendors, const std::vector<int>& providers);
  static ConsentChoices RefuseAll(int purposes, int vendors, const std::vector<int>& providers);

  bool operator==(const ConsentChoices& other) const = default;
};

}  // namespace Platform::Consent
