#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/Json.h"

namespace Vevidu::Services::Social {

// An invitation to a match that another player sent and the player has not answered.
struct PendingInvitation {
  std::string UniqueId;
  std::int64_t SentOn = 0;
  // The inviting player; 0 is a valid id here.
  std::int64_t FromPlayer = 0;

  // None, with an error line, when the id is empty or either number is
  // missing or negative.
  static std::optional<PendingInvitation> Parse(const Common::JsonValue& raw);
};

}  // namespace Vevidu::Services::Social
