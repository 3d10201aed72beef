#include "tools/explorer/ClaimLedger.h"

#include <algorithm>

#include "game/player/player.pb.h"
#include "tools/localservices/EventStore.h"
#include "tools/localservices/ServiceStore.h"

namespace Vevidu::Tools::Explorer {

std::vector<std::string> ClaimLedger::CountedButNotPaid(LocalServices::ServiceStore& store,
                                                        const game::Player& record) {
  std::vector<std::string> missing;
  store.Transact([&](sqlite3* db) {
    const LocalServices::EventStore events(db);
    for (const LocalServices::StoredEventState& state : events.States(record.id())) {
      const auto paid = record.claimed_event_reward_thresholds().find(state.EventId);
      const std::int64_t paidTiers = paid != record.claimed_event_reward_thresholds().end() ? paid->second : 0;
      if (state.HighestThresholdClaimed > paidTiers)
        missing.push_back("event " + std::to_string(state.EventId) + ": the service counted tier " +
                          std::to_string(state.HighestThresholdClaimed) + ", the record paid " +
                          std::to_string(paidTiers));
      const auto& claimed = record.claimed_event_rewards();
      if (state.RewardsClaimed && std::find(claimed.begin(), claimed.end(), state.EventId) == claimed.end())
        missing.push_back("event " + std::to_string(state.EventId) +
                          ": the service counted its end reward, which the record never paid");
    }
  });
  return missing;
}

}  // namespace Vevidu::Tools::Explorer
