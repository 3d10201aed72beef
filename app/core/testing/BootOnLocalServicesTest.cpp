#include "app/core/testing/BootOnLocalServices.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/net/HttpClient.h"
#include "tools/localservices/FaultRule.h"

namespace Vevidu::Game {
namespace {

using Tools::LocalServices::FaultKind;

class BootOnLocalServicesTest : public Testing::BootOnLocalServices {
 protected:
  Engine::Task<Engine::HttpResult> Discover() {
    Engine::HttpRequest request;
    request.Url = bed.Host().BaseUrl() + "/Discover?Action=Discover&AppId=7001";
    return Engine::HttpClient::Main().Send(std::move(request));
  }
  static double GameSeconds() { return Engine::Clock::Main().RealtimeSinceStartupPrecise(); }
};

// A reply the services are slow to give, their store busy as on a loaded machine, reaches the bed's waits within
// a frame of the game's clock, however long it takes in wall time: no time-out on that clock passes before it.
TEST_F(BootOnLocalServicesTest, AReplySlowInWallTimeComesWithinAFrameOfTheGamesClock) {
  std::promise<void> holding;
  std::thread busy([&] {
    bed.Host().Store().Transact([&](sqlite3*) {
      holding.set_value();
      // What makes the reply slow: the host records every request in the store.
      std::this_thread::sleep_for(std::chrono::seconds(1));
    });
  });
  holding.get_future().wait();
  const double sent = GameSeconds();
  const Engine::Task<Engine::HttpResult> reply = Discover();
  const bool came = FramesUntil([&] { return reply.IsCompleted(); });
  busy.join();
  ASSERT_TRUE(came);
  EXPECT_EQ(reply.Result().StatusCode, 200);
  EXPECT_LE(GameSeconds() - sent, 2.0 / 60) << "the game's clock ran while the reply was slow";
}

// One the services hold on purpose (a fault's delay or stall) lets the game's clock run meanwhile: the game's own
// time-outs are what such a fault is there for.
TEST_F(BootOnLocalServicesTest, AReplyTheServicesHoldOnPurposeLetsTheGamesClockRun) {
  for (const FaultKind kind : {FaultKind::Delay, FaultKind::Stall}) {
    SCOPED_TRACE(kind == FaultKind::Delay ? "delay" : "stall");
    bed.Host().Faults().Add({.Path = "/Discover", .Kind = kind, .DelayTime = std::chrono::seconds(30)});
    const Engine::Task<Engine::HttpResult> reply = Discover();
    const double sent = GameSeconds();
    EXPECT_TRUE(FramesUntil([&] { return GameSeconds() - sent >= 1; }, 120));
    EXPECT_FALSE(reply.IsCompleted()) << "still held";
  }
}

}  // namespace
}  // namespace Vevidu::Game
