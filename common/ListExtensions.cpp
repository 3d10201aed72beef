#include "common/ListExtensions.h"

#include <chrono>

#include "common/Xorshift.h"

namespace Vevidu::Common {
namespace {

std::uint32_t TimeBasedSeed() {
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count() ^
                     std::chrono::system_clock::now().time_since_epoch().count();
  const auto seed = static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
  return seed != 0 ? seed : Xorshift::DEFAULT_SEED;  // the generator refuses a zero seed
}

}  // namespace

IRandom& ListExtensions::SharedRandom() {
  static Xorshift shared(TimeBasedSeed());
  return shared;
}

}  // namespace Vevidu::Common
