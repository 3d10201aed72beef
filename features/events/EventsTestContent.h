#pragma once

#include <cstdint>

#include "content/testing/TestContentPack.h"

namespace Vevidu::Game::Testing {

// Small events content for the events feature's tests: the event tickets and
// a coin resource; the events feature (open while the flag "events_on" is at
// least 1) and both score events (flag "score_events_on"), each with one free
// try, a ticket cost of 2 and the tiers 1, 2-3 and 4-10 paying 100, 50 and 10
// coins, and a tier 12 paying nothing.
struct EventsTestContent {
  static constexpr std::int32_t Coins = 153001;
  static constexpr const char* EventsFlag = "events_on";
  static constexpr const char* ScoreEventsFlag = "score_events_on";

  static TestContentPack Pack();
  // The same content added to a pack of the caller's, such as the match driver's.
  static void AddTo(TestContentPack& pack);
};

}  // namespace Vevidu::Game::Testing
