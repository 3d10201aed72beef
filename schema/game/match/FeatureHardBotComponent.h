#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "game/match/tuning_match.pb.h"
#include "schema/game/templates/RequirementCheck.h"

namespace game {

// A whole number drawn uniformly from `min` to `max`, both inclusive: the
// engine's shared generator, not one of the player's seeded streams.
using RandomInclusive = std::function<std::int32_t(std::int32_t min, std::int32_t max)>;

// The offer that applies now: the first whose requirements pass and which,
// for a rewarded-video offer, has a video available; null when none applies.
const HardBotOffer* GetHardBotOffer(const FeatureHardBotComponent& feature, const RequirementCheck& requirements,
                                    bool rewardedVideoAvailable);

// Whether the player can take the offer with that many gems: a gem offer
// needs its price; the others are paid outside the game's currency.
bool CanAffordHardBotOffer(const HardBotOffer& offer, std::int32_t gems);

// Whether the next bot match should be hard: with the feature unlocked, a
// fresh threshold is drawn from the cooldown range on every call, and the
// answer is yes when the games since the last hard-bot match reach it. A
// range whose max is below its min gives its min.
bool ShouldNextBotMatchBeHard(const FeatureHardBotComponent& feature, bool featureUnlocked,
                              std::int32_t gamesSinceHardBotMatch, const RandomInclusive& random);

// One of the hard-bot difficulty templates, picked uniformly; none when the list is empty.
std::optional<std::int32_t> GetNextHardBotEtid(const FeatureHardBotComponent& feature, const RandomInclusive& random);

}  // namespace game
