#pragma once

// Test support: the services' turn-based experiment pinned to one arm: a test
// that plays a match of one model pins it, as the seed itself draws the arm
// per player.

#include <filesystem>

#include "tools/localservices/testing/ExperimentArm.h"

namespace Vevidu::Tools::LocalServices {

// `variant` is the arm's "turn_based" value: 0 classic, 1 turn-based.
inline void EnrolInTheTurnBasedExperimentArm(const std::filesystem::path& seedsDirectory, int variant) {
  EnrolInTheExperimentArm(seedsDirectory, "turn_based", variant);
}

inline void EnrolInTheTurnBasedArm(const std::filesystem::path& seedsDirectory) {
  EnrolInTheTurnBasedExperimentArm(seedsDirectory, 1);
}

inline void EnrolInTheClassicArm(const std::filesystem::path& seedsDirectory) {
  EnrolInTheTurnBasedExperimentArm(seedsDirectory, 0);
}

}  // namespace Vevidu::Tools::LocalServices
