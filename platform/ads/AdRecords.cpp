/*
 * Turns ad formats and error records into short text.
 */
#include "platform/ads/AdRecords.h"

namespace Platform::Ads {

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::Rewarded: return "Rewarded";
    case AdFormat::AppOpen: return "AppOpen";
    case AdFormat::Banner: return "Banner";
    case AdFormat::MRec: return "MRec";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "Unknown";
}

std::string AdErrorInfo::ToString() const { return "code=" + std::to_string(code) + " message=" + message; }

}  // namespace Platform::Ads
