/*
 * Keeps a bounded list of ad revenue samples, oldest first, and averages from its front. Adding
 * appends at the back and trims at the front, and the average relies on that order.
 */
#include "schema/game/ads/AdRevenueRecords.h"

#include <algorithm>

#include "schema/game/templates/TimestampExtensions.h"

namespace game {

void AddAdRevenueRecord(AdRevenueRecords& records, float observedCpm, Vevidu::Common::DateTime recordedOn,
                        std::int32_t maxSamples) {
  AdRevenueRecord& record = *records.add_records();
  record.set_observed_cpm(observedCpm);
  *record.mutable_recorded_on() = ToTimestamp(recordedOn);
  // A negative limit counts as 0, and then the sample just added is removed too.
  const int excess = records.records_size() - std::max(maxSamples, 0);
  if (excess > 0) records.mutable_records()->DeleteSubrange(0, excess);
}

float GetAverageCpm(const AdRevenueRecords* records, std::int32_t maxSamples) {
  if (records == nullptr || records->records().empty()) return 0;
  // The empty list has already returned, so the bounds 1 to size are valid, and the lower one
  // keeps the division away from 0.
  const int count = std::clamp(maxSamples, 1, records->records_size());
  float sum = 0;
  for (int i = 0; i < count; ++i) sum += records->records(i).observed_cpm();
  return sum / static_cast<float>(count);
}

}  // namespace game
