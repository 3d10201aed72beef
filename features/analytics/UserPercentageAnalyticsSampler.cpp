/*
 * Derives a fixed compare value from the account id and keeps it for the sampling hooks.
 */
#include "features/analytics/UserPercentageAnalyticsSampler.h"

#include <charconv>
#include <cstdlib>
#include <string>

namespace Vevidu::Game {

float UserPercentageAnalyticsSampler::CompareValueOf(std::int64_t id) {
  // Subtracting as unsigned keeps the most negative id defined, where negating it signed would
  // overflow.
  const std::uint64_t magnitude = id < 0 ? 0 - static_cast<std::uint64_t>(id) : static_cast<std::uint64_t>(id);
  const auto integerPart = static_cast<float>(magnitude % 100);
  std::string digits = std::to_string(magnitude);
  if (digits.size() <= 2) return integerPart;
  // For 12345 this leaves 123, read backwards as 0.321, so the result is about 45.321.
  digits.resize(digits.size() - 2);
  const std::string text = "0." + std::string(digits.rbegin(), digits.rend());
  float decimalPart = 0;
  std::from_chars(text.data(), text.data() + text.size(), decimalPart);
  return integerPart + decimalPart;
}

void UserPercentageAnalyticsSampler::SetUserId(std::int64_t id) {
  userId_ = id;
  isUserIdSet_ = true;
  userSampleValue_ = CompareValueOf(id);
}

}  // namespace Vevidu::Game
