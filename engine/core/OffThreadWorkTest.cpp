#include "engine/core/OffThreadWork.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/TestLoop.h"

namespace Engine {
namespace {

class OffThreadWorkTest : public ::testing::Test {
 protected:
  ~OffThreadWorkTest() override { work.Hold(false); }

  TestLoop loop;
  OffThreadWork& work = OffThreadWork::Main();
  std::vector<int> order;  // main thread only
};

TEST_F(OffThreadWorkTest, ADeliveryNotHeldRunsAtTheNextPump) {
  const auto ticket = work.Begin();
  std::thread([&, ticket] { work.Deliver(ticket, [&] { order.push_back(1); }); }).join();
  EXPECT_TRUE(work.Await(std::chrono::milliseconds(0)));
  loop.Frame();
  EXPECT_EQ(order, (std::vector<int>{1}));
}

// The wait ends once every piece has delivered or been abandoned; held
// deliveries reach no flow until released, then in the order the pieces were
// handed over, though the later one finished first.
TEST_F(OffThreadWorkTest, HeldDeliveriesWaitForTheReleaseAndGoInTheOrderBegun) {
  work.Hold(true);
  const auto first = work.Begin();
  const auto second = work.Begin();
  const auto replaced = work.Begin();
  std::thread([&, second] { work.Deliver(second, [&] { order.push_back(2); }); }).join();
  EXPECT_FALSE(work.Await(std::chrono::milliseconds(20))) << "the first is under way";
  work.Abandon(replaced);
  std::thread late([&, first] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    work.Deliver(first, [&] { order.push_back(1); });
  });
  EXPECT_TRUE(work.Await(std::chrono::seconds(10)));
  late.join();
  for (int frame = 0; frame < 3; ++frame) loop.Frame();
  EXPECT_TRUE(order.empty()) << "held back";
  work.Release();
  loop.Frame();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace Engine
