// The booted game's lobby reminds a player who holds pickaxes of the temple:
// a visit shows the reminder with the pickaxes held, its button takes the
// player into the temple, and the next visits within the quiet hours do not
// show it again.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/lobby/testing/LobbyOnLocalServices.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/time/DateTimeExtensions.h"
#include "engine/scene/Node.h"
#include "engine/test/NodeQuery.h"
#include "features/rewards/temple/TempleManager.h"
#include "features/rewards/temple/TempleReminderDialog.h"
#include "player/Player.h"
#include "player/commands/GrantResourceCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {
namespace {

// Completed levels that open the temple.
constexpr int kTempleOpen = 10;
constexpr int kPickaxes = 3;

class TempleReminderReachTest : public Testing::LobbyOnLocalServices {
 protected:
  static bool ShowsTheReminder() { return TopDialog() != nullptr && TopDialog()->TypeName() == "TempleReminderDialog"; }
  // Moves the clocks an hour into the temple's next opening, unless it is open now.
  void IntoTheTemplesWindow() {
    if (TempleManager().IsActive()) return;
    const game::TempleSchedule& schedule = TempleManager::Component(*GameState::Player()).schedule();
    ASSERT_GT(schedule.recur_duration(), 0);
    const auto now = static_cast<std::int64_t>(Common::DateTimeExtensions::ToUnixTime(GameTime::Now()));
    const std::int64_t untilNext =
        ((schedule.start_time() - now) % schedule.recur_duration() + schedule.recur_duration()) %
        schedule.recur_duration();
    MoveTheClocks(untilNext + 3600);
    ASSERT_TRUE(TempleManager().IsActive());
  }
  static bool OnTheTemple() { return ActiveScreen() != nullptr && ActiveScreen()->TypeName() == "TempleScreenView"; }
  // Visits the lobby until one shows the reminder, closing what the visits before it show instead (each visit
  // shows one prompt); the types closed on the way.
  std::vector<std::string> VisitUntilTheReminder(int visits) {
    std::vector<std::string> closed;
    for (int visit = 0; visit < visits; ++visit) {
      ShowTheLobby();
      if (!FramesUntil([] { return TopDialog() != nullptr; }, 600)) continue;
      if (ShowsTheReminder()) break;
      BaseDialog* dialog = TopDialog();
      closed.emplace_back(dialog->TypeName());
      dialog->Close();
      FramesUntil([&] { return TopDialog() != dialog; }, 600);
    }
    return closed;
  }
};

TEST_F(TempleReminderReachTest, AVisitWithPickaxesShowsTheReminderWhoseButtonOpensTheTempleOnceInItsQuietHours) {
  BootHome();
  PastTheTutorials();
  ReachLevel(kTempleOpen);
  IntoTheTemplesWindow();
  Await(game::Enqueue(GrantResourceCommand::Create(KnownETs::ResourceTemplePickaxe, kPickaxes, "test")));

  const std::vector<std::string> before = VisitUntilTheReminder(8);
  ASSERT_TRUE(ShowsTheReminder()) << "after " << ::testing::PrintToString(before);
  BaseDialog* reminder = TopDialog();
  const std::int64_t held =
      GameState::Player()->GetResourceValue(KnownETs::ResourceTemplePickaxe, GameTime::Now(), true);
  EXPECT_GE(held, kPickaxes);
  EXPECT_EQ(harness.Find(reminder->GetNode().Path() + "/**/Pickaxes/Amount").Text(), std::to_string(held))
      << "the reminder counts the pickaxes held";
  EXPECT_TRUE(FramesUntil(
      [] { return GameState::Player()->Record().client_timers().count(TempleReminderDialog::SeenKey) > 0; }, 600))
      << "shown, the reminder keeps quiet for its hours";
  FramesUntil([] { return false; }, 60);
  Shoot("temple-reminder");

  ASSERT_TRUE(TapShowing(reminder->GetNode().Path() + "/**/Play"));
  ASSERT_TRUE(FramesUntil(OnTheTemple, 3000)) << "the reminder's button leads into the temple";
  CloseWhatTheVisitShows();
  ASSERT_TRUE(TapShowing(ActiveScreen()->GetNode().Path() + "/Back"));
  ASSERT_TRUE(FramesUntil([] { return Lobby() != nullptr; }, 3000));

  VisitUntilTheReminder(4);
  EXPECT_FALSE(ShowsTheReminder()) << "the reminder shows once in its quiet hours";
}

}  // namespace
}  // namespace Vevidu::Game
