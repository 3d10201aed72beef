/*
 * Checks the Enqueue overload that takes a manager pointer, using a fake manager that records the
 * envelopes it gets and answers at once. A test calls Enqueue and then looks at two things: what
 * reached the fake and which task came back. The fake's tasks are finished or null from the start,
 * so no message loop, player or storage is involved. The `panicked` switch must be set before the
 * call, since the fake reads it while it handles the command.
 */
#include "player/pipeline/PlayerCommandEnqueue.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/TestLogSink.h"
#include "player/ports/ISimulationManager.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {
namespace {

class FakeSimulation : public ISimulationManager {
 public:
  Engine::Task<SimulationInitializationResult> Init(std::int64_t, std::string, ISaveStateManager*) override {
    return {};
  }
  Engine::Task<bool> Reset() override { return {}; }
  void Update() override {}
  void Panic(const std::string&) override {}
  void Suspend() override {}
  void Resume() override {}
  void ForceSave() override {}
  bool PersistenceEnabled() const override { return true; }
  void SetPersistenceEnabled(bool) override {}

  Engine::Task<game::PlayerCommandResult> EnqueueCommand(game::PlayerCommand command) override {
    // The envelope is recorded before the panic check, so a test can see what arrived even when no
    // task is given back.
    received.push_back(std::move(command));
    // Empty braces make a default task, which is the null task that IsNull recognises.
    if (panicked) return {};
    return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
  }
  std::vector<game::PlayerCommand> received;
  bool panicked = false;
};

game::PlayerCommand SetFlag() {
  game::PlayerCommand command;
  command.mutable_set_flag()->set_flag_name("watched_rv");
  return command;
}

TEST(PlayerCommandEnqueueTest, HandsTheEnvelopeToTheSimulationAndReturnsItsTask) {
  FakeSimulation simulation;
  const auto task = game::Enqueue(&simulation, SetFlag());
  ASSERT_EQ(simulation.received.size(), 1u);
  EXPECT_EQ(simulation.received.front().set_flag().flag_name(), "watched_rv");
  // A header here would mean that Enqueue had stamped the envelope on its way to the manager.
  EXPECT_FALSE(simulation.received.front().has_header());
  ASSERT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_TRUE(task.Result().successful());
}

TEST(PlayerCommandEnqueueTest, APanickedSimulationGivesNoTaskAndAwaitingItFailsOnlyTheAwaiter) {
  FakeSimulation simulation;
  simulation.panicked = true;
  const auto task = game::Enqueue(&simulation, SetFlag());
  EXPECT_TRUE(task.IsNull());
  // The lambda is a coroutine, so the failed await ends up in the task it returns and does not
  // escape from the call.
  auto awaiter = [](Engine::Task<game::PlayerCommandResult> pending) -> Engine::Task<void> { co_await pending; };
  EXPECT_TRUE(awaiter(task).IsFaulted());
}

TEST(PlayerCommandEnqueueTest, WithoutASimulationTheCommandIsDroppedWithAnError) {
  Engine::TestLogSink log;
  const auto task = game::Enqueue(nullptr, SetFlag());
  EXPECT_TRUE(task.IsNull());
  EXPECT_EQ(log.Matching("No simulation manager to enqueue SetFlag").size(), 1u);
}

}  // namespace
}  // namespace Vevidu::Game
