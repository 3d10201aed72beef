/*
 * Decides when a bot match should be hard, which hard bot to use and which offer goes with it. The
 * functions keep no state: the caller passes in the game count, the gems, the requirement check
 * and the random source.
 */
#include "schema/game/match/FeatureHardBotComponent.h"

namespace game {

const HardBotOffer* GetHardBotOffer(const FeatureHardBotComponent& feature, const RequirementCheck& requirements,
                                    bool rewardedVideoAvailable) {
  for (const HardBotOffer& offer : feature.offers()) {
    if (!requirements.Passes(offer.requirements())) continue;
    if (offer.offer_type() == HardBotOfferType_Rv && !rewardedVideoAvailable) continue;
    // The pointer refers into `feature`, so it is valid only while that message lives and its
    // offers stay unchanged.
    return &offer;
  }
  return nullptr;
}

bool CanAffordHardBotOffer(const HardBotOffer& offer, std::int32_t gems) {
  return offer.offer_type() != HardBotOfferType_Gems || gems >= offer.gem_price();
}

bool ShouldNextBotMatchBeHard(const FeatureHardBotComponent& feature, bool featureUnlocked,
                              std::int32_t gamesSinceHardBotMatch, const RandomInclusive& random) {
  if (!featureUnlocked) return false;
  const Int32Range& cooldown = feature.hard_bot_match_cooldown();
  // A crossed range such as 8 to 2 uses 8 without a draw, so the generator is not called with its
  // bounds reversed.
  const std::int32_t threshold =
      cooldown.max() < cooldown.min() ? cooldown.min() : random(cooldown.min(), cooldown.max());
  return gamesSinceHardBotMatch >= threshold;
}

std::optional<std::int32_t> GetNextHardBotEtid(const FeatureHardBotComponent& feature, const RandomInclusive& random) {
  if (feature.hard_bot_match_etids().empty()) return std::nullopt;
  // The draw includes its upper bound, hence size minus one: three entries give indexes 0 to 2.
  return feature.hard_bot_match_etids(random(0, feature.hard_bot_match_etids_size() - 1));
}

}  // namespace game
