#pragma once

#include <cstdint>
#include <string>

namespace game {

// The verdict on one full-screen prompt: whether it may show now, with a log
// text that the spawners also put into analytics. LTOId names the
// limited-time offer to present, else 0.
struct AdPromptResult {
  bool ShouldShow = false;
  std::string Reason;
  std::int32_t LTOId = 0;
};

}  // namespace game
