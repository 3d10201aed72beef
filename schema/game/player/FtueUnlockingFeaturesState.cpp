/*
 * Keeps two maps in the player's record, both keyed by feature: how often a dialog was marked
 * seen, and whether the unlock was logged. Queries use a const lookup that adds no key, while
 * marking and logging create the key on first use.
 */
#include "schema/game/player/FtueUnlockingFeaturesState.h"

#include <limits>

#include "engine/core/Logger.h"

namespace game {

std::int32_t GetFeatureDialogSeenCount(const FtueUnlockingFeaturesState* state, std::int32_t featureEtid) {
  if (state == nullptr) return 0;
  const auto found = state->new_dialog_seen_count_by_feature_etid().find(featureEtid);
  return found == state->new_dialog_seen_count_by_feature_etid().end() ? 0 : found->second;
}

bool MayOfferFeatureDialog(const FtueUnlockingFeaturesState* state, std::int32_t featureEtid) {
  return GetFeatureDialogSeenCount(state, featureEtid) < 1;
}

void MarkFeatureDialogSeen(FtueUnlockingFeaturesState& state, std::int32_t featureEtid) {
  auto& count = (*state.mutable_new_dialog_seen_count_by_feature_etid())[featureEtid];
  if (count < std::numeric_limits<std::int32_t>::max()) ++count;
}

bool LogFeatureUnlocked(FtueUnlockingFeaturesState& state, std::int32_t featureEtid) {
  // Indexing inserts false for a new feature, so the first call sets the flag through this
  // reference and returns true.
  auto& logged = (*state.mutable_logged_unlocks_by_feature_etid())[featureEtid];
  if (logged) {
    Engine::Logger::Get("Vevidu.Game.FtueUnlockingFeaturesState")
        .Warn("already logged unlock, probably we queued multiple unlock commands at the same time");
    return false;
  }
  logged = true;
  return true;
}

}  // namespace game
