/*
 * Drives a manager through a private DeepLinks source and a hand-stepped loop, then checks the
 * queue, GameState and the captured log. The cases follow a link before activation, after it, when
 * it is malformed and across a restart. GameState and the parked slot outlive a single manager, so
 * the fixture resets them around each test.
 */
#include "app/deeplinks/DeepLinkManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/hub/GameState.h"
#include "common/hub/testing/HubScope.h"
#include "engine/core/Logger.h"
#include "engine/core/TestLogSink.h"
#include "engine/core/TestLoop.h"
#include "platform/deeplinks/DeepLinks.h"

namespace Vevidu::Game {
namespace {

using Link = DeepLinkManager::Link;

const Link Reset = {{"AppAction", "ConfirmResetPassword"}, {"token", "tok-1"}, {"hash", "hash-1"}};

class DeepLinkManagerTest : public ::testing::Test {
 protected:
  DeepLinkManagerTest() {
    GameState::SetIsRestarting(false);
    GameState::SetLoadComplete(false);
    GameState::SetResetPassword("", "");
    GameState::SetGoToResetPassword(false);
    // Must precede Init, which would move a link left in the slot into this test's queue.
    DeepLinkManager::ActivatedOnRestart().reset();
    manager.Init();
  }
  ~DeepLinkManagerTest() override {
    manager.ShutDown();
    DeepLinkManager::ActivatedOnRestart().reset();
    GameState::SetIsRestarting(false);
  }

  // Steps the loop because Process resumes only on the next frame; ten frames bound the wait for a
  // task that never completes.
  bool Run(Engine::Task<bool> task) {
    for (int frame = 0; frame < 10 && !task.IsCompleted(); ++frame) loop.Frame();
    EXPECT_TRUE(task.IsCompleted());
    return task.Result();
  }
  void Frames(int count = 3) {
    for (int frame = 0; frame < count; ++frame) loop.Frame();
  }

  HubScope hubs;
  Engine::TestLoop loop;
  Engine::TestLogSink logs;
  // Declared before the manager, which keeps a reference to it, so it is also destroyed after the
  // manager.
  Platform::DeepLinks::DeepLinks links;
  DeepLinkManager manager{links};
};

TEST_F(DeepLinkManagerTest, AResetLinkDuringStartUpWaitsAndSetsTheHomeSceneFlag) {
  links.Deliver(Reset);
  Frames();
  // Frames alone do not drain the queue; only Activate starts the processing.
  EXPECT_EQ(manager.Queue().size(), 1U);
  EXPECT_TRUE(GameState::ResetPasswordToken().empty());
  EXPECT_TRUE(Run(manager.Activate()));
  EXPECT_EQ(GameState::ResetPasswordToken(), "tok-1");
  EXPECT_EQ(GameState::ResetPasswordHash(), "hash-1");
  EXPECT_TRUE(GameState::GoToResetPassword());
  // The secrets of the link never reach the log.
  for (const auto& line : logs.Lines()) {
    EXPECT_EQ(line.message.find("tok-1"), std::string::npos);
    EXPECT_EQ(line.message.find("hash-1"), std::string::npos);
  }
}

TEST_F(DeepLinkManagerTest, ActivateWithNothingQueuedAnswersFalse) { EXPECT_FALSE(Run(manager.Activate())); }

TEST_F(DeepLinkManagerTest, LinksAfterActivationAreProcessedAtOnce) {
  EXPECT_FALSE(Run(manager.Activate()));
  // With loading complete, the reset goes to the main scene rather than through the flag.
  GameState::SetLoadComplete(true);
  links.Deliver(Reset);
  Frames();
  EXPECT_TRUE(manager.Queue().empty());
  EXPECT_EQ(GameState::ResetPasswordToken(), "tok-1");
  // The boot has ended: the home scene is asked at once, not flagged.
  EXPECT_FALSE(GameState::GoToResetPassword());
}

TEST_F(DeepLinkManagerTest, UnsupportedOrIncompleteLinksChangeNothing) {
  struct Case {
    Link link;
    std::string error;
  };
  // The second row shows that the action name is matched by exact case; the third has no action at
  // all and so expects no error.
  const std::vector<Case> cases = {
      {{{"AppAction", "InvitedByPlayer"}}, "Unsupported app action InvitedByPlayer"},
      {{{"AppAction", "confirmresetpassword"}, {"token", "t"}, {"hash", "h"}},
       "Unsupported app action confirmresetpassword"},
      {{{"token", "t"}, {"hash", "h"}}, ""},
      {{{"AppAction", "ConfirmResetPassword"}, {"token", "t"}}, "Failed to parse reset password - hash was missing"},
      {{{"AppAction", "ConfirmResetPassword"}, {"hash", "h"}}, "Failed to parse reset password - token was missing"},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so the count of one error below belongs to this link alone.
    logs.Clear();
    EXPECT_TRUE(Run(DeepLinkManager::Process(c.link)));
    const auto errors = logs.MessagesAt(Engine::LogLevel::Error);
    if (c.error.empty()) {
      EXPECT_TRUE(errors.empty());
    } else {
      // Fatal on a mismatch, since the next line reads errors[0].
      ASSERT_EQ(errors.size(), 1U) << c.error;
      EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
    EXPECT_TRUE(GameState::ResetPasswordToken().empty());
    EXPECT_FALSE(GameState::GoToResetPassword());
  }
}

TEST_F(DeepLinkManagerTest, OnlyTheLastLinkDuringARestartReachesTheNextManager) {
  GameState::SetIsRestarting(true);
  links.Deliver({{"AppAction", "ConfirmResetPassword"}, {"token", "first"}, {"hash", "h1"}});
  // Overwrites the slot that held "first", as it keeps a single link; the manager's own queue
  // stays empty.
  links.Deliver({{"AppAction", "ConfirmResetPassword"}, {"token", "second"}, {"hash", "h2"}});
  EXPECT_TRUE(manager.Queue().empty());
  manager.ShutDown();
  GameState::SetIsRestarting(false);
  DeepLinkManager next(links);
  next.Init();
  ASSERT_EQ(next.Queue().size(), 1U);
  // Init moved the link out and reset the slot, so a further manager would not receive it again.
  EXPECT_FALSE(DeepLinkManager::ActivatedOnRestart().has_value());
  EXPECT_TRUE(Run(next.Activate()));
  EXPECT_EQ(GameState::ResetPasswordToken(), "second");
  next.ShutDown();
}

}  // namespace
}  // namespace Vevidu::Game
