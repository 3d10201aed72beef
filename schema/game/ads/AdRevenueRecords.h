#pragma once

#include <cstdint>

#include "common/time/DateTime.h"
#include "game/player/player_account.pb.h"

namespace game {

// The remote-configuration default of "ad_cpm_samples".
inline constexpr std::int32_t DefaultAdCpmSamples = 50;

// Appends the newest sample, then drops the oldest while more than
// `maxSamples` are kept.
void AddAdRevenueRecord(AdRevenueRecords& records, float observedCpm, Vevidu::Common::DateTime recordedOn,
                        std::int32_t maxSamples = DefaultAdCpmSamples);

// The mean of the first (oldest kept) `maxSamples` samples, or of all when
// fewer; at least the first is taken. 0 for a missing or empty category.
float GetAverageCpm(const AdRevenueRecords* records, std::int32_t maxSamples);

}  // namespace game
