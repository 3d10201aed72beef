// The player's rules beside the resource model: discounts on resources, tile
// parts, coins on word letters and the costs of keeping a streak.
#include "player/Player.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "content/EntityTemplateManager.h"
#include "engine/core/Logger.h"
#include "player/ports/IStats.h"
#include "schema/game/match/KeepStreakTuning.h"
#include "schema/game/minigames/WordLevelPersistentState.h"
#include "schema/game/player/DiscountedResource.h"
#include "schema/game/progression/CosmeticsState.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/RequirementCheck.h"

namespace Vevidu::Game {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.Player"); }

// Without a stats service the event is dropped, and the player's own change stands regardless.
void Count(StatsAction action, const StatsProperties& properties) {
  if (auto* stats = ServiceLocator::Stats()) stats->Count(action, properties);
}

}  // namespace

// An unknown id becomes a null template, which the overload below ignores.
void Player::GrantResourceDiscount(std::int32_t etid, std::int32_t percentage, Common::DateTime commandTime,
                                   std::int32_t expirationSeconds, const GrantContext* grantContext) {
  GrantResourceDiscount(GetEntityTemplateById(etid), percentage, commandTime, expirationSeconds, grantContext);
}

void Player::GrantResourceDiscount(const game::EntityTemplate* et, std::int32_t percentage,
                                   Common::DateTime commandTime, std::int32_t expirationSeconds,
                                   const GrantContext* grantContext) {
  // No template, or a duration of zero or less, ends the grant without any change to the record.
  if (et == nullptr || expirationSeconds <= 0) return;
  const std::int32_t etid = et->entity_template_id();
  Log().Info("Granting expiring resource" + std::to_string(etid) + " x" + std::to_string(percentage));
  // Only templates that count as a resource can carry a discount, so others leave before the
  // record is touched.
  if (ResourceOf(*et) == nullptr) return;
  // Lapsed discounts are judged by the live game clock, the new one starts from the command's time.
  game::GrantResourceDiscount(*record_.mutable_discounted_resources(), etid, percentage, expirationSeconds, commandTime,
                              GameTime::Now());
  // Without a context the discount is still granted and only the event is left out. The context's
  // own properties go in first, so the keys set below win where names coincide.
  if (grantContext != nullptr) {
    StatsProperties properties = grantContext->GetAdditionalStatsProperties();
    properties[StatsProp::source] = grantContext->GetStatString();
    properties[StatsProp::entity_template_name] =
        templates_ != nullptr ? templates_->GetEntityTemplateName(et) : std::string("INDEX_UNSET");
    properties[StatsProp::discount_percentage] = percentage;
    properties[StatsProp::duration_seconds] = expirationSeconds;
    Count(StatsAction::discount_granted, properties);
  }
}

// The result is never negative, so a caller can treat 0 as full price without a further check.
std::int32_t Player::GetResourceDiscount(std::int32_t resourceEtid) const {
  // A percentage of 0 or less never wins over no discount.
  return std::max(0, game::GetResourceDiscount(record_.discounted_resources(), resourceEtid, GameTime::Now()));
}

// Returns copies, so the list stays valid when the record's discounts change later.
std::vector<game::DiscountedResource> Player::GetResourceDiscounts(std::int32_t etid) const {
  std::vector<game::DiscountedResource> running;
  for (const game::DiscountedResource* discount :
       game::GetResourceDiscounts(record_.discounted_resources(), etid, GameTime::Now())) {
    running.push_back(*discount);
  }
  return running;
}

// Adds the parts first and raises the collection level only if that step reports the tile as
// owned. The event goes out in either case.
void Player::GrantTilePart(std::int32_t tileEtid, std::int32_t numParts, std::int32_t firstCollectionIncrease,
                           Common::DateTime currTime, const GrantContext& grantContext) {
  const game::EntityTemplate* tile = GetEntityTemplateById(tileEtid);
  if (tile == nullptr || !tile->components().has_tile_style()) {
    // Parts of something that is no tile style cannot complete anything: none are kept.
    Log().Error(std::to_string(tileEtid) + " was not a tile style - no tile parts granted");
    return;
  }
  // The number of parts a tile needs comes from its tile style component, which is why templates
  // without one were turned away above.
  const bool owned = game::AddTileParts(*record_.mutable_cosmetics_state(), tileEtid, numParts,
                                        tile->components().tile_style().num_tile_parts());
  if (owned) {
    // The collection level has its own UnlockTile context, so its source is the unlocked tile and
    // not whatever granted the parts.
    GrantResource(KnownETs::ResourceCollectionLevel, firstCollectionIncrease, currTime,
                  GrantContext(GrantContextType::UnlockTile));
  }
  StatsProperties properties = grantContext.GetAdditionalStatsProperties();
  properties[StatsProp::entity_template_name] =
      templates_ != nullptr ? templates_->GetEntityTemplateName(tile) : std::string("INDEX_UNSET");
  properties[StatsProp::num_tile_parts] = numParts;
  // Sent as 1 or 0, so the event shows whether this grant ended with the tile owned.
  properties[StatsProp::tile_owned] = owned ? 1 : 0;
  properties[StatsProp::source] = grantContext.GetStatString();
  Count(StatsAction::econ_resource_earned, properties);
}

void Player::RedeemCoin(const game::CoinLetter& letter, Common::DateTime commandTime) {
  // A coin type with an error throws before the grant, so the player's resources are unchanged
  // when this fails.
  if (const auto error = game::GetCoinRedeemError(letter.coin_type())) throw std::runtime_error(*error);
  // One letter is worth one unit of premium currency, granted at the command's time and not at the
  // live clock's.
  GrantResource(KnownETs::PremiumCurrency, 1, commandTime, GrantContext(GrantContextType::RedeemCoin));
}

std::int32_t Player::GetKeepWinStreakCoinCost(std::int32_t streak, std::string& state) {
  // The caller may reuse its string, so text from an earlier call is removed before the cost
  // helper receives it.
  state.clear();
  // The tuning can depend on requirements, and the check passed in judges them for this player at
  // the live game time.
  return game::GetKeepWinStreakCoinCost(Tuning(), streak, game::RequirementCheck::For(*this, GameTime::Now()), state);
}

// The daily streak takes its tuning from the daily challenge template, not from Tuning() as the
// win streak does. If the template or its component is missing, the problem is logged and the cost
// is 0, so play can go on.
std::int32_t Player::GetKeepDailyStreakCoinCost(std::int32_t streak) {
  const game::EntityTemplate* et = GetEntityTemplateById(KnownETs::FeatureDailyChallenge);
  if (et == nullptr || !et->components().has_daily_challenge()) {
    Log().Error("No daily challenge tuning (template " + std::to_string(KnownETs::FeatureDailyChallenge) +
                ") - the daily streak costs nothing");
    return 0;
  }
  return game::GetKeepStreakCoinCost(et->components().daily_challenge().daily_streak_tuning(), streak);
}

}  // namespace Vevidu::Game
