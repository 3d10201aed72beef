/*
 * Stores a user's consent choices in the preferences under fixed key names, next to the details of
 * who collected them, and deletes the same set again. Write saves the choices as given and also
 * packs several of them into one token through TcStringFor, which joins the fields and encodes
 * them with Base64Url. Nothing is kept between calls: the state lives in the Prefs passed in.
 */
#include "platform/consent/IabConsentKeys.h"

#include <cstddef>
#include <cstdint>

#include "engine/device/Prefs.h"

namespace Platform::Consent {
namespace {

// Emits the input's bits six at a time, high bits first, with no '=' padding. The single byte 'M'
// (77) gives 77 >> 2 = 19, 'T', and leaves two bits for the tail.
std::string Base64Url(const std::string& bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string text;
  std::uint32_t buffer = 0;
  int bits = 0;
  for (unsigned char byte : bytes) {
    // Old bits may fall off the top of the buffer; they were already emitted, as at most four are
    // pending when a byte arrives.
    buffer = (buffer << 8U) | byte;
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      text += kAlphabet[(buffer >> static_cast<unsigned>(bits)) & 0x3FU];
    }
  }
  // Zeros on the right fill up the last character: the two bits left from 'M' give 16, 'Q', so the
  // result is "TQ".
  if (bits > 0) text += kAlphabet[(buffer << static_cast<unsigned>(6 - bits)) & 0x3FU];
  return text;
}

}  // namespace

std::string IabConsentKeys::TcStringFor(const ConsentChoices& choices, const ConsentPlatformInfo& info) {
  const std::string fields[] = {std::to_string(info.cmpSdkId),
                                std::to_string(info.policyVersion),
                                choices.purposeConsents,
                                choices.purposeLegitimateInterests,
                                choices.vendorConsents,
                                choices.vendorLegitimateInterests,
                                choices.publisherConsent,
                                choices.publisherLegitimateInterests,
                                choices.publisherCustomPurposesConsents,
                                choices.publisherCustomPurposesLegitimateInterests};
  std::string joined;
  // The bar keeps neighbouring fields apart: without it "1", "01" and "10", "1" would both join to
  // "101".
  for (const auto& field : fields) joined += field + "|";
  return Base64Url(joined);
}

void IabConsentKeys::Write(Engine::Prefs& prefs, const ConsentChoices& choices, bool gdprApplies,
                           const ConsentPlatformInfo& info) {
  prefs.SetInt(CmpSdkId, info.cmpSdkId);
  prefs.SetInt(CmpSdkVersion, info.cmpSdkVersion);
  prefs.SetInt(PolicyVersion, info.policyVersion);
  prefs.SetInt(GdprApplies, gdprApplies ? 1 : 0);
  prefs.SetString(PublisherCountryCode, info.publisherCountryCode);
  prefs.SetInt(PurposeOneTreatment, 0);
  prefs.SetInt(UseNonStandardTexts, 0);
  prefs.SetString(TcString, TcStringFor(choices, info));
  prefs.SetString(VendorConsents, choices.vendorConsents);
  prefs.SetString(VendorLegitimateInterests, choices.vendorLegitimateInterests);
  prefs.SetString(PurposeConsents, choices.purposeConsents);
  prefs.SetString(PurposeLegitimateInterests, choices.purposeLegitimateInterests);
  prefs.SetString(PublisherConsent, choices.publisherConsent);
  prefs.SetString(PublisherLegitimateInterests, choices.publisherLegitimateInterests);
  prefs.SetString(PublisherCustomPurposesConsents, choices.publisherCustomPurposesConsents);
  prefs.SetString(PublisherCustomPurposesLegitimateInterests, choices.publisherCustomPurposesLegitimateInterests);
  prefs.SetString(AdditionalConsent, choices.additionalConsent);
}

void IabConsentKeys::Clear(Engine::Prefs& prefs) {
  // Has to name each key that Write sets, since one left out would survive the reset.
  for (const char* key :
       {CmpSdkId, CmpSdkVersion, PolicyVersion, GdprApplies, PublisherCountryCode, PurposeOneTreatment,
        UseNonStandardTexts, TcString, VendorConsents, VendorLegitimateInterests, PurposeConsents,
        PurposeLegitimateInterests, PublisherConsent, PublisherLegitimateInterests, PublisherCustomPurposesConsents,
        PublisherCustomPurposesLegitimateInterests, AdditionalConsent}) {
    prefs.DeleteKey(key);
  }
}

}  // namespace Platform::Consent
