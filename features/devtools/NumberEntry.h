#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Task.h"

namespace Vevidu::Game {

// The developer dialogs' number entry: the full-screen keyboard with the
// number pad and no length limit. Anything that is not a whole number in
// range, the empty entry too, gives none.
class NumberEntry {
 public:
  static std::optional<std::int32_t> WholeNumber(const std::string& text);
  static std::optional<std::int64_t> WholeNumber64(const std::string& text);
  static Engine::Task<std::optional<std::int32_t>> Ask();
  static Engine::Task<std::optional<std::int64_t>> Ask64();
};

}  // namespace Vevidu::Game
