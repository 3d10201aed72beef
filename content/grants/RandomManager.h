#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "common/random/Xorshift.h"
#include "game/player/player.pb.h"

namespace Vevidu::Game {

// The named seeded random streams of one player: each a 32-bit xorshift
// generator whose state is written into the player record after every draw
// (`rng_state`, and `global_rng_seed` when a stream is first seeded), so that a
// record saved and loaded again continues each stream exactly where it
// stopped. The record never differs from the generators after a draw. Streams
// are made on their first draw and never dropped. Main thread only.
class RandomManager {
 public:
  static constexpr const char* DefaultRandomNameState = "Default";

  // Keeps the record (not owned; it must outlive the manager) and seeds the
  // global generator from its `global_rng_seed`.
  void Init(game::Player& player);

  // Ranges that hold one value or none return their minimum; a draw is consumed all the same.
  std::int32_t RollExclusive(std::int32_t minValueInclusive, std::int32_t maxValueExclusive);
  std::int32_t RollInclusive(std::int32_t minValueInclusive, std::int32_t maxValueInclusive);
  std::int32_t RollExclusive(const std::string& name, std::int32_t minValueInclusive, std::int32_t maxValueExclusive);
  std::int32_t RollInclusive(const std::string& name, std::int32_t minValueInclusive, std::int32_t maxValueInclusive);

  // The next raw value of the named stream, the source of every range draw.
  std::uint32_t RollRaw(const std::string& name);

  // A diagnostic of the spread of "Default" over ten buckets, logged; it
  // draws ten million values, each written back as usual.
  void Test();

 private:
  static std::int32_t Fold(std::uint32_t raw, std::int32_t min, std::int64_t span);
  Common::Xorshift& Stream(const std::string& name);
  std::uint32_t NextStreamSeed();

  game::Player* player_ = nullptr;
  Common::Xorshift global_;
  std::unordered_map<std::string, Common::Xorshift> streams_;
};

}  // namespace Vevidu::Game
