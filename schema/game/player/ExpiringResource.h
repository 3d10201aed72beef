#pragma once

#include <google/protobuf/map.h>

#include <cstdint>
#include <vector>

#include "common/time/DateTime.h"
#include "game/player/player_resources.pb.h"

namespace game {

// `Player.expiring_wallet`: per resource template id, one instant per unit.
using ExpiringWallet = google::protobuf::Map<std::int32_t, ExpiringResource>;

// Units of one resource that a tidy found lapsed, for the analytics change
// the player model logs.
struct ExpiredUnits {
  std::int32_t EntityTemplateId = 0;
  std::int32_t Lost = 0;
  std::int32_t Remaining = 0;
};

// The units of a resource still live at a time: those whose instant is later
// than it, with the earliest and latest of their instants (both the time
// asked about when there are none).
struct LiveExpiringUnits {
  std::int32_t Count = 0;
  Vevidu::Common::DateTime First;
  Vevidu::Common::DateTime Last;
};

// Drops, in every entry, the instants at or before `time` and sorts the rest
// ascending; every entry stays, empty or not. Lists the resources that lost
// units, by template id.
std::vector<ExpiredUnits> FlushAndSortExpiringWallet(ExpiringWallet& wallet, Vevidu::Common::DateTime time);

// `amount` units of the resource that lapse `expiringSeconds` after `time`
// (the entry made when missing), then a tidy at `time`, whose lapsed units
// are returned. A duration or amount of 0 or less adds nothing (the tidy
// still runs).
std::vector<ExpiredUnits> GrantExpiringResource(ExpiringWallet& wallet, std::int32_t entityTemplateId,
                                                std::int32_t amount, std::int32_t expiringSeconds,
                                                Vevidu::Common::DateTime time);

// Counted without removing anything: instants already past do not count
// even before a tidy. A missing record has no units.
LiveExpiringUnits GetLiveExpiringUnits(const ExpiringResource* resource, Vevidu::Common::DateTime time);

// How a debit splits between the expiring units and the wallet value.
struct ExpiringDebit {
  std::int32_t FromExpiring = 0;
  std::int32_t FromWallet = 0;
  std::vector<ExpiredUnits> Expired;
};

// A debit of `units` of a resource at `time`: a tidy first, then the
// earliest instants go one per unit; what they do not cover is the wallet's.
ExpiringDebit DebitExpiringResource(ExpiringWallet& wallet, std::int32_t entityTemplateId, std::int32_t units,
                                    Vevidu::Common::DateTime time);

}  // namespace game
