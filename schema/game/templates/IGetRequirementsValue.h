#pragma once

#include <cstdint>

#include "common/time/DateTime.h"
#include "game/templates/content_requirements.pb.h"

namespace Vevidu::Game {

// Measures the value of one requirement at a date-time (the player record,
// or a caller's dictionary). An implementer first offers the requirement to
// the requirement manager's generic answer, which covers the combining types.
class IGetRequirementsValue {
 public:
  virtual ~IGetRequirementsValue() = default;
  virtual std::int32_t GetCurrentRequirementsValue(const game::Requirement& requirement,
                                                   const Common::DateTime& currentTime) = 0;
};

}  // namespace Vevidu::Game
