#include "tools/explorer/Screens.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/NodeBuilder.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"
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

}  // namespace
}  // namespace Vevidu::Tools::Explorer
