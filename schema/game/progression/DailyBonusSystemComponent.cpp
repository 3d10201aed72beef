/*
 * Turns the set case of each of the component's two oneofs into a typed pointer, so that callers
 * can visit a variant instead of switching on the case themselves.
 */
#include "schema/game/progression/DailyBonusSystemComponent.h"

namespace game {

DailyBonusClaimPolicyRef GetClaimPolicy(const DailyBonusSystemComponent& component) {
  switch (component.DailyBonusClaimPolicy_case()) {
    case DailyBonusSystemComponent::kTimeOfDay: return &component.time_of_day();
    case DailyBonusSystemComponent::kExperimentalCooldown: return &component.experimental_cooldown();
    case DailyBonusSystemComponent::kLastClaimCooldown: return &component.last_claim_cooldown();
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when the oneof gains a case.
    case DailyBonusSystemComponent::DAILYBONUSCLAIMPOLICY_NOT_SET: break;
  }
  return std::monostate{};
}

DailyBonusImplementationRef GetDailyBonusImplementation(const DailyBonusSystemComponent& component) {
  switch (component.DailyBonusImplementation_case()) {
    case DailyBonusSystemComponent::kRandomCards: return &component.random_cards();
    case DailyBonusSystemComponent::kRvLadder: return &component.rv_ladder();
    case DailyBonusSystemComponent::DAILYBONUSIMPLEMENTATION_NOT_SET: break;
  }
  return std::monostate{};
}

}  // namespace game
