#include "tools/explorer/ReachedWatch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Tweens.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/NodeBuilder.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/testing/UiTestBed.h"

namespace Vevidu::Tools::Explorer {
namespace {

constexpr const char* kFlash = "UI/Dialogs/Tests/Flash";

// A dialog that opens and closes in the frames of one drag, between two looks of the walk's own, is reached
// once, at the frame it first shows.
TEST(ReachedWatchTest, ADialogThatOpensAndClosesBetweenTwoLooksIsReached) {
  Game::UiTestBed bed;
  Engine::TemplateRegistry::Main().Register(kFlash, [](Engine::NodeBuilder& root) {
    root.Stretch();
    root.Add<Game::BaseDialog>();
  });
  const Screens screens;
  std::vector<std::string> reached;
  ReachedWatch watch(screens, [&](const std::string& path) { reached.push_back(path); });
  watch.Follow(bed.Harness.Loop());
  watch.Look();
  ASSERT_TRUE(reached.empty()) << "nothing shows yet";

  // Opened and closed again by the time the drag ends.
  Engine::Tweens::DelayedCall(0.05F, [&] {
    auto parameters = std::make_shared<Game::BaseDialogParams>();
    parameters->AssetName = kFlash;
    bed.UI.ShowDialog(parameters);
  });
  Engine::Tweens::DelayedCall(0.3F, [&] {
    for (const int layer : bed.UI.DialogSortOrder()) {
      if (Game::BaseDialog* dialog = bed.UI.CurrentlyDisplayedDialog(layer)) dialog->Close();
    }
  });
  bed.Harness.Drag(Engine::Vec2(100, 100), Engine::Vec2(100, 600), 0.5);
  bed.Harness.Frame(10);
  ASSERT_FALSE(screens.DialogOnTop()) << "closed again";
  watch.Look();
  EXPECT_EQ(reached, std::vector<std::string>{kFlash});
}

// What a busy overlay over the game hides is reached once a frame shows it without the overlay.
TEST(ReachedWatchTest, WhatALoadingScreenHidesIsReachedOnceItGoes) {
  Game::UiTestBed bed;
  Engine::TemplateRegistry::Main().Register(kFlash, [](Engine::NodeBuilder& root) {
    root.Stretch();
    root.Add<Game::BaseDialog>();
  });
  const Screens screens;
  std::vector<std::string> reached;
  ReachedWatch watch(screens, [&](const std::string& path) { reached.push_back(path); });
  watch.Follow(bed.Harness.Loop());
  Engine::Node& overlay = Engine::NodeBuilder(*bed.Bindings.UI.SystemCanvas)
                              .Child("Overlay")
                              .Stretch()
                              .Add<Game::LoadingScreen>()
                              .GetNode();
  auto parameters = std::make_shared<Game::BaseDialogParams>();
  parameters->AssetName = kFlash;
  bed.UI.ShowDialog(parameters);
  bed.Harness.Frame(10);
  ASSERT_TRUE(screens.DialogOnTop());
  EXPECT_TRUE(reached.empty()) << "under the overlay";
  Engine::Object::Destroy(&overlay);
  bed.Harness.Frame(2);
  EXPECT_EQ(reached, std::vector<std::string>{kFlash});
}

}  // namespace
}  // namespace Vevidu::Tools::Explorer
