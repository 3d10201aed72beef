/*
 * Test double for the reward celebration: Display appends its arguments to a list, in call order
 * with repeats kept, and finishes without waiting for anything, so a test can compare the entries
 * by value afterwards.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Task.h"
#include "match/screen/IRewardCelebration.h"

namespace Vevidu::Game {

// Notes each celebration asked for and closes it at once.
class RecordingCelebration : public IRewardCelebration {
 public:
  struct Shown {
    std::int32_t etid;
    std::int32_t amount;
    bool system;
    bool operator==(const Shown&) const = default;
  };

  Engine::Task<void> Display(std::int32_t resourceEtid, std::int32_t resourceAmt, bool isSystemDialog) override {
    shown.push_back({resourceEtid, resourceAmt, isSystemDialog});
    co_return;
  }

  std::vector<Shown> shown;
};

// The installed celebration while it lives.
class InstalledRecordingCelebration : public RecordingCelebration {
 public:
  InstalledRecordingCelebration() { IRewardCelebration::Install(this); }
  // Sets the slot to null and does not bring back an earlier celebration, so lifetimes of two such
  // objects must not overlap.
  ~InstalledRecordingCelebration() override { IRewardCelebration::Install(nullptr); }
  InstalledRecordingCelebration(const InstalledRecordingCelebration&) = delete;
  InstalledRecordingCelebration& operator=(const InstalledRecordingCelebration&) = delete;
};

}  // namespace Vevidu::Game
