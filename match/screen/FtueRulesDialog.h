#pragma once

#include "engine/core/Task.h"

namespace Vevidu::Game {

// The rules pages of the first-time-user match, each a placeholder page on the
// standard alert dialog until the tutorials have pages of their own. Each
// answers true when its button closed it, false when the back key or
// anything else did.
class FtueRulesDialog {
 public:
  // The score, combination and major-hand pages one after another; a page
  // closed other than by its button ends them.
  static Engine::Task<bool> DisplayGameRules();
  static Engine::Task<bool> DisplayScoreRules();
  static Engine::Task<bool> DisplayComboRules();
  static Engine::Task<bool> DisplayMajorHandRules();
};

}  // namespace Vevidu::Game
