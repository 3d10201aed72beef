// The live-ops block of the local services' initial reply, read by the
// client: the seeded windows placed around the service clock's now.

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/hub/testing/HubScope.h"
#include "common/time/DateTimeExtensions.h"
#include "common/time/ITimeProvider.h"
#include "player/ports/IMOTDManager.h"
#include "services/social/liveops/LiveOpsManager.h"
#include "services/social/liveops/MOTDLiveOpsEffect.h"
#include "services/social/testing/LocalSocialPlayers.h"

namespace Vevidu::Services::Social {
namespace {

struct SettableClock : Common::ITimeProvider {
  Common::DateTime GetGameTime() const override { return Now; }
  Common::DateTime Now;
};

struct RecordingMotds : Game::IMOTDManager {
  void AddMOTD(const Game::MOTD& motd) override { Added.push_back(motd); }
  std::vector<Game::MOTD> Added;
};

std::vector<std::int64_t> Ids(const std::vector<const LiveOpsInstance*>& instances) {
  std::vector<std::int64_t> ids;
  for (const auto* instance : instances) ids.push_back(instance->UniqueId());
  return ids;
}

TEST(LiveOpsServiceTest, TheSeededWindowsOpenAroundTheServiceClock) {
  Game::HubScope hub;
  RecordingMotds motds;
  Game::ServiceLocator::SetMOTDs(&motds);
  LocalSocialPlayers local;
  // Two days ahead: the seed's windows move with the service clock.
  local.services.Host().SetClockOffset(std::chrono::hours(48));
  const auto player = local.NewPlayer();
  const auto now = Common::DateTime::FromUtcTimePoint(local.services.Host().Now());

  SettableClock clock;
  clock.Now = now;
  LiveOpsManager manager;
  ASSERT_TRUE(local.Await(manager.Init(*player->Social, player->Init, &clock)));
  EXPECT_EQ(Ids(manager.GetCurrentActiveEvents()), (std::vector<std::int64_t>{1}));
  EXPECT_EQ(Ids(manager.GetUpcomingEvents()), (std::vector<std::int64_t>{2}));
  EXPECT_EQ(Ids(manager.GetEndedEvents()), (std::vector<std::int64_t>{3}));

  // The upcoming window's message is handed over at once, live from its window's start.
  ASSERT_EQ(motds.Added.size(), 1U);
  EXPECT_EQ(motds.Added[0].Id, 2 + MOTDLiveOpsEffect::LiveOpsMotdOffset);
  const auto starts = manager.GetLiveOpsInstanceById(2)->StartsOn();
  EXPECT_EQ(motds.Added[0].LiveDate, Common::DateTimeExtensions::FromUnixTime(
                                         static_cast<std::int64_t>(Common::DateTimeExtensions::ToUnixTime(starts))));
  EXPECT_NEAR((starts - now).TotalSeconds(), 86400, 60);

  clock.Now = starts;
  EXPECT_EQ(Ids(manager.GetCurrentActiveEvents()), (std::vector<std::int64_t>{1, 2}));
}

}  // namespace
}  // namespace Vevidu::Services::Social
