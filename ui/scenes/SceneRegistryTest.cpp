#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/device/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/NodeBuilder.h"
#include "ui/scenes/MainScene.h"
#include "ui/scenes/ScreenView.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/WidgetTestScreen.h"

namespace Vevidu::Game {
namespace {

// A screen another feature would add to the home scene.
class LobbyProbe : public ScreenView {
  ENGINE_COMPONENT(LobbyProbe)
};

// Gives null when the load yields nothing or a scene of another type, so callers assert on the
// result before using it.
MainScene* LoadMain(UiTestBed& bed) {
  return dynamic_cast<MainScene*>(bed.Harness.Await(bed.UI.LoadScene("MainScene", nullptr, true)));
}

// Checks one entry per screen id, each with a path derived from its id and a container to be built
// in, then renders the scene to a picture named after the size.
TEST(SceneRegistryTest, TheMainSceneLoadsFromItsTemplateAtEachPhoneSize) {
  for (const ScreenSize& size : kPhoneSizes) {
    UiTestBed bed({.width = size.width, .height = size.height, .raster = true});
    MainScene* scene = LoadMain(bed);
    ASSERT_NE(scene, nullptr) << size.Name();
    EXPECT_TRUE(bed.UI.IsSceneActive(UIManager::MainScene));
    EXPECT_TRUE(scene->InputEnabled()) << "set-up drops the touch catcher";
    std::vector<std::string> ids;
    for (const auto& info : scene->screenViews) {
      ids.push_back(info.id);
      EXPECT_EQ(info.assetPath, MainScene::ScreenAssetPath(info.id));
      EXPECT_TRUE(info.container) << info.id;
    }
    // Comparing whole vectors checks the order and the count as well as the names.
    EXPECT_EQ(ids, MainScene::ScreenIds());
    bed.Harness.Frame(2);
    const auto png = Testing::OutputDirectory() / ("scenes_main_" + size.Name() + ".png");
    EXPECT_TRUE(bed.Harness.Screenshot(png)) << png;
    EXPECT_TRUE(std::filesystem::exists(png));
    EXPECT_TRUE(bed.Harness.Find("**/MainScene/Title").Exists());
  }
}

// A tall phone's camera cut-out: the screens keep below it, the backdrop fills behind it.
TEST(SceneRegistryTest, TheMainScenesScreensKeepToTheSafeArea) {
  UiTestBed bed({.width = 1080, .height = 2400});
  // Y grows upwards, so a height of 2304 from 0 leaves the top 96 of 2400 pixels outside the safe
  // area.
  Engine::Screen::SetSafeArea(Engine::RectI{0, 0, 1080, 2304});
  ASSERT_NE(LoadMain(bed), nullptr);
  bed.Harness.Frame();
  const Engine::Rect screens = bed.Harness.Find("**/MainScene/Screens").ScreenRect();
  EXPECT_NEAR(screens.YMax(), 2304, 0.5F);
  EXPECT_NEAR(screens.YMin(), 0, 0.5F);
  EXPECT_NEAR(bed.Harness.Find("**/MainScene/Backdrop").ScreenRect().YMax(), 2400, 0.5F);
}

TEST(SceneRegistryTest, TheMainSceneShowsAnAddedScreenAndOffersItTheBackKeyBeforeTheQuitPrompt) {
  UiTestBed bed;
  // Registered before the scene is asked for "Lobby", as the screen can only be built from a
  // template found at its path.
  Engine::TemplateRegistry::Main().Register("UI/Screens/Lobby",
                                            [](Engine::NodeBuilder& root) { root.Stretch().Add<LobbyProbe>(); });
  MainScene* scene = LoadMain(bed);
  ScreenView* lobby =
      bed.Harness.Await(scene->BeginShowScreenAsync("Lobby", {}, true, false, ScreenView::TransitionType::Swipe, ""));
  ASSERT_NE(dynamic_cast<LobbyProbe*>(lobby), nullptr);
  EXPECT_TRUE(lobby->GetNode().IsChildOf(bed.Harness.Find("**/MainScene/Screens").One()));

  // The lobby was shown first and so has no screen to go back to. The 0.5 s outlasts the 0.3 s
  // slide, after which no screen is active.
  bed.UI.OnEscapePressed();  // the lobby takes it and goes back to no screen
  bed.Harness.Advance(0.5);
  EXPECT_EQ(scene->GetActiveScreenView(), nullptr);
  EXPECT_FALSE(bed.Harness.Find("**/ConfirmDialog").Exists());

  bed.UI.OnEscapePressed();  // no screen left: the quit prompt
  bed.Harness.Frame();
  EXPECT_TRUE(bed.Harness.Find("**/ConfirmDialog").Exists());
}

}  // namespace
}  // namespace Vevidu::Game
