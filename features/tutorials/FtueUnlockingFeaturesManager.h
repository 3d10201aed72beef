#pragma once

#include <cstdint>

#include "engine/core/FlowScope.h"
#include "engine/core/Logger.h"
#include "engine/core/Task.h"
#include "game/player/player_features.pb.h"
#include "game/player/tuning_features.pb.h"

namespace Vevidu::Game {

class Player;

// Decides which feature's one-time new-feature dialog the home tab shows
// next, as one link of its prompt chain. It keeps nothing of its own: what
// was seen or logged is the player's, changed only by the two feature
// commands. A dialog counts as seen when it is shown, or when its prompt is
// skipped, so it is never due again.
class FtueUnlockingFeaturesManager {
 public:
  struct Choice {
    std::int32_t featureEtid = 0;
    const game::FeatureUnlockedPrompt* prompt = nullptr;
  };

  // Shows the next due dialog; false while a tutorial script runs, while a
  // dialog is open or queued, or when none is due.
  bool TryShowFeatureUnlockedDialog();
  // The applicable prompt of a feature: true with no prompt for a feature
  // without prompts, false when no prompt's visible list passes or the
  // template has no feature component.
  bool CheckFeaturePromptRequirements(std::int32_t featureEtid, const game::FeatureUnlockedPrompt*& prompt) const;
  Engine::Task<void> MarkFeatureSeen(std::int32_t featureEtid);
  // What closing a feature's dialog leads to: the duel journey's opens the lobby's Events tab.
  static void PopFeatureContext(std::int32_t featureEtid);
  // The current player's state; null when he has none yet (reads as empty).
  static const game::FtueUnlockingFeaturesState* GetState();
  void LogFeatureUnlockedIfRequired(std::int32_t featureEtid);
  // Clears the current player's state outside any command (developer tools).
  static void ResetFeatureUnlocks();

 private:
  Choice NextFeature();
  bool IsDue(std::int32_t featureEtid, const game::FeatureUnlockedPrompt*& prompt) const;

  Engine::Logger& log_ = Engine::Logger::Get("Vevidu.Game.FtueUnlockingFeaturesManager");

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Game
