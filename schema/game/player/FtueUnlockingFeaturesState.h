#pragma once

#include <cstdint>

#include "game/player/player_features.pb.h"

namespace game {

// Times the feature's unlocked dialog was marked seen; a missing record or key counts 0.
std::int32_t GetFeatureDialogSeenCount(const FtueUnlockingFeaturesState* state, std::int32_t featureEtid);

// The dialog is offered only while it has never been marked seen.
bool MayOfferFeatureDialog(const FtueUnlockingFeaturesState* state, std::int32_t featureEtid);

// One more marking of the feature's dialog as seen.
void MarkFeatureDialogSeen(FtueUnlockingFeaturesState& state, std::int32_t featureEtid);

// Logs a feature's unlock once: false (with a warning) when it was logged already.
bool LogFeatureUnlocked(FtueUnlockingFeaturesState& state, std::int32_t featureEtid);

}  // namespace game
