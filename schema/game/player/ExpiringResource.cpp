/*
 * Keeps expiring resources as one timestamp per unit, so counting units means counting instants.
 * Grants and debits both go through the same tidy, which drops lapsed instants, sorts the rest and
 * reports the losses of the whole wallet, not just of the resource concerned. The live count reads
 * a record without changing it and therefore relies on neither the tidy nor the order.
 */
#include "schema/game/player/ExpiringResource.h"

#include <algorithm>

#include "schema/game/templates/TimestampExtensions.h"

namespace game {

using Vevidu::Common::DateTime;

namespace {

// Nanoseconds decide only between equal seconds.
bool IsEarlier(const google::protobuf::Timestamp& a, const google::protobuf::Timestamp& b) {
  return a.seconds() != b.seconds() ? a.seconds() < b.seconds() : a.nanos() < b.nanos();
}

// Lapsed: the instant is at or before `time`.
bool IsLapsed(const google::protobuf::Timestamp& instant, DateTime time) { return ToDateTime(instant) <= time; }

}  // namespace

std::vector<ExpiredUnits> FlushAndSortExpiringWallet(ExpiringWallet& wallet, DateTime time) {
  std::vector<ExpiredUnits> expired;
  for (auto& [etid, resource] : wallet) {
    auto& instants = *resource.mutable_expirations();
    const int before = instants.size();
    instants.erase(
        std::remove_if(instants.begin(), instants.end(),
                       [time](const google::protobuf::Timestamp& instant) { return IsLapsed(instant, time); }),
        instants.end());
    std::stable_sort(instants.begin(), instants.end(), IsEarlier);
    if (instants.size() < before) expired.push_back({etid, before - instants.size(), instants.size()});
  }
  // A protobuf map has no defined iteration order, so the report is sorted to make it repeatable.
  std::sort(expired.begin(), expired.end(),
            [](const ExpiredUnits& a, const ExpiredUnits& b) { return a.EntityTemplateId < b.EntityTemplateId; });
  return expired;
}

std::vector<ExpiredUnits> GrantExpiringResource(ExpiringWallet& wallet, std::int32_t entityTemplateId,
                                                std::int32_t amount, std::int32_t expiringSeconds, DateTime time) {
  if (amount > 0 && expiringSeconds > 0) {
    // Indexing creates a missing entry, which is why the id is set afterwards.
    ExpiringResource& resource = wallet[entityTemplateId];
    resource.set_entity_template_id(entityTemplateId);
    const google::protobuf::Timestamp lapsesAt = ToTimestamp(time.AddSeconds(expiringSeconds));
    for (std::int32_t i = 0; i < amount; ++i) *resource.add_expirations() = lapsesAt;
  }
  // The tidy follows the additions so that the new instants are sorted in as well.
  return FlushAndSortExpiringWallet(wallet, time);
}

LiveExpiringUnits GetLiveExpiringUnits(const ExpiringResource* resource, DateTime time) {
  LiveExpiringUnits live{0, time, time};
  if (resource == nullptr) return live;
  for (const auto& instant : resource->expirations()) {
    const DateTime at = ToDateTime(instant);
    if (at <= time) continue;
    // `First` starts as `time`, which is earlier than any live instant, so the first one found
    // must replace it rather than go through `min`.
    live.First = live.Count == 0 ? at : std::min(live.First, at);
    live.Last = live.Count == 0 ? at : std::max(live.Last, at);
    ++live.Count;
  }
  return live;
}

ExpiringDebit DebitExpiringResource(ExpiringWallet& wallet, std::int32_t entityTemplateId, std::int32_t units,
                                    DateTime time) {
  ExpiringDebit debit;
  debit.Expired = FlushAndSortExpiringWallet(wallet, time);
  if (units <= 0) return debit;
  const auto found = wallet.find(entityTemplateId);
  if (found != wallet.end()) {
    auto& instants = *found->second.mutable_expirations();
    debit.FromExpiring = std::min(units, instants.size());
    // The tidy left the instants ascending, so the front of the list holds those that lapse
    // soonest. With 2 live units a debit of 3 takes both and leaves `FromWallet` at 1; whether the
    // wallet can cover it is not checked here.
    instants.DeleteSubrange(0, debit.FromExpiring);
  }
  debit.FromWallet = units - debit.FromExpiring;
  return debit;
}

}  // namespace game
