#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "game/match/tuning_match.pb.h"

namespace Vevidu::Game {

// The hard-bot feature of the current player's content: whether it is
// unlocked, which offer applies now, whether the next bot match should be
// hard and which hard bot match comes next. Main thread only.
class FeatureHardBotManager {
 public:
  // An integer from `min` to `max`, both included.
  using RandomInclusive = std::function<std::int32_t(std::int32_t, std::int32_t)>;

  // `random` defaults to the engine's random range.
  explicit FeatureHardBotManager(RandomInclusive random = {});

  // Keeps the feature's template of the current player's content.
  void Init();
  bool IsFeatureUnlocked() const;
  // The first offer whose requirements pass now and, for a video offer, with
  // a rewarded video available; none without one or before `Init`.
  std::optional<game::HardBotOffer> GetOffer() const;
  bool ShouldNextBotMatchBeHard() const;
  // None when the content lists no hard bot match.
  std::optional<std::int32_t> GetNextHardBotEtid() const;

 private:
  const game::FeatureHardBotComponent* Feature() const;

  RandomInclusive random_;
  std::optional<game::FeatureHardBotComponent> feature_;
};

}  // namespace Vevidu::Game
