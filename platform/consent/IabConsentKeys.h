#pragma once

#include <string>

#include "platform/consent/ConsentChoices.h"

namespace Engine {
class Prefs;
}

namespace Platform::Consent {

// Who wrote the consent keys, as the consent SDK names itself in them.
struct ConsentPlatformInfo {
  int cmpSdkId = 300;
  int cmpSdkVersion = 2;
  int policyVersion = 4;
  std::string publisherCountryCode = "AA";
};

// The consent keys a consent SDK keeps in the platform's shared preferences
// (version 2 of the transparency and consent keys, and the Additional Consent
// string): written on a form's dismissal, cleared on reset.
class IabConsentKeys {
 public:
  static constexpr const char* CmpSdkId = "IABTCF_CmpSdkID";
  static constexpr const char* CmpSdkVersion = "IABTCF_CmpSdkVersion";
  static constexpr const char* PolicyVersion = "IABTCF_PolicyVersion";
  static constexpr const char* GdprApplies = "IABTCF_gdprApplies";
  static constexpr const char* PublisherCountryCode = "IABTCF_PublisherCC";
  static constexpr const char* PurposeOneTreatment = "IABTCF_PurposeOneTreatment";
  static constexpr const char* UseNonStandardTexts = "IABTCF_UseNonStandardTexts";
  static constexpr const char* TcString = "IABTCF_TCString";
  static constexpr const char* VendorConsents = "IABTCF_VendorConsents";
  static constexpr const char* VendorLegitimateInterests = "IABTCF_VendorLegitimateInterests";
  static constexpr const char* PurposeConsents = "IABTCF_PurposeConsents";
  static constexpr const char* PurposeLegitimateInterests = "IABTCF_PurposeLegitimateInterests";
  static constexpr const char* PublisherConsent = "IABTCF_PublisherConsent";
  static constexpr const char* PublisherLegitimateInterests = "IABTCF_PublisherLegitimateInterests";
  static constexpr const char* PublisherCustomPurposesConsents = "IABTCF_PublisherCustomPurposesConsents";
  static constexpr const char* PublisherCustomPurposesLegitimateInterests =
      "IABTCF_PublisherCustomPurposesLegitimateInterests";
  static constexpr const char* AdditionalConsent = "IABTCF_AddtlConsent";

  static void Write(Engine::Prefs& prefs, const ConsentChoices& choices, bool gdprApplies,
                    const ConsentPlatformInfo& info);
  static void Clear(Engine::Prefs& prefs);
  // The stand-in's own consent string: opaque to readers, but it changes with every choice.
  static std::string TcStringFor(const ConsentChoices& choices, const ConsentPlatformInfo& info);
};

}  // namespace Platform::Consent
