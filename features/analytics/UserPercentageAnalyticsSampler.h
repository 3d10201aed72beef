#pragma once

#include <cstdint>

#include "features/analytics/PercentageValueAnalyticsSampler.h"

namespace Vevidu::Game {

// Samples per user: the compare value comes from the account id, so a user
// is in or out of a given rate on every device and start. The last two
// digits give the whole percentile; the digits before them, read backwards,
// spread users inside it (123456789 gives about 89.76543).
class UserPercentageAnalyticsSampler : public PercentageValueAnalyticsSampler {
 public:
  UserPercentageAnalyticsSampler() = default;
  explicit UserPercentageAnalyticsSampler(std::int64_t id) { SetUserId(id); }

  void SetUserId(std::int64_t id) override;
  // Negative ids are taken by their magnitude; a single digit has no decimal part.
  static float CompareValueOf(std::int64_t id);
  float CompareValue() const { return userSampleValue_; }

 protected:
  bool IsSampleRateSet() override { return isUserIdSet_; }
  float GetSampleCompareValue() override { return userSampleValue_; }

 private:
  std::int64_t userId_ = 0;
  bool isUserIdSet_ = false;
  float userSampleValue_ = 0;
};

}  // namespace Vevidu::Game
