/*
 * Runs the command through a test bed and compares the player's whole turn-state map before and
 * after. The first test varies what the map holds beforehand, and the second repeats the command
 * on one bed. Expected values are built before the run, because the map is a live reference into
 * the record that the command changes.
 */
#include "match/commands/RoundOverRvGrantedCommand.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/TestLogSink.h"
#include "match/testing/MatchTestBed.h"

namespace Vevidu::Game {
namespace {

using TurnStates = google::protobuf::Map<std::string, game::PlayerTurnState>;

// Whatever the turn state held before, the video is recorded on it and nothing else changes.
TEST(RoundOverRvGrantedCommandTest, TheClaimIsRecordedOnTheMatchsTurnState) {
  struct Case {
    std::string name;
    std::function<void(TurnStates&)> before;
  };
  const std::vector<Case> cases = {
      {"no turn state yet", [](TurnStates&) {}},
      {"a turn state of another match only", [](TurnStates& states) { states["other"].set_last_recap_index(3); }},
      {"a round over with a saved turn",
       [](TurnStates& states) {
         // Gives the state other fields to lose: status, recap index 2 and a saved score of 310
         // must all survive the claim.
         game::PlayerTurnState& state = states["m"];
         state.set_status(game::RoundOver);
         state.set_last_recap_index(2);
         state.mutable_saved_turn()->set_score(310);
       }},
      {"the video already claimed", [](TurnStates& states) { states["m"].set_claimed_round_over_rv(true); }},
  };
  for (const Case& c : cases) {
    Testing::MatchTestBed bed;
    Engine::TestLogSink log;
    TurnStates& states = *bed.Record().mutable_player_turn_states();
    c.before(states);
    // Must be read before the run, since the command itself files an entry under "m".
    const bool filed = states.count("m") > 0;
    game::PlayerTurnState expected = filed ? states.at("m") : game::PlayerTurnState();
    // A turn state made by the command carries a recap index of -1, which an empty message does
    // not.
    if (!filed) expected.set_last_recap_index(-1);
    expected.set_claimed_round_over_rv(true);
    // A copy, not a reference, so the later comparison is against the values from before the run.
    const TurnStates others = [&states] {
      TurnStates copy = states;
      copy.erase("m");
      return copy;
    }();

    EXPECT_TRUE(bed.Run(RoundOverRvGrantedCommand::Create("m")).successful()) << c.name;
    ASSERT_EQ(states.count("m"), 1U) << c.name;
    EXPECT_EQ(states.at("m").SerializeAsString(), expected.SerializeAsString()) << c.name;
    for (const auto& [id, state] : others) {
      EXPECT_EQ(states.at(id).SerializeAsString(), state.SerializeAsString()) << c.name << ": " << id;
    }
    EXPECT_EQ(log.Matching("Executing RoundOverRvGranted command.").size(), 1U) << c.name;
  }
}

TEST(RoundOverRvGrantedCommandTest, RunningItTwiceKeepsTheFlagAndSucceedsBothTimes) {
  Testing::MatchTestBed bed;
  for (int run = 0; run < 2; ++run) {
    EXPECT_TRUE(bed.Run(RoundOverRvGrantedCommand::Create("m")).successful()) << run;
    EXPECT_TRUE(bed.Record().player_turn_states().at("m").claimed_round_over_rv()) << run;
  }
}

}  // namespace
}  // namespace Vevidu::Game
