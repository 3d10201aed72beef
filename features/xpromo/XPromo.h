#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Json.h"
#include "common/time/DateTime.h"
#include "game/templates/content.pb.h"

namespace Vevidu::Game {

// One cross-promotion for another app, as the discovery reply lists it. Made
// only by Parse, so it always has a positive id, a start, an end, a dialog
// asset, a link and a splash picture; its grants are resource grants only.
class XPromo {
 public:
  std::int64_t Id = 0;
  // 0 when the text names none.
  std::int64_t ToAppId = 0;
  Common::DateTime StartDate;
  Common::DateTime EndDate;
  std::string DialogAssetPath;
  std::string TitleText;
  std::string HeaderText1;
  std::string HeaderText2;
  std::string RewardPrefix;
  std::string RewardSuffix;
  std::string RewardCTA;
  std::string ButtonText;
  std::string SplashImage;
  std::vector<game::Grant> Grants;
  std::optional<game::RequirementSet> Requirements;
  std::int32_t CooldownSeconds = 0;
  std::string ActionUrl;
  // Empty: everywhere.
  std::vector<std::string> Countries;

  // None, with one error line, when the object is not a valid promotion.
  static std::shared_ptr<XPromo> Parse(const Common::JsonValue& object);

  // Strictly between its start and its end at the game time now.
  bool IsLive() const;
  bool IsLive(const Common::DateTime& now) const { return StartDate < now && now < EndDate; }
  // A country list needs the discovery reply's geo data and an exact match.
  bool IsCountryAllowed() const;

 private:
  static std::shared_ptr<XPromo> ParsePayload(std::shared_ptr<XPromo> xPromo, const Common::JsonValue& payload);
};

}  // namespace Vevidu::Game
