/*
 * Builds a table from the seed and draws by subtracting one entry from another, writing each
 * result back. The other draws all scale `NextRaw`, so the number and order of raw draws decide
 * what follows.
 */
#include "common/random/SeededRandom.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "common/Exceptions.h"

namespace Vevidu::Common {

namespace {

// The table's arithmetic wraps at 32 bits: a large seed makes the first
// entries negative, and the sequence depends on the wrapped differences.
std::int32_t WrappingSub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace

SeededRandom::SeededRandom(std::int32_t seed) {
  // The lowest integer has no positive counterpart, so `abs` would overflow.
  const std::int32_t subtraction = seed == std::numeric_limits<std::int32_t>::min() ? MBIG : std::abs(seed);
  std::int32_t mj = MSEED - subtraction;
  table_[55] = mj;
  std::int32_t mk = 1;
  for (int i = 1; i < 55; ++i) {
    // 21 and 55 share no factor, so the steps 21, 42, 8 and so on fill entries 1 to 54 once each.
    // Entry 0 stays unused.
    const int ii = (21 * i) % 55;
    table_[ii] = mk;
    mk = WrappingSub(mj, mk);
    if (mk < 0) mk += MBIG;
    mj = table_[ii];
  }
  for (int pass = 0; pass < 4; ++pass) {
    for (int i = 1; i < 56; ++i) {
      table_[i] = WrappingSub(table_[i], table_[1 + (i + 30) % 55]);
      if (table_[i] < 0) table_[i] += MBIG;
    }
  }
}

std::int32_t SeededRandom::NextRaw() {
  // Both indices run 1 to 55 and wrap past 0; the first draw uses entries 1 and 22.
  if (++i1_ >= 56) i1_ = 1;
  if (++i2_ >= 56) i2_ = 1;
  std::int32_t r = WrappingSub(table_[i1_], table_[i2_]);
  // Keeps the result below `MBIG`, so `NextDouble` stays below 1.
  if (r == MBIG) --r;
  if (r < 0) r += MBIG;
  table_[i1_] = r;
  return r;
}

double SeededRandom::NextDouble() { return NextRaw() * (1.0 / MBIG); }

std::int32_t SeededRandom::Next(std::int32_t n) {
  if (n < 0) throw ArgumentOutOfRangeException("A maximum below 0", "n");
  return static_cast<std::int32_t>(NextDouble() * n);
}

std::int32_t SeededRandom::Next(std::int32_t a, std::int32_t b) {
  if (a > b) throw ArgumentOutOfRangeException("A minimum above the maximum", "a");
  // In 64 bits, since b - a can exceed 32.
  const std::int64_t range = static_cast<std::int64_t>(b) - a;
  if (range <= MBIG)
    return static_cast<std::int32_t>(a + static_cast<std::int64_t>(NextDouble() * static_cast<double>(range)));
  // Wider than one raw value: two draws make a finer sample.
  std::int32_t r1 = NextRaw();
  // The second draw's parity gives the sign, so the sample runs from 0 to 4294967292 / 4294967293.
  if (NextRaw() % 2 == 0) r1 = -r1;
  const double sample = (r1 + 2147483646.0) / 4294967293.0;
  return static_cast<std::int32_t>(a + static_cast<std::int64_t>(sample * static_cast<double>(range)));
}

}  // namespace Vevidu::Common
