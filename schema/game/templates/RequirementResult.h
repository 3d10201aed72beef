#pragma once

#include "game/templates/content_requirements.pb.h"

namespace Vevidu::Game {

// The outcome of a requirement check: successful, or the first requirement
// that failed (shared content, not owned).
struct RequirementResult {
  bool Successful = true;
  const game::Requirement* FirstFailedRequirement = nullptr;

  static RequirementResult Success() { return {}; }
  static RequirementResult Failure(const game::Requirement* failed) { return {false, failed}; }

  explicit operator bool() const { return Successful; }
};

}  // namespace Vevidu::Game
