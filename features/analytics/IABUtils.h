#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Prefs;
}

namespace Vevidu::Game {

// Reads the consent keys that the consent SDK keeps in the platform's shared
// preferences: the transparency-and-consent bit strings and the Additional
// Consent string. Missing keys read as none, -1 or empty lists.
class IABUtils {
 public:
  struct TransparencyAndConsentData {
    std::vector<int> VendorConsentIDs;
    std::vector<int> VendorLegitimateInterestIDs;
    std::vector<int> PurposeConsentIDs;
    std::vector<int> PurposeLegitimateInterestIDs;
    std::vector<int> PublisherConsentIDs;
    std::vector<int> PublisherLegitimateInterestIDs;
    std::vector<int> PublisherCustomPurposesConsentIDs;
    std::vector<int> PublisherCustomPurposesLegitimateInterestIDs;
  };
  struct AdditionalConsentData {
    int Version = 0;
    std::vector<int> UserConsentedIds;
    std::vector<int> DisclosedIds;
  };

  static std::optional<std::string> GetIABString(const Engine::Prefs& prefs, const std::string& key);
  static int GetIABInt(const Engine::Prefs& prefs, const std::string& key);
  // "1" at zero-based position k gives the id k + 1; other characters are skipped.
  static std::vector<int> GetTCStringIDs(const std::optional<std::string>& bits);
  static TransparencyAndConsentData GetTransparencyAndConsentData(const Engine::Prefs& prefs);
  static std::optional<AdditionalConsentData> GetAdditionalConsentData(const Engine::Prefs& prefs);
  // "version~consented ids~dv.disclosed ids", ids separated by "."; none when empty or unreadable.
  static std::optional<AdditionalConsentData> ParseAdditionalConsentString(const std::optional<std::string>& ac);
};

}  // namespace Vevidu::Game
