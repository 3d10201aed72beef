// The match-prefetch step of the boot against the local services.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "app/core/MainGame.h"
#include "app/core/StartupContext.h"
#include "app/core/testing/BootOnLocalServices.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "match/play/GameMatchManager.h"
#include "match/play/MatchTimeOuts.h"
#include "services/social/BotManager.h"
#include "services/social/SocialManager.h"
#include "services/social/matches/Match.h"
#include "services/social/matches/MatchManager.h"

namespace Vevidu::Game {
namespace {

class MatchPrefetchStartupTest : public Testing::BootOnLocalServices {
 protected:
  Services::Social::MatchManager& Matches() const { return *context->Social->Matches(); }
  template <class T>
  T Await(const Engine::Task<T>& task) {
    EXPECT_TRUE(FramesUntil([&] { return task.IsCompleted(); }));
    return task.Result();
  }
};

TEST_F(MatchPrefetchStartupTest, TheMatchesAreSettledBeforeTheHomeSceneAndAStaleMatchIsGivenUpOnce) {
  BootHome();
  ASSERT_NE(context->GameMatches, nullptr) << "the social step made the game's match manager";
  EXPECT_EQ(ServiceLocator::GameMatches(), context->GameMatches.get());
  ASSERT_NE(Matches().Me(), nullptr);
  // The tick's passes may have asked for more since the home scene opened.
  EXPECT_GE(Matches().Me()->ScheduledBotMatches.size(), 3u) << "a new player's windows, asked before the home scene";

  // A match against a bot that never gets going, kept from the service's own expiry.
  const std::int64_t bot = context->Social->Bots()->BotPlayerIds().front();
  const auto made = Await(Matches().CreateCustomMatch(bot, "custom", true, "", "Default", std::nullopt, 0, "", "", ""));
  ASSERT_NE(made, nullptr);
  ASSERT_NE(made->NewMatch, nullptr);
  const std::string id = made->NewMatch->UniqueId;
  ASSERT_NE(Await(Matches().ExtendMatch(id, 1'000'000, "test", std::nullopt)), nullptr);

  // Eighty hours later the next start gives it up before the home scene.
  bed.Host().SetClockOffset(std::chrono::seconds(MatchTimeOuts::StaleSeconds + 60));
  MainGame::Instance()->Restart();
  WaitForTheBoot();
  ASSERT_FALSE(Panicked()) << PanicMessage();
  const Services::Social::Match* stale = Matches().FindMatch(id);
  ASSERT_NE(stale, nullptr);
  EXPECT_EQ(stale->Status, Services::Social::Match::MatchStatus_Complete);
  EXPECT_TRUE(stale->Conceded);
  EXPECT_EQ(stale->ConcededBy, GameState::GameAccount()->GameAccountId);
}

}  // namespace
}  // namespace Vevidu::Game
