/*
 * Runs a scripted "pay" command on a test bed and compares the strings a recording listener
 * collects, in order, with those expected. One test restarts the bed between two commands, the
 * other destroys the follower before the command runs.
 */
#include "tools/explorer/CommandFollower.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testing/TempDirectory.h"
#include "player/Player.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/ScriptedCommands.h"
#include "tools/explorer/CommandListener.h"

namespace Vevidu::Tools::Explorer {
namespace {

struct Hearing : CommandListener {
  std::vector<std::string> lines;
  void Starts(const game::PlayerCommand& command, const Game::Player&) override {
    lines.push_back("starts " + command.admin().string_argument());
  }
  void Heard(const game::PlayerCommand& command, const game::PlayerCommandResult&, const Game::Player&) override {
    lines.push_back("heard " + command.admin().string_argument());
  }
};

class CommandFollowerTest : public ::testing::Test {
 public:
  CommandFollowerTest() : bed(dir.Path()), scripts(bed.Registry) {
    scripts.AddSync("pay", [](Game::Player&) {});
    EXPECT_TRUE(bed.Init().Successful);
  }

  // Members initialise in this order: the bed needs the directory's path, and the scripts need the
  // bed's registry.
  Common::TempDirectory dir;
  Game::PlayerTestBed bed;
  Game::ScriptedCommands scripts;
  Hearing heard;
};

// The fault that let a claim a boot settles go unheld: a restart's new manager was never followed.
TEST_F(CommandFollowerTest, FollowsTheManagerARestartMakes) {
  CommandFollower follower({&heard});
  follower.Follow();
  bed.Run(Game::ScriptedCommands::Make("pay"));
  bed.Restart();
  // The follower moves over between the restart and `Init`, so its observers are in place before
  // the second "pay" runs.
  follower.Follow();
  ASSERT_TRUE(bed.Init().Successful);
  bed.Run(Game::ScriptedCommands::Make("pay"));

  EXPECT_EQ(heard.lines, (std::vector<std::string>{"starts pay", "heard pay", "starts pay", "heard pay"}));
}

TEST_F(CommandFollowerTest, AManagerStillThereHearsNothingOnceTheFollowerWent) {
  {
    // The inner scope ends the follower while the bed lives on, so its destructor has to detach
    // the observers.
    CommandFollower follower({&heard});
    follower.Follow();
  }
  bed.Run(Game::ScriptedCommands::Make("pay"));

  EXPECT_TRUE(heard.lines.empty());
}

}  // namespace
}  // namespace Vevidu::Tools::Explorer
