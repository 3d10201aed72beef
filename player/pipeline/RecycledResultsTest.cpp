/*
 * Checks that RecycledResults keeps the messages of a result handed to it and lends them out
 * again, by comparing addresses noted before Recycle with those of what comes back. The first test
 * takes header, events and payload out of one recycled result in turn, so each step depends on
 * what the earlier ones left behind. The second recycles on another thread and finds nothing to
 * lend.
 */
#include "player/pipeline/RecycledResults.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/TestLoop.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {
namespace {

// A delivered result as the pipeline makes it: its header and two events with their texts.
game::PlayerCommandResult Delivered() {
  game::PlayerCommandResult result = game::PlayerCommandResultOK();
  auto& header = *result.mutable_for_command();
  header.set_command_id("0f0e0d0c-0b0a-4908-8706-050403020100");
  header.set_session_id("00112233-4455-4677-8899-aabbccddeeff");
  header.set_sequence_id(7);
  for (const char* subject : {"first subject of some length", "second subject of some length"}) {
    auto& event = *result.add_model_events();
    event.set_subject(subject);
    event.set_raised_by_command(header.command_id());
    event.mutable_command_processed()->set_command_id(header.command_id());
  }
  return result;
}

TEST(RecycledResultsTest, ALetGoResultLendsItsHeaderAndItsClearedEventsToTheNextCommand) {
  Engine::TestLoop loop;
  RecycledResults recycled;
  game::PlayerCommandResult result = Delivered();
  // Noted before the move, after which result is not read again. Comparing pointers later only
  // works if the messages themselves are handed on, not copied.
  const game::PlayerCommandHeader* header = &result.for_command();
  const game::ModelEvent* event = &result.model_events(0);
  const game::CommandProcessedModelEvent* lastPayload = &result.model_events(1).command_processed();
  recycled.Recycle(std::move(result));

  game::PlayerCommand command;
  command.mutable_header()->set_sequence_id(3);
  recycled.LendHeader(command);
  EXPECT_EQ(&command.header(), header) << "the kept header replaces the envelope's";

  game::PlayerCommandResult withEvents = game::PlayerCommandResultOK();
  withEvents.add_model_events()->set_subject("own");
  recycled.LendEvents(withEvents);
  ASSERT_EQ(withEvents.model_events_size(), 1) << "a result that has events keeps them";
  EXPECT_EQ(withEvents.model_events(0).subject(), "own");

  game::PlayerCommandResult next = game::PlayerCommandResultOK();
  recycled.LendEvents(next);
  EXPECT_EQ(next.model_events_size(), 0) << "the lent events are cleared";
  // A cleared repeated field hands out its old elements again from the front, hence the address of
  // event 0.
  const game::ModelEvent& added = *next.add_model_events();
  EXPECT_EQ(&added, event) << "a new event takes the room of a kept one";
  EXPECT_TRUE(added.subject().empty());
  EXPECT_TRUE(added.raised_by_command().empty());
  EXPECT_EQ(added.ModelEventType_case(), game::ModelEvent::MODELEVENTTYPE_NOT_SET);

  // Two payloads were kept; the first one taken is expected to be that of the second event.
  const auto payload = recycled.TakeProcessedEvent();
  EXPECT_EQ(payload.get(), lastPayload) << "a command-processed payload outlives its cleared event";
  EXPECT_TRUE(payload->command_id().empty());

  game::PlayerCommand unlent;
  recycled.LendHeader(unlent);
  EXPECT_FALSE(unlent.has_header()) << "each kept header is lent once";
}

TEST(RecycledResultsTest, AResultLetGoOfOffTheMainThreadIsNotKept) {
  Engine::TestLoop loop;
  RecycledResults recycled;
  // join() ends the other thread before LendHeader runs, so the two calls never overlap.
  std::thread([&recycled] { recycled.Recycle(Delivered()); }).join();
  game::PlayerCommand command;
  recycled.LendHeader(command);
  EXPECT_FALSE(command.has_header());
}

}  // namespace
}  // namespace Vevidu::Game
