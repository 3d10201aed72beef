#include "content/grants/RandomManager.h"

#include <cstdlib>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Logger.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.RandomManager"); }

}  // namespace

void RandomManager::Init(game::Player& player) {
  player_ = &player;
  streams_.clear();
  // The generator cannot run from 0; such a record starts from the generator's own default state.
  const std::uint32_t seed = player.global_rng_seed();
  global_ = seed == 0 ? Common::Xorshift() : Common::Xorshift(seed);
}

std::int32_t RandomManager::RollExclusive(std::int32_t minValueInclusive, std::int32_t maxValueExclusive) {
  return RollExclusive(DefaultRandomNameState, minValueInclusive, maxValueExclusive);
}

std::int32_t RandomManager::RollInclusive(std::int32_t minValueInclusive, std::int32_t maxValueInclusive) {
  return RollInclusive(DefaultRandomNameState, minValueInclusive, maxValueInclusive);
}

std::int32_t RandomManager::RollExclusive(const std::string& name, std::int32_t minValueInclusive,
                                          std::int32_t maxValueExclusive) {
  const std::int64_t span = std::int64_t{maxValueExclusive} - minValueInclusive;
  return Fold(RollRaw(name), minValueInclusive, span);
}

std::int32_t RandomManager::RollInclusive(const std::string& name, std::int32_t minValueInclusive,
                                          std::int32_t maxValueInclusive) {
  const std::int64_t span = std::int64_t{maxValueInclusive} - minValueInclusive + 1;
  return Fold(RollRaw(name), minValueInclusive, span);
}

// min + |r rem span| with r the raw value read as signed: values of 2^31 and
// above are negative and fold back by the absolute value. The span is 64-bit
// so that ranges wider than 2^31 - 1 still give values inside them.
std::int32_t RandomManager::Fold(std::uint32_t raw, std::int32_t min, std::int64_t span) {
  const std::int64_t divisor = span > 1 ? span : 1;
  const auto r = static_cast<std::int64_t>(static_cast<std::int32_t>(raw));
  return static_cast<std::int32_t>(min + std::llabs(r % divisor));
}

std::uint32_t RandomManager::RollRaw(const std::string& name) {
  const std::uint32_t value = Stream(name).Generate();
  (*player_->mutable_rng_state())[name] = value;
  return value;
}

Common::Xorshift& RandomManager::Stream(const std::string& name) {
  if (player_ == nullptr) throw std::logic_error("RandomManager drawn before Init");
  if (const auto found = streams_.find(name); found != streams_.end()) return found->second;
  const auto& state = player_->rng_state();
  const auto stored = state.find(name);
  // A stored state is used unchanged; a 0 cannot be a stream's state, so it counts as none.
  const std::uint32_t seed = stored != state.end() && stored->second != 0 ? stored->second : NextStreamSeed();
  (*player_->mutable_rng_state())[name] = seed;
  return streams_.emplace(name, Common::Xorshift(seed)).first->second;
}

// g + 1 for the next global value g; g = 4294967295 would give the refused
// seed 0, so the global generator moves on once more in that case.
std::uint32_t RandomManager::NextStreamSeed() {
  std::uint32_t seed = 0;
  while (seed == 0) {
    const std::uint32_t g = global_.Generate();
    player_->set_global_rng_seed(g);
    seed = g + 1;
  }
  return seed;
}

void RandomManager::Test() {
  constexpr std::int32_t draws = 10000000;
  constexpr std::int32_t low = 0;
  constexpr std::int32_t high = 10;
  Log().Error("Starting RNG test with " + std::to_string(draws) + " " + std::to_string(low) + " to " +
              std::to_string(high));
  std::vector<std::pair<std::int32_t, std::int32_t>> buckets;  // in order of first appearance
  for (std::int32_t i = 0; i < draws; ++i) {
    const auto bucket =
        static_cast<std::int32_t>(std::abs(static_cast<std::int32_t>(RollRaw(DefaultRandomNameState)) % high));
    auto found = buckets.begin();
    while (found != buckets.end() && found->first != bucket) ++found;
    if (found == buckets.end()) {
      buckets.emplace_back(bucket, 1);
    } else {
      ++found->second;
    }
  }
  Log().Error("Completed RNG test, results are");
  for (const auto& [bucket, count] : buckets) Log().Error(std::to_string(bucket) + " " + std::to_string(count));
}

}  // namespace Vevidu::Game
