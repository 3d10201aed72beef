/*
 * Keeps the record of each offer's runs and answers whether a run is active, expired, buyable or
 * may start again. StartLto opens a run, MarkLtoEtidPurchased notes items bought in it and
 * MarkLtoComplete closes it or counts a purchase. `current_is_completed` means the run was bought
 * and `marked_finished` that it is over; a repeatable offer can have the first without the second.
 */
#include "schema/game/shop/LTOState.h"

#include <algorithm>

#include "schema/game/templates/IEntityTemplateProvider.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace game {

using Vevidu::Common::DateTime;

namespace {

LTOState& GetOrMake(LtoStates& states, std::int32_t offerEtid) {
  LTOState& state = states[offerEtid];
  // A fresh map entry has no id, and CanStillPurchase finds the template through this field.
  state.set_entity_template_id(offerEtid);
  return state;
}

}  // namespace

bool CanStillPurchase(const LTOState& state, Vevidu::Game::IEntityTemplateProvider& templates) {
  if (!state.current_is_completed()) return true;
  const EntityTemplate* offer = templates.GetEntityTemplateById(state.entity_template_id());
  return offer != nullptr && offer->components().has_lto() && offer->components().lto().can_purchase_multiple_times();
}

bool IsLtoActive(const LTOState* state) { return state != nullptr && !state->marked_finished(); }

bool IsLtoNowExpired(const LTOState* state, DateTime gameTime) {
  return IsLtoActive(state) && gameTime >= ToDateTime(state->expires_on());
}

LTOState& StartLto(LtoStates& states, std::int32_t offerEtid, std::optional<DateTime> expiresOn) {
  LTOState& state = GetOrMake(states, offerEtid);
  state.set_current_is_completed(false);
  state.set_marked_finished(false);
  state.clear_purchased_etids();
  // Without a new end the previous run's end stays in force, even one already past.
  if (expiresOn) *state.mutable_expires_on() = ToTimestamp(*expiresOn);
  return state;
}

LTOState& MarkLtoComplete(LtoStates& states, std::int32_t offerEtid, bool purchased,
                          const LimitedTimeOfferComponent& offer, DateTime commandTime) {
  LTOState& state = GetOrMake(states, offerEtid);
  // Ending unbought leaves the count, the stamp and `current_is_completed` as they were.
  if (!purchased) {
    state.set_marked_finished(true);
    return state;
  }
  // The count stops at INT32_MAX, since adding 1 there would overflow.
  if (state.completion_count() < INT32_MAX) state.set_completion_count(state.completion_count() + 1);
  *state.mutable_last_completed_on() = ToTimestamp(commandTime);
  state.set_current_is_completed(true);
  if (!offer.can_purchase_multiple_times()) state.set_marked_finished(true);
  return state;
}

LTOState& MarkLtoEtidPurchased(LtoStates& states, std::int32_t offerEtid, std::int32_t itemEtid) {
  LTOState& state = GetOrMake(states, offerEtid);
  const auto& bought = state.purchased_etids();
  if (std::find(bought.begin(), bought.end(), itemEtid) == bought.end()) state.add_purchased_etids(itemEtid);
  return state;
}

bool CanLtoRecur(const LTOState* state, const LimitedTimeOfferComponent& offer, DateTime gameTime) {
  if (state == nullptr) return true;
  if (IsLtoActive(state) || !offer.can_recur()) return false;
  // The count spans all runs, so one early purchase still blocks recurrence after a later run ends
  // unbought.
  if (state->completion_count() > 0 && !offer.can_recur_success()) return false;
  const bool fromPurchase =
      offer.recur_from_last_purchase() && state->current_is_completed() && !offer.can_purchase_multiple_times();
  // With a wait of 3600 seconds, a run bought at 14:00 that ends at noon the next day may recur at
  // 15:00 when counted from the purchase, otherwise at 13:00 the next day.
  const DateTime base = ToDateTime(fromPurchase ? state->last_completed_on() : state->expires_on());
  return gameTime >= base.AddSeconds(offer.recur_frequency_seconds());
}

}  // namespace game
