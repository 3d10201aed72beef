#pragma once

namespace Vevidu::Game {

// What became of a score a match end's report submitted to a board or a score event, so the report knows whether
// its step is made.
enum class ScoreSubmission {
  // Its requests are in the owed list (sent or not): the services will count it.
  Owed,
  // Nothing can ever take it: the feature is locked, no board of its kind runs, or it gains nothing.
  NeverCounts,
  // The boards are not loaded yet (as after a boot, before the social service answered): it waits for a later run.
  NotYet,
};

}  // namespace Vevidu::Game
