// The resource model of the player: wallet values, expiring units, bounds,
// initial values and the one path of every change.
#include "player/Player.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/time/DateTimeExtensions.h"
#include "content/grants/ICollectionLevelManager.h"
#include "engine/core/Logger.h"
#include "player/ports/IAnalyticsManager.h"
#include "player/ports/IStats.h"
#include "player/rules/GrantManager.h"
#include "player/rules/LevelManager.h"
#include "schema/game/events/ModelEvents.h"
#include "schema/game/templates/InitialValue.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/RequirementCheck.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.Player"); }

// Sums and differences are formed in 64 bits and brought back here, so they stop at the limit
// instead of overflowing: 2147483647 plus 1 stays 2147483647.
std::int32_t Saturate(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

bool HasTag(const game::EntityTemplate& et, game::EntityTag tag) {
  return std::find(et.tags().begin(), et.tags().end(), tag) != et.tags().end();
}

// Only the wallet holds plain values; anything else is logged and holds nothing.
bool IsInWallet(const game::ResourceComponent& rsc) {
  if (rsc.storage() == game::WalletStorageLocation) return true;
  // The stored enum can hold a number that has no name in the schema; that number is then logged
  // as digits.
  const std::string name = game::ResourceStoragelocation_IsValid(rsc.storage())
                               ? game::ResourceStoragelocation_Name(rsc.storage())
                               : std::to_string(static_cast<int>(rsc.storage()));
  Log().Error("Unsupported resource location " + name);
  return false;
}

// Does nothing when no analytics service is registered, so callers need no check of their own.
// isExpiring tells whether newVal counts expiring units or is the plain wallet value.
void LogResourceChanged(std::int32_t etid, std::int32_t newVal, std::int32_t delta, const GrantContext& grantContext,
                        bool isExpiring) {
  if (auto* analytics = ServiceLocator::Analytics()) {
    analytics->LogResourceChanged(etid, newVal, delta, grantContext, isExpiring);
  }
}

}  // namespace

// The returned pointer refers into the template, so it is valid only as long as the template is. A
// miss is logged on each call; callers therefore test for a null template first and then rely on
// this for the message.
const game::ResourceComponent* Player::ResourceOf(const game::EntityTemplate& et) const {
  if (et.components().has_resource()) return &et.components().resource();
  Log().Error(std::to_string(et.entity_template_id()) + " wasn't a resource");
  return nullptr;
}

std::int32_t Player::GetResourceValue(std::int32_t etid, Common::DateTime currTime, bool includeExpiring) {
  return GetResourceValue(GetEntityTemplateById(etid), currTime, includeExpiring);
}

// Reads without storing. With 10 in the wallet and 3 live expiring units the result is 13, or 10
// when includeExpiring is false. A null template, one without a resource component or one stored
// outside the wallet gives 0.
std::int32_t Player::GetResourceValue(const game::EntityTemplate* et, Common::DateTime currTime, bool includeExpiring) {
  if (et == nullptr) return 0;
  const game::ResourceComponent* rsc = ResourceOf(*et);
  if (rsc == nullptr || !IsInWallet(*rsc)) return 0;
  const auto entry = record_.wallet().find(et->entity_template_id());
  // A value never set follows the player's state until it is stored.
  const std::int32_t plain = entry != record_.wallet().end() ? entry->second : GetInitialResourceValue(*rsc);
  if (!includeExpiring) return plain;
  return Saturate(std::int64_t{plain} + GetExpiringResourceValue(et, currTime));
}

std::int32_t Player::GetCash(Common::DateTime currTime) {
  return GetResourceValue(KnownETs::PremiumCurrency, currTime, true);
}

std::int32_t Player::GetCoins() { return GetCash(GameTime::Now()); }

std::int32_t Player::GetCoins(Common::DateTime currTime) { return GetCash(currTime); }

std::int32_t Player::GetExpiringResourceValue(const game::EntityTemplate* et, Common::DateTime currTime,
                                              Common::DateTime& firstExpiration, Common::DateTime& lastExpiration) {
  // Set before the first return, so a caller gets currTime in both moments when there is no
  // template, no resource or no entry.
  firstExpiration = currTime;
  lastExpiration = currTime;
  if (et == nullptr || ResourceOf(*et) == nullptr) return 0;
  const auto entry = record_.expiring_wallet().find(et->entity_template_id());
  if (entry == record_.expiring_wallet().end()) return 0;
  // Units that have lapsed by currTime are left out of the count but stay in the record; reading
  // removes nothing.
  const game::LiveExpiringUnits live = game::GetLiveExpiringUnits(&entry->second, currTime);
  firstExpiration = live.First;
  lastExpiration = live.Last;
  return live.Count;
}

std::int32_t Player::GetExpiringResourceValue(std::int32_t etid, Common::DateTime currTime,
                                              Common::DateTime& firstExpiration, Common::DateTime& lastExpiration) {
  return GetExpiringResourceValue(GetEntityTemplateById(etid), currTime, firstExpiration, lastExpiration);
}

std::int32_t Player::GetExpiringResourceValue(const game::EntityTemplate* et, Common::DateTime currTime) {
  Common::DateTime first;
  Common::DateTime last;
  return GetExpiringResourceValue(et, currTime, first, last);
}

std::int32_t Player::GetExpiringResourceValue(std::int32_t etid, Common::DateTime currTime) {
  return GetExpiringResourceValue(GetEntityTemplateById(etid), currTime);
}

std::int32_t Player::GetExpiringResourceValue(std::int32_t etid) {
  return GetExpiringResourceValue(etid, GameTime::Now());
}

std::int32_t Player::GetResourceMaxValue(std::int32_t etid) { return GetResourceMaxValue(GetEntityTemplateById(etid)); }

std::int32_t Player::GetResourceMaxValue(const game::EntityTemplate* et) {
  if (et == nullptr) return 0;
  const game::ResourceComponent* rsc = ResourceOf(*et);
  return rsc != nullptr ? rsc->max_value() : 0;
}

std::int32_t Player::GetRegeneratingResourceMaxValue(std::int32_t etid) {
  return GetRegeneratingResourceMaxValue(GetEntityTemplateById(etid));
}

std::int32_t Player::GetRegeneratingResourceMaxValue(const game::EntityTemplate* et) {
  if (et == nullptr) return 0;
  const game::ResourceComponent* rsc = ResourceOf(*et);
  if (rsc == nullptr) return 0;
  // A regeneration maximum below 1 counts as not set, and the upper bound takes its place. With a
  // maximum of 5 and a bound of 10, the resource counts as full at 5.
  return rsc->regenerate_resource_max_amount() >= 1 ? rsc->regenerate_resource_max_amount() : rsc->max_value();
}

std::int32_t Player::GrantResource(std::int32_t etid, std::int32_t amount, Common::DateTime currTime,
                                   const GrantContext& grantContext) {
  return GrantResource(GetEntityTemplateById(etid), amount, currTime, grantContext);
}

// Changes a resource by a signed amount and returns the new total, live expiring units included.
// Take a wallet of 10, three live units and an amount of -5: the charge is 5, the units cover 3,
// and the plain value becomes 10 - 5 + 3 = 8. No units remain, so the result is 8. A charge larger
// than the total is not refused; the lower bound in SetResourceValue stops it.
std::int32_t Player::GrantResource(const game::EntityTemplate* et, std::int32_t amount, Common::DateTime currTime,
                                   const GrantContext& grantContext) {
  if (et == nullptr) return 0;
  const std::int32_t etid = et->entity_template_id();
  Log().Info("Granting " + std::to_string(etid) + " x" + std::to_string(amount));
  if (ResourceOf(*et) == nullptr) return 0;

  // A charge takes the soonest-expiring units first; a credit goes to the plain value.
  const std::int32_t charge = amount < 0 ? Saturate(-std::int64_t{amount}) : 0;
  // Called for credits too, with a charge of 0, because it also removes lapsed units, including
  // those of other resources.
  const game::ExpiringDebit debit =
      game::DebitExpiringResource(*record_.mutable_expiring_wallet(), etid, charge, currTime);
  // Lapsed units are reported before the change itself, so analytics receives the loss first.
  LogExpiredUnits(debit.Expired);
  const std::int32_t spent = debit.FromExpiring;
  // Looked up again after the debit, so that the count no longer includes the units just spent.
  const auto entry = record_.expiring_wallet().find(etid);
  const std::int32_t remaining =
      entry != record_.expiring_wallet().end() ? game::GetLiveExpiringUnits(&entry->second, currTime).Count : 0;
  // Sent even when no unit was spent; a grant of a wallet resource thus yields one expiring and
  // one plain report, besides those for lapsed units.
  LogResourceChanged(etid, remaining, -spent, grantContext, true);

  const std::int32_t plain = GetResourceValue(et, currTime, false);
  // Adding back what the units covered leaves only the rest of the charge for the plain value. The
  // sum stays in 64 bits until it has been clamped to the bounds.
  const std::int32_t stored = SetResourceValue(*et, std::int64_t{plain} + amount + spent, currTime, grantContext);
  return Saturate(std::int64_t{stored} + remaining);
}

// Clamps the new plain value, runs what depends on the change, then stores it. The collection
// manager, the level manager, the level rewards and the model event all come before the wallet is
// written, so a callback that reads this resource still gets the old value. Moving the write up
// would change what they see, and would also make a later read of the old value wrong.
std::int32_t Player::SetResourceValue(const game::EntityTemplate& et, std::int64_t newVal, Common::DateTime currTime,
                                      const GrantContext& grantContext) {
  const game::ResourceComponent* rsc = ResourceOf(et);
  if (rsc == nullptr) return 0;
  const std::int32_t etid = et.entity_template_id();
  // The lower bound wins when the upper one lies below it.
  const std::int32_t value = static_cast<std::int32_t>(
      std::max<std::int64_t>(std::min<std::int64_t>(newVal, rsc->max_value()), rsc->min_value()));
  // For a resource never stored this is its initial value, so the delta counts from there: an
  // initial 10 and a credit of 5 give 15 with a delta of 5.
  const std::int32_t old = GetResourceValue(&et, currTime, false);
  // Told of each change that gets this far, even when clamping leaves the value as it was.
  if (auto* collection = ServiceLocator::CollectionLevelManager())
    collection->OnResourceChanged(*this, etid, old, value);

  const std::int32_t delta = Saturate(std::int64_t{value} - old);
  // Judged after clamping: a credit at the upper bound has a delta of 0, so it neither stamps a
  // collectible nor reaches the level manager.
  if (delta > 0) {
    if (HasTag(et, game::Collectible)) {
      (*record_.mutable_collectible_timestamps())[etid] =
          static_cast<std::int32_t>(Common::DateTimeExtensions::ToUnixTime(currTime));
    }
    if (auto* levels = ServiceLocator::LevelManager()) levels->OnResourceAdded(*this, etid, delta, currTime);
    if (etid == KnownETs::ResourceCollectionLevel) OnCollectionLevelsReached(old, value, currTime, grantContext);
  }
  // Spending from full starts the refill clock; spending below full leaves a running clock alone.
  if (delta < 0 && HasTag(et, game::RegeneratingResource) && old >= GetRegeneratingResourceMaxValue(&et)) {
    (*record_.mutable_regenerating_resource_state())[etid] =
        game::ToTimestamp(currTime.AddSeconds(rsc->regenerate_resource_seconds()));
  }
  // Carries the clamped delta, not the amount asked for: 950 plus 100 under a bound of 1000 raises
  // 50, and a credit at the bound raises 0.
  game::RaiseResourceChangedModelEvent(*this, std::to_string(etid), delta);

  if (!IsInWallet(*rsc)) return 0;
  (*record_.mutable_wallet())[etid] = value;
  LogResourceChanged(etid, value, delta, grantContext, false);
  return value;
}

// Walks through the levels above the old one up to and including the new one, so a jump from 3 to
// 7 handles 4, 5, 6 and 7. A level with an unlock is marked uncollected; a level without one is
// still counted in the stats.
void Player::OnCollectionLevelsReached(std::int32_t oldLevel, std::int32_t newLevel, Common::DateTime currTime,
                                       const GrantContext& grantContext) {
  ICollectionLevelManager* collection = ServiceLocator::CollectionLevelManager();
  // The 64-bit counter lets the loop end even when newLevel is the largest 32-bit value.
  for (std::int64_t level = std::int64_t{oldLevel} + 1; level <= newLevel; ++level) {
    const auto levelKey = static_cast<std::int32_t>(level);
    std::string reward = "none";
    if (collection != nullptr) {
      const auto& unlocks = collection->CollectionLevelUnlocksByLevel();
      const auto found = unlocks.find(levelKey);
      if (found != unlocks.end()) {
        // A copy, because the grant below can change resources and so call back into the
        // collection manager while the unlock is still in use.
        const game::CollectionLevelReward unlock = found->second;
        // Without a tile set, the reward is only named for the stats and left to be collected
        // later. A tile set is granted here at once.
        if (unlock.tile_set_unlock_etid() < 1) {
          reward = unlock.chest_type().empty() ? "xp" : "chest_" + unlock.chest_type();
        } else {
          GrantManager* grants = GrantManager::Installed();
          // The exception passes out through SetResourceValue before its wallet write, so the new
          // level is not stored.
          if (grants == nullptr) throw std::logic_error("No grant manager to unlock a tile set");
          grants->ProcessGrant(unlock.grant(), *this, currTime, nullptr, grantContext);
          reward = "tiles";
        }
        (*record_.mutable_collection_level_thresholds_uncollected())[levelKey] = true;
      }
    }
    if (auto* stats = ServiceLocator::Stats()) {
      stats->Count(StatsAction::collection_level_increase,
                   {{StatsProp::collection_level, levelKey}, {StatsProp::reward, reward}});
    }
  }
}

std::int32_t Player::GrantExpiringResource(std::int32_t etid, std::int32_t amount, Common::DateTime commandTime,
                                           std::int32_t expirationSeconds, const GrantContext& grantContext) {
  return GrantExpiringResource(GetEntityTemplateById(etid), amount, commandTime, expirationSeconds, grantContext);
}

// Adds units that lapse after expirationSeconds, counted from commandTime. The plain value and its
// bounds play no part, so a resource with an upper bound of 0 can still hold them. The result is
// the number of expiring units, not the total with the wallet.
std::int32_t Player::GrantExpiringResource(const game::EntityTemplate* et, std::int32_t amount,
                                           Common::DateTime commandTime, std::int32_t expirationSeconds,
                                           const GrantContext& grantContext) {
  if (et == nullptr) return 0;
  const std::int32_t etid = et->entity_template_id();
  Log().Info("Granting expiring resource" + std::to_string(etid) + " x" + std::to_string(amount));
  if (ResourceOf(*et) == nullptr) return 0;
  auto& wallet = *record_.mutable_expiring_wallet();
  // Indexing creates the entry when there is none yet, so the id is set here for new and existing
  // entries alike.
  wallet[etid].set_entity_template_id(etid);
  LogExpiredUnits(game::GrantExpiringResource(wallet, etid, amount, expirationSeconds, commandTime));
  const std::int32_t units = wallet[etid].expirations_size();
  LogResourceChanged(etid, units, amount, grantContext, true);
  game::RaiseResourceChangedModelEvent(*this, std::to_string(etid), amount);
  return units;
}

// The lost count is turned into a negative delta: two units lapsed out of three are reported as a
// new value of 1 and a delta of -2. The context is fixed, since no grant caused the loss.
void Player::LogExpiredUnits(const std::vector<game::ExpiredUnits>& expired) {
  for (const game::ExpiredUnits& lapsed : expired) {
    LogResourceChanged(lapsed.EntityTemplateId, lapsed.Remaining, -lapsed.Lost,
                       GrantContext(GrantContextType::ExpiredResource), true);
  }
}

// Requirements are checked against this player at GameTime::Now(), not at a currTime passed to the
// caller, so the result can change from one call to the next until a value is stored.
std::int32_t Player::GetInitialResourceValue(const game::ResourceComponent& rsc) {
  return game::GetInitialValue(rsc.initial_values(), game::RequirementCheck::For(*this, GameTime::Now()));
}

void Player::AssertAllResourceInitialValues() {
  for (const game::EntityTemplate* et : GetEntityTemplatesByTag(game::ResourceWithIV, false)) {
    AssertResourceInitialValue(et);
  }
}

// Writes the wallet directly instead of going through SetResourceValue, so no event, analytics
// report or level hook results. A stored value is kept, which makes repeated runs harmless to it.
void Player::AssertResourceInitialValue(const game::EntityTemplate* et) {
  if (et == nullptr) {
    Log().Error("ET was null - could not assert IV");
    return;
  }
  if (!et->components().has_resource()) {
    Log().Error(std::to_string(et->entity_template_id()) + " wasn't a resource - could not assert IV");
    return;
  }
  const game::ResourceComponent& rsc = et->components().resource();
  if (!IsInWallet(rsc) || record_.wallet().contains(et->entity_template_id())) return;
  (*record_.mutable_wallet())[et->entity_template_id()] = GetInitialResourceValue(rsc);
}

}  // namespace Vevidu::Game
