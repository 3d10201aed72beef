#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Json.h"
#include "common/time/DateTime.h"
#include "game/templates/content.pb.h"

namespace Vevidu::Game {

enum class MOTDTemplateType { Image = 0, Body = 1, RewardedBody = 2, ImageRewardedBody = 3 };
enum class MOTDActionType { None = 0, Claim = 1, Support = 2, URL = 3 };

// The member names, which analytics carry: "ImageRewardedBody", "URL".
std::string_view MOTDTemplateTypeName(MOTDTemplateType type);
std::string_view MOTDActionTypeName(MOTDActionType type);

// One message of the day, from the server's configuration or a live-ops
// window; made only by Parse, so a message always has an id, a live date, a
// template its layout can show and a reward that can be collected.
class MOTD {
 public:
  std::int64_t Id = 0;
  Common::DateTime LiveDate;
  std::optional<Common::DateTime> ExpiresDate;
  MOTDTemplateType Template = MOTDTemplateType::Body;
  MOTDActionType ActionType = MOTDActionType::None;
  // Resource grants only.
  std::vector<game::Grant> Grants;
  std::string Header;
  std::string Body;
  std::string ActionUrl;
  std::string ImageUrl;
  bool RewardOnOpen = false;
  std::optional<game::RequirementSet> Requirements;
  bool ShowPostedOn = true;
  std::string RewardsLabel;
  bool AlwaysLive = false;
  // Days from LiveDate to the end when there is no end date; below 1 it never ends.
  std::int32_t Duration = 7;
  std::string ActionText;
  bool ShowRewardsSection = true;

  // None, with one error line, when the object is not a valid message. Grant
  // templates are looked up by name in the current player's content.
  static std::optional<MOTD> Parse(const Common::JsonValue& object);

  // Against the game clock and the current player.
  bool IsLive() const;
  bool IsRelevantToPlayer() const;
  bool HasBeenSeen() const;
  bool IsExpired() const;
  bool IsLive(Common::DateTime now) const { return LiveDate < now; }
  bool IsExpired(Common::DateTime now) const;

 private:
  static std::optional<MOTD> ParsePayload(MOTD motd, const Common::JsonValue& payload);
};

}  // namespace Vevidu::Game
