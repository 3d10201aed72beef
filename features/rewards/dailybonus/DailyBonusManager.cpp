/*
 * Turns a template id into the objects that know its rules, and passes each question or change on
 * to them. Operations that take an id start with Lookup, which gathers the template, policy,
 * implementation and state for that one call. A missing state isn't an error: the yes-or-no
 * queries count it as due, DoUpdate creates it, and a claim is refused. DoUpdate therefore has to
 * run before a claim can pay.
 */
#include "features/rewards/dailybonus/DailyBonusManager.h"

#include <string>
#include <variant>

#include "engine/core/Logger.h"
#include "features/rewards/dailybonus/DailyBonusClaimPolicies.h"
#include "features/rewards/dailybonus/RandomCardsDailyBonus.h"
#include "features/rewards/dailybonus/RvLadderDailyBonus.h"
#include "player/Player.h"
#include "schema/game/progression/DailyBonusSystemComponent.h"
#include "schema/game/templates/RequirementCheck.h"

namespace Vevidu::Game {

using Common::DateTime;
using Common::TimeSpan;

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.DailyBonusManager"); }

}  // namespace

// Everything one operation needs, built anew for each call. The policy and implementation are
// owned here, while the template, component and state are borrowed from the content and the
// player's record, so a Bound must not be kept. Policy and Implementation are null when the
// content sets none, State when the player has none.
struct DailyBonusManager::Bound {
  const game::EntityTemplate* Template;
  const game::DailyBonusSystemComponent* Component;
  std::unique_ptr<IDailyBonusClaimPolicy> Policy;
  std::unique_ptr<IDailyBonusImplementation> Implementation;
  game::DailyBonusState* State;
};

DailyBonusManager& DailyBonusManager::Of(Player& player) {
  // The player holds the manager through its port interface, so the cast also yields null when
  // nothing is bound or when another implementation is; in both cases a new manager takes its
  // place.
  if (auto* bound = dynamic_cast<DailyBonusManager*>(player.DailyBonusManager())) return *bound;
  auto made = std::make_unique<DailyBonusManager>(player);
  // Taken before the move, which leaves `made` empty; the object itself stays where it is.
  DailyBonusManager& manager = *made;
  player.SetDailyBonusManager(std::move(made));
  return manager;
}

std::unique_ptr<IDailyBonusClaimPolicy> DailyBonusManager::GetClaimPolicy(
    const game::DailyBonusSystemComponent& component) {
  return MakeClaimPolicy(component);
}

std::unique_ptr<IDailyBonusImplementation> DailyBonusManager::GetDailyBonusImplementation(
    const game::DailyBonusSystemComponent& component) {
  // One overload for each case of the variant, with monostate for an unset one. A case added to
  // the variant doesn't compile until it is handled here.
  struct Make {
    std::unique_ptr<IDailyBonusImplementation> operator()(std::monostate) const { return nullptr; }
    std::unique_ptr<IDailyBonusImplementation> operator()(const game::DailyBonusRandomCards* tuning) const {
      return std::make_unique<RandomCardsDailyBonus>(*tuning);
    }
    std::unique_ptr<IDailyBonusImplementation> operator()(const game::DailyBonusRvLadder* tuning) const {
      return std::make_unique<RvLadderDailyBonus>(*tuning);
    }
  };
  return std::visit(Make{}, game::GetDailyBonusImplementation(component));
}

std::unique_ptr<IDailyBonusClientImplementation> DailyBonusManager::GetClientImplementation(
    const game::DailyBonusSystemComponent& component) {
  // The same classes serve both interfaces, so this visitor has to pair tunings and classes just
  // as GetDailyBonusImplementation does.
  struct Make {
    std::unique_ptr<IDailyBonusClientImplementation> operator()(std::monostate) const { return nullptr; }
    std::unique_ptr<IDailyBonusClientImplementation> operator()(const game::DailyBonusRandomCards* tuning) const {
      return std::make_unique<RandomCardsDailyBonus>(*tuning);
    }
    std::unique_ptr<IDailyBonusClientImplementation> operator()(const game::DailyBonusRvLadder* tuning) const {
      return std::make_unique<RvLadderDailyBonus>(*tuning);
    }
  };
  return std::visit(Make{}, game::GetDailyBonusImplementation(component));
}

std::optional<DailyBonusManager::Bound> DailyBonusManager::Lookup(std::int32_t entityTemplateId) {
  const game::EntityTemplate* et = player_->GetEntityTemplateById(entityTemplateId);
  if (et == nullptr) {
    Log().Error("Couldn't find daily bonus manager by id " + std::to_string(entityTemplateId));
    return std::nullopt;
  }
  if (!et->components().has_daily_bonus()) {
    Log().Error("Daily bonus was null!" + std::to_string(entityTemplateId));
    return std::nullopt;
  }
  const game::DailyBonusSystemComponent& component = et->components().daily_bonus();
  auto& states = *player_->Record().mutable_daily_bonus();
  // `find` rather than `operator[]`, which would insert an empty state: a mere query would then
  // change the record, and the bonus would no longer count as new to the player.
  const auto found = states.find(entityTemplateId);
  Bound bound{et, &component, GetClaimPolicy(component), GetDailyBonusImplementation(component),
              found == states.end() ? nullptr : &found->second};
  // Bound holds unique pointers and can't be copied; returning the local by name moves it into the
  // optional.
  return bound;
}

// Content without an implementation has no defined rules: logged, and answered neutrally.
bool DailyBonusManager::NoImplementation(const Bound& bound) {
  // True means the caller must stop, so the usual use is `if (!bound || NoImplementation(*bound))
  // return`. The log line is written on each such call.
  if (bound.Implementation != nullptr) return false;
  Log().Error("Daily bonus " + std::to_string(bound.Template->entity_template_id()) + " sets no implementation");
  return true;
}

bool DailyBonusManager::Visible(const Bound& bound, DateTime currentTime) {
  const game::DailyBonusSystemComponent& component = *bound.Component;
  // Judged at the time passed in, not at the current clock, so the answer fits the moment the
  // caller asks about.
  return game::RequirementCheck::For(*player_, currentTime)
      .PassesVisibleAndUnlocked(component.has_requirements() ? &component.requirements() : nullptr);
}

bool DailyBonusManager::DailyBonusUpdateRequired(std::int32_t entityTemplateId, DateTime currentTime) {
  auto bound = Lookup(entityTemplateId);
  if (!bound) return false;
  if (bound->State != nullptr && NoImplementation(*bound)) return false;
  // Without a state an update is due at once, and the short circuit keeps both `Implementation`
  // and `State` from being used in that case.
  return bound->State == nullptr || bound->Implementation->IsUpdateRequired(*bound->Template, *player_, bound->State,
                                                                            bound->Policy.get(), currentTime);
}

void DailyBonusManager::DoUpdate(std::int32_t entityTemplateId, DateTime currentTime) {
  auto bound = Lookup(entityTemplateId);
  if (!bound || NoImplementation(*bound)) return;
  if (bound->State == nullptr) {
    // The state is built completely before it enters the map, so the record holds no entry for
    // this bonus while Init runs.
    game::DailyBonusState state =
        bound->Implementation->Init(*bound->Template, *player_, bound->Policy.get(), currentTime);
    (*player_->Record().mutable_daily_bonus())[entityTemplateId] = std::move(state);
    return;
  }
  // Works on the record's own entry, so nothing needs to be written back.
  bound->Implementation->Update(*bound->Template, *player_, *bound->State, bound->Policy.get(), currentTime);
}

// Null covers an unknown template, one without a daily bonus, and a player who has no state yet.
// Only the first two are logged.
game::DailyBonusState* DailyBonusManager::GetState(std::int32_t entityTemplateId) {
  auto bound = Lookup(entityTemplateId);
  return bound ? bound->State : nullptr;
}

std::optional<std::vector<game::Grant>> DailyBonusManager::ClaimDailyBonusReward(std::int32_t entityTemplateId,
                                                                                 const game::Grant* claimedGrant,
                                                                                 DateTime currTime,
                                                                                 std::int32_t claimedIndex) {
  auto bound = Lookup(entityTemplateId);
  // A claim never creates a state. The missing state is tested before the implementation, so a
  // claim that comes too early is refused here without an error log.
  if (!bound || bound->State == nullptr || NoImplementation(*bound)) return std::nullopt;
  return bound->Implementation->ClaimReward(*bound->Template, *player_, *bound->State, bound->Policy.get(),
                                            claimedGrant, currTime, claimedIndex);
}

bool DailyBonusManager::HasClaimableFreeReward(std::int32_t entityTemplateId, DateTime currentTime) {
  auto bound = Lookup(entityTemplateId);
  // Visibility comes before the rule for a missing state; otherwise a locked bonus the player has
  // never had would count as claimable.
  if (!bound || !Visible(*bound, currentTime)) return false;
  if (bound->State != nullptr && NoImplementation(*bound)) return false;
  return bound->State == nullptr || bound->Implementation->CanClaimFreeReward(*bound->Template, *player_, *bound->State,
                                                                              bound->Policy.get(), currentTime);
}

bool DailyBonusManager::HasClaimableReward(std::int32_t entityTemplateId, DateTime currentTime) {
  auto bound = Lookup(entityTemplateId);
  if (!bound || !Visible(*bound, currentTime)) return false;
  if (bound->State != nullptr && NoImplementation(*bound)) return false;
  // As with the free reward, no state means yes, so a new player sees the bonus as collectable
  // before the first update has run.
  return bound->State == nullptr || bound->Implementation->CanClaimAnyReward(*bound->Template, *player_, *bound->State,
                                                                             bound->Policy.get(), currentTime);
}

std::int32_t DailyBonusManager::GetNumClaimableRewards(std::int32_t entityTemplateId, DateTime currentTime) {
  auto bound = Lookup(entityTemplateId);
  // Unlike the two queries above, this one needs an implementation even without a state: how many
  // rewards a new player could collect depends on the kind of bonus, so the null state is handed
  // on.
  if (!bound || !Visible(*bound, currentTime) || NoImplementation(*bound)) return 0;
  return bound->Implementation->GetNumClaimableRewards(*bound->Template, *player_, bound->State, bound->Policy.get(),
                                                       currentTime);
}

TimeSpan DailyBonusManager::TimeUntilClaimable(std::int32_t entityTemplateId, DateTime currentTime) {
  auto bound = Lookup(entityTemplateId);
  // Zero means there is nothing to wait for, not that a claim would pay. An unknown id, for
  // example, gives zero here while HasClaimableReward answers false.
  if (!bound || bound->State == nullptr || NoImplementation(*bound)) return TimeSpan::Zero();
  return bound->Implementation->TimeRemainingToNextClaim(*bound->Template, *player_, *bound->State, bound->Policy.get(),
                                                         currentTime);
}

void DailyBonusManager::ScheduleDailyBonusNotifications(DateTime time) {
  // Walks the player's states rather than the content's templates, so a bonus the player has no
  // state for is not announced.
  for (const auto& [id, state] : player_->Record().daily_bonus()) {
    const game::EntityTemplate* et = player_->GetEntityTemplateById(id);
    // Checked here instead of through Lookup, so a state whose template is gone from the content
    // is passed over without an error log.
    if (et == nullptr || !et->components().has_daily_bonus()) continue;
    const game::DailyBonusSystemComponent& component = et->components().daily_bonus();
    const auto client = GetClientImplementation(component);
    if (client == nullptr) continue;
    // The policy may be null. It is lent to the call below as a plain pointer and destroyed at the
    // end of this round of the loop.
    const auto policy = GetClaimPolicy(component);
    client->ScheduleNotifications(*et, *player_, &state, policy.get(), time);
  }
}

}  // namespace Vevidu::Game
