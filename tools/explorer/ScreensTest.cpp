#include "tools/explorer/Screens.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "features/teams/TeamChatView.h"
#include "services/social/chat/ChatRoom.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/testing/UiTestBed.h"

namespace Vevidu::Tools::Explorer {
namespace {

// Two templates whose roots share a name: the dialog on top is the one its
// parameters asked for, not the first of that name.
TEST(ScreensTest, ADialogIsNamedByTheTemplateItWasShownFrom) {
  Game::UiTestBed bed;
  for (const char* path : {"UI/Dialogs/Announcements/Journey", "UI/Dialogs/Journeys/Journey"}) {
    Engine::TemplateRegistry::Main().Register(path, [](Engine::NodeBuilder& root) {
      root.Stretch();
      root.Add<Game::BaseDialog>();
    });
  }
  const Screens screens;
  auto parameters = std::make_shared<Game::BaseDialogParams>();
  parameters->AssetName = "UI/Dialogs/Journeys/Journey";
  bed.UI.ShowDialog(parameters);
  bed.Harness.Frame(10);

  ASSERT_TRUE(screens.DialogOnTop());
  EXPECT_EQ(screens.Top(), "UI/Dialogs/Journeys/Journey");
}

// A toast whose card lets every tap through is read through, as the player reads what it slides over: the
// check is of the dialog or the scene beneath, and reads the toast with it.
TEST(ScreensTest, AToastThatTakesNoTapsIsReadWithWhatItCovers) {
  Game::UiTestBed bed;
  Engine::TemplateRegistry::Main().Register("UI/Dialogs/Tests/Toast", [](Engine::NodeBuilder& root) {
    root.Stretch();
    root.Add<Game::BaseDialog>();
    Engine::NodeBuilder card = root.Child("Card").Size(600, 200).Panel(Engine::Color::White(), 20);
    card.Add<Engine::CanvasGroup>().blocksRaycasts = false;
  });
  Engine::TemplateRegistry::Main().Register("UI/Dialogs/Tests/Panel", [](Engine::NodeBuilder& root) {
    root.Stretch();
    root.Add<Game::BaseDialog>();
    root.Child("Card").Size(600, 600).Panel(Engine::Color::White(), 20);
  });
  const Screens screens;
  ASSERT_NE(bed.Harness.Await(bed.UI.LoadScene("MainScene", nullptr, true)), nullptr);
  const auto show = [&](const char* path, bool system) {
    auto parameters = std::make_shared<Game::BaseDialogParams>();
    parameters->AssetName = path;
    parameters->IsSystemDialog = system;
    bed.UI.ShowDialog(parameters);
    bed.Harness.Frame(10);
  };
  show("UI/Dialogs/Tests/Toast", true);
  const std::string scene = screens.Shown().back();
  ASSERT_EQ(screens.Top(), "UI/Dialogs/Tests/Toast");
  EXPECT_EQ(screens.TopTakingTaps(), scene) << "the scene beneath the toast";
  EXPECT_EQ(screens.ReadWith(scene), std::vector<std::string>{"UI/Dialogs/Tests/Toast"});

  // Over a dialog that takes taps, shown first.
  for (const int layer : bed.UI.DialogSortOrder()) {
    if (Game::BaseDialog* dialog = bed.UI.CurrentlyDisplayedDialog(layer)) dialog->Close();
  }
  bed.Harness.Frame(10);
  show("UI/Dialogs/Tests/Panel", false);
  show("UI/Dialogs/Tests/Toast", true);
  ASSERT_EQ(screens.Top(), "UI/Dialogs/Tests/Toast");
  EXPECT_EQ(screens.TopTakingTaps(), "UI/Dialogs/Tests/Panel");
  EXPECT_EQ(screens.ReadWith("UI/Dialogs/Tests/Panel"), std::vector<std::string>{"UI/Dialogs/Tests/Toast"})
      << "the scene under a dialog that takes taps is not read with it";
}

// A toast shown over a dialog and the scene: each node is filed under what
// shows it, the toast's under the toast, the dialog's under the dialog, and
// one no dialog holds under the scene beneath them.
TEST(ScreensTest, ANodeIsFiledUnderTheDialogOrTheSceneThatShowsIt) {
  Game::UiTestBed bed;
  for (const char* path : {"UI/Dialogs/Tests/Panel", "UI/Dialogs/Tests/Toast"}) {
    Engine::TemplateRegistry::Main().Register(path, [](Engine::NodeBuilder& root) {
      root.Stretch();
      root.Add<Game::BaseDialog>();
      root.Child("Title").Size(100, 100);
    });
  }
  const Screens screens;
  ASSERT_NE(bed.Harness.Await(bed.UI.LoadScene("MainScene", nullptr, true)), nullptr);
  for (const char* path : {"UI/Dialogs/Tests/Panel", "UI/Dialogs/Tests/Toast"}) {
    auto parameters = std::make_shared<Game::BaseDialogParams>();
    parameters->AssetName = path;
    parameters->IsSystemDialog = std::string(path).ends_with("Toast");
    bed.UI.ShowDialog(parameters);
  }
  bed.Harness.Frame(10);
  const auto shown = screens.Shown();
  ASSERT_EQ(shown.size(), 3U) << "the toast, the dialog and the scene";
  ASSERT_EQ(shown[0], "UI/Dialogs/Tests/Toast");
  const auto pathOf = [&bed](const char* name) {
    for (Game::BaseDialog* dialog : bed.Bindings.UI.Root->GetComponentsInChildren<Game::BaseDialog>()) {
      if (dialog->GetNode().Name() == name) return dialog->GetNode().Find("Title")->Path();
    }
    return std::string();
  };
  struct Case {
    std::string node;
    std::string owner;
  };
  for (const Case& c : {Case{pathOf("Toast"), "UI/Dialogs/Tests/Toast"},
                        Case{pathOf("Panel"), "UI/Dialogs/Tests/Panel"}, Case{"StandInBanner/Bar/Label", shown[2]}}) {
    SCOPED_TRACE(c.node);
    ASSERT_FALSE(c.node.empty());
    EXPECT_EQ(screens.OwnerOf(c.node), c.owner);
  }
}

// A busy overlay over the whole game stops it; one confined to a panel (a
// team chat reloading its messages) covers that panel, not the game, and is
// named, so that the walk can tell one that goes from one that stays.
TEST(ScreensTest, ABusyOverlayInsideAPanelDoesNotCoverTheGame) {
  struct Case {
    const char* name;
    bool inAPanel;
    bool active;
    bool overTheGame;
    std::string overAPanel;
  };
  for (const Case& c : {Case{"over the game", false, true, true, ""},
                        Case{"in a panel", true, true, false, "UI/SystemCanvas/Panel/Overlay"},
                        Case{"hidden", false, false, false, ""}, Case{"hidden in a panel", true, false, false, ""}}) {
    SCOPED_TRACE(c.name);
    Game::UiTestBed bed;
    Engine::NodeBuilder canvas(*bed.Bindings.UI.SystemCanvas);
    Engine::NodeBuilder holder = c.inAPanel ? canvas.Child("Panel").Anchor(Engine::AnchorPreset::Center).Size(600, 900)
                                            : canvas.Child("Whole").Stretch();
    holder.Child("Overlay").Stretch().Active(c.active).Add<Game::LoadingScreen>();
    bed.Harness.Frame();
    EXPECT_EQ(Screens::BusyOverlayOverTheGame(), c.overTheGame);
    EXPECT_EQ(Screens::BusyOverlayOverAPanel(), c.overAPanel);
  }
}

// A team chat shown without its room is named, so that the walk can tell a room that comes from one that
// never does; one with its room, or one not shown, is no such chat.
TEST(ScreensTest, ATeamChatShownWithoutItsRoomIsNamed) {
  Services::Social::ChatRoomJoinResultMessage joined;
  joined.Successful = true;
  joined.RoomId = "team-7";
  joined.RoomType = Services::Social::ChatRoomType::Team;
  const auto room = Services::Social::ChatRoom::ParseFromJoinResult(joined, nullptr, nullptr);
  struct Case {
    const char* name;
    bool shown;
    bool withRoom;
    std::string named;
  };
  for (const Case& c : {Case{"waiting for its room", true, false, "UI/SystemCanvas/Chat"},
                        Case{"with its room", true, true, ""}, Case{"not shown", false, false, ""}}) {
    SCOPED_TRACE(c.name);
    Game::UiTestBed bed;
    Engine::NodeBuilder canvas(*bed.Bindings.UI.SystemCanvas);
    Engine::NodeBuilder chat = canvas.Child("Chat").Stretch();
    auto& view = chat.Add<Game::TeamChatView>();
    if (c.withRoom) view.TeamRoom = room;
    chat.Active(c.shown);
    bed.Harness.Frame();
    EXPECT_EQ(Screens::TeamChatWithoutItsRoom(), c.named);
  }
}

}  // namespace
}  // namespace Vevidu::Tools::Explorer
