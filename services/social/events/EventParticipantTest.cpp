/*
 * Checks how participant records are read: which ids and states are accepted, what is logged on
 * failure, which values survive the integer filter, and how a state reaches its event. Most tests
 * parse without a manager, since parsing only stores that pointer; the last one supplies a manager
 * to follow the link.
 */
#include "services/social/events/EventParticipant.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Json.h"
#include "engine/core/TestLogSink.h"
#include "services/social/events/EventCatalog.h"
#include "services/social/events/EventManager.h"
#include "services/social/events/testing/EventObjects.h"

namespace Vevidu::Services::Social {
namespace {

using Common::JsonValue;

TEST(EventParticipantTest, IdsAndStates) {
  struct Case {
    const char* name;
    JsonValue raw;
    bool parses;
    std::vector<std::int64_t> states;
    const char* message;
  };
  // Each record loses one id, so the missing key alone makes it fail.
  JsonValue noPlayer = EventObjects::Participant(3);
  noPlayer.erase("PlayerId");
  JsonValue noParticipant = EventObjects::Participant(3);
  noParticipant.erase("ParticipantId");
  // Both ids are 0, the lowest value that passes.
  JsonValue zeroIds = EventObjects::Participant(0);
  zeroIds["ParticipantId"] = 0;
  const std::vector<Case> cases = {
      {"zero ids", zeroIds, true, {}, ""},
      {"no player id", noPlayer, false, {}, "player id or participant id was invalid"},
      {"no participant id", noParticipant, false, {}, "player id or participant id was invalid"},
      {"two states",
       EventObjects::Participant(3, {EventObjects::State(10, 1), EventObjects::State(11, 2)}),
       true,
       {10, 11},
       ""},
      {"a non-object state is skipped", EventObjects::Participant(3, {5, EventObjects::State(10, 1)}), true, {10}, ""},
      {"state with event id 0",
       EventObjects::Participant(3, {EventObjects::State(0, 1)}),
       false,
       {},
       "Failed ot parse event state"},
      {"no state list", {{"ParticipantId", 1}, {"PlayerId", 2}}, true, {}, ""},
  };
  for (const Case& c : cases) {
    Engine::TestLogSink log;
    EventParticipant participant;
    ASSERT_EQ(participant.BaseParse(c.raw, nullptr), c.parses) << c.name;
    // An empty message means that the case expects no particular log line; it does not check that
    // the log is empty.
    if (*c.message != '\0') {
      EXPECT_FALSE(log.Matching(c.message).empty()) << c.name;
    }
    // A record that failed may be partly filled, so its states are not compared.
    if (!c.parses) continue;
    std::vector<std::int64_t> ids;
    for (const auto& [id, state] : participant.ActiveEventState) {
      ids.push_back(id);
      // The states point back at the record on this stack frame, not at a copy of it.
      EXPECT_EQ(state->Participant, &participant);
    }
    EXPECT_EQ(ids, c.states) << c.name;
  }
}

// The state reports its own failure first and the record adds a second line, so one bad id gives
// two errors in this order.
TEST(EventParticipantTest, EventIdZeroLogsBeforeTheParticipantFails) {
  Engine::TestLogSink log;
  EventParticipant participant;
  EXPECT_FALSE(participant.BaseParse(EventObjects::Participant(3, {EventObjects::State(0, 1)}), nullptr));
  const auto errors = log.MessagesAt(Engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "Couldn't find ");
  EXPECT_EQ(errors[1], "Failed ot parse event state");
}

TEST(EventParticipantTest, OnlyIntegersAreKept) {
  JsonValue raw = EventObjects::Participant(3);
  raw["Registered"] = true;
  // "Wide" is 2^32 + 1, and its low 32 bits give 1. The text and the fraction are dropped, not
  // converted.
  raw["MatchmakingScores"] = {{"Default", 1500}, {"Text", "1500"}, {"Half", 2.5}, {"Wide", 4294967297LL}};
  JsonValue state = EventObjects::State(10, 7);
  state["Matches"] = JsonValue::array({7, "9", 8});
  state["Scores"] = {{"Points", 7}, {"Bonus", "3"}, {"Extra", 1.5}};
  state["HighestThresholdClaimed"] = 2;
  // Two states share id 10, and the second comes with a score of 9 and no matches.
  raw["ActiveEventState"] = JsonValue::array({state, EventObjects::State(10, 9)});
  EventParticipant participant;
  ASSERT_TRUE(participant.BaseParse(raw, nullptr));
  EXPECT_TRUE(participant.HasRegistered);
  EXPECT_EQ(participant.MatchmakingScores, (std::map<std::string, std::int32_t>{{"Default", 1500}, {"Wide", 1}}));
  // The later state with the same id replaced the first.
  const EventState* held = participant.GetEventState(10);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->Scores.at("Points"), 9);
  // Empty matches show that the replacement is whole: nothing of the first state is merged in.
  EXPECT_TRUE(held->Matches.empty());
  EXPECT_EQ(participant.GetEventState(11), nullptr);

  // With the first state alone in the list, its own filtered fields can be seen.
  raw["ActiveEventState"] = JsonValue::array({state});
  EventParticipant single;
  ASSERT_TRUE(single.BaseParse(raw, nullptr));
  const EventState* only = single.GetEventState(10);
  // The text "9" is left out of the matches, and the order of the others is kept.
  EXPECT_EQ(only->Matches, (std::vector<std::int64_t>{7, 8}));
  EXPECT_EQ(only->Scores, (std::map<std::string, std::int32_t>{{"Points", 7}}));
  EXPECT_EQ(only->HighestThresholdClaimed, 2);
  EXPECT_EQ(only->RegisteredOn, 1'700'000'000);
}

TEST(EventParticipantTest, AStateFindsItsEventThroughTheManager) {
  // Never initialised, so it has no catalogue. It is declared before the participant and therefore
  // outlives the pointer kept to it.
  EventManager manager;
  EventParticipant participant;
  ASSERT_TRUE(participant.BaseParse(EventObjects::Participant(3, {EventObjects::State(10, 1)}), &manager));
  EXPECT_EQ(participant.GetEventManager(), &manager);
  // No catalogue is loaded.
  EXPECT_EQ(participant.GetEventState(10)->GetEventInstance(), nullptr);
}

}  // namespace
}  // namespace Vevidu::Services::Social
