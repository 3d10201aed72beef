#pragma once

#include <google/protobuf/map.h>

#include <cstdint>
#include <optional>

#include "common/time/DateTime.h"
#include "game/shop/content_offers.pb.h"
#include "game/shop/player_offers.pb.h"

namespace Vevidu::Game {
class IEntityTemplateProvider;
}

namespace game {

// `Player.lto_state`, by the offer's template id.
using LtoStates = google::protobuf::Map<std::int32_t, LTOState>;

// Whether the current run can still be bought: always while it is not bought
// (without a template lookup); once bought, only for an offer whose `lto`
// component allows buying again. A bought run whose template is missing or has
// no `lto` component cannot be bought again.
bool CanStillPurchase(const LTOState& state, Vevidu::Game::IEntityTemplateProvider& templates);

// Active while the record exists and its run is not finished.
bool IsLtoActive(const LTOState* state);
// Active, and game time has reached its end.
bool IsLtoNowExpired(const LTOState* state, Vevidu::Common::DateTime gameTime);

// A new run (the record made when missing): both flags cleared, purchases
// emptied, the end set when one is given; earlier completions stay.
LTOState& StartLto(LtoStates& states, std::int32_t offerEtid, std::optional<Vevidu::Common::DateTime> expiresOn);

// The run ends; when bought, it is counted and stamped, and stays active only
// for an offer that can be bought again.
LTOState& MarkLtoComplete(LtoStates& states, std::int32_t offerEtid, bool purchased,
                          const LimitedTimeOfferComponent& offer, Vevidu::Common::DateTime commandTime);

// An item of a multi-item offer was bought; each item is listed once.
LTOState& MarkLtoEtidPurchased(LtoStates& states, std::int32_t offerEtid, std::int32_t itemEtid);

// The recurrence rule for an offer that ran before: finished, allowed to recur
// (after a purchase only with `can_recur_success`), and game time has reached
// the base instant plus `recur_frequency_seconds`. An offer without a record
// passes.
bool CanLtoRecur(const LTOState* state, const LimitedTimeOfferComponent& offer, Vevidu::Common::DateTime gameTime);

}  // namespace game
