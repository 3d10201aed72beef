#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/Json.h"

namespace Vevidu::Services::Social {

// One invitation that the service sent on the player's behalf.
struct SentInvitation {
  std::string UniqueId;
  std::int64_t ToPlayer = 0;

  // None, with an error line, without an id or with a negative "ToPlayer";
  // 0 is a valid player.
  static std::optional<SentInvitation> Parse(const Common::JsonValue& raw);
};

}  // namespace Vevidu::Services::Social
