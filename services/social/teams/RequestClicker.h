#pragma once

#include <cstdint>
#include <string>

#include "common/Json.h"

namespace Vevidu::Services::Social {

// One team mate's click on a help request; `Claimed` once the poster took its reward.
class RequestClicker {
 public:
  std::int64_t PlayerId = 0;
  std::int64_t ClickedOn = 0;
  std::string MetaData;
  bool Claimed = false;

  // False, with an error line, for a negative id or time.
  bool BaseParse(const Common::JsonValue& raw);
};

}  // namespace Vevidu::Services::Social
