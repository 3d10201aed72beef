/*
 * Drives the UI manager of a UiTestBed and checks what its calls leave behind in the node tree,
 * the blur source, the rendered pixels and the error log. A test calls the manager, moves time on
 * through bed.Harness (seconds with Advance, frames with Frame, a task with Await) and then reads
 * the state. Placements and icons are created by path, so tests register small templates under
 * their paths before asking for them. The clock's time scale and the template registry are reached
 * through static Main() accessors rather than the bed, so a fixture that changes the time scale
 * has to put it back.
 */
#include "ui/core/UIManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/hub/testing/HubScope.h"
#include "content/testing/FakePlayer.h"
#include "engine/core/Clock.h"
#include "engine/core/TestLogSink.h"
#include "engine/device/Screen.h"
#include "engine/fx/BlurSource.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/test/NodeQuery.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilder.h"
#include "game/templates/content.pb.h"
#include "schema/game/testing/FakeEntityTemplateProvider.h"
#include "ui/core/UXHighlightableElement.h"
#include "ui/testing/ProbeDialog.h"
#include "ui/testing/UiTestBed.h"

namespace Vevidu::Game {
namespace {

// Game time stands still in this fixture unless a test restarts it, so whatever still happens
// during Advance must be running on real time. That separates the two clocks of a blur toggle: the
// strength ramp follows game time, the freeze of the blur source follows real time.
class BlurTimingsTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the bed is set up at normal speed and time stops
  // only afterwards.
  BlurTimingsTest() { Engine::Clock::Main().SetTimeScale(0); }
  // The main clock outlives the fixture; left at 0 it would stop game time for the tests that run
  // next.
  ~BlurTimingsTest() override { Engine::Clock::Main().SetTimeScale(1); }

  Engine::BlurSource& Source() const { return *bed.Bindings.Blur.BlurSource; }
  // An update rate of 0 means the blurred picture is kept and no longer refreshed, while infinity,
  // as checked below, sets no limit.
  bool Frozen() const { return Source().maxUpdateRate == 0; }

  UiTestBed bed;
};

// The checks bracket the 0.1 s mark: at 0.08 s the source still updates, at 0.08 + 0.04 = 0.12 s
// it is frozen.
TEST_F(BlurTimingsTest, AnInstantToggleFreezesAfterATenthOfASecondOfRealTime) {
  bed.UI.ToggleBlurBackground(true, false);
  EXPECT_TRUE(Source().Enabled());
  EXPECT_EQ(Source().strength, bed.UI.MaxBlurStrength());
  EXPECT_TRUE(std::isinf(Source().maxUpdateRate));
  bed.Harness.Advance(0.08);
  EXPECT_FALSE(Frozen());
  bed.Harness.Advance(0.04);
  EXPECT_TRUE(Frozen());

  // Switching off must also lift the freeze left by the switch-on, hence the check that the rate
  // is no longer 0.
  bed.UI.ToggleBlurBackground(false, false);
  EXPECT_FALSE(Source().Enabled());
  EXPECT_EQ(Source().strength, 0);
  EXPECT_FALSE(Frozen());
}

// The animated toggle waits longer, so that the picture is not frozen halfway up the ramp: still
// live at 0.95 s, frozen at 1.05 s. With game time stopped the ramp itself never advances here.
TEST_F(BlurTimingsTest, AnAnimatedToggleFreezesAfterOneSecondOfRealTime) {
  bed.UI.ToggleBlurBackground(true, true);
  EXPECT_TRUE(Source().Enabled());
  EXPECT_EQ(Source().strength, 0);  // the ramp starts from nothing
  bed.Harness.Advance(0.95);
  EXPECT_FALSE(Frozen());
  bed.Harness.Advance(0.1);
  EXPECT_TRUE(Frozen());
}

// The ramp is partly up at 0.4 s and at full strength by 0.9 s, which is inside the 1 s before the
// freeze. The way down is as quick, and the source may be disabled only at its end, or the blur
// would vanish in one step.
TEST_F(BlurTimingsTest, TheRampRunsOnGameTime) {
  Engine::Clock::Main().SetTimeScale(1);
  bed.UI.ToggleBlurBackground(true, true);
  bed.Harness.Advance(0.4);
  EXPECT_GT(Source().strength, 0);
  EXPECT_LT(Source().strength, bed.UI.MaxBlurStrength());
  bed.Harness.Advance(0.5);
  EXPECT_FLOAT_EQ(Source().strength, bed.UI.MaxBlurStrength());

  bed.UI.ToggleBlurBackground(false, true);
  bed.Harness.Advance(0.9);
  EXPECT_EQ(Source().strength, 0);
  EXPECT_FALSE(Source().Enabled());  // disabled once the ramp is down
}

// If the first schedule survived, it would freeze the source at 0.1 s, in the middle of the second
// toggle's ramp. The checks fall at 0.15 s, past the first deadline, at 0.95 s, just before the
// second one, and at 1.1 s, after it.
TEST_F(BlurTimingsTest, ASecondToggleWithinATenthCancelsTheFirstsSchedule) {
  bed.UI.ToggleBlurBackground(true, false);  // would freeze at 0.1 s
  bed.Harness.Advance(0.05);
  bed.UI.ToggleBlurBackground(true, true);  // freezes at 1.05 s instead
  bed.Harness.Advance(0.1);
  EXPECT_FALSE(Frozen());
  bed.Harness.Advance(0.8);
  EXPECT_FALSE(Frozen());
  bed.Harness.Advance(0.15);
  EXPECT_TRUE(Frozen());
}

// The source must not be enabled just to fade out a blur that is not there. The freeze is
// scheduled regardless of that, and lands between the checks at 0.5 s and 1.05 s.
TEST_F(BlurTimingsTest, AnAnimatedOffWhileDisabledStartsNoRampButStillFreezes) {
  bed.UI.ToggleBlurBackground(false, true);
  EXPECT_FALSE(Source().Enabled());
  bed.Harness.Advance(0.5);
  EXPECT_FALSE(Source().Enabled());
  EXPECT_FALSE(Frozen());
  bed.Harness.Advance(0.55);
  EXPECT_TRUE(Frozen());
}

// The red channel, 0 to 255, at a pixel.
int RedAt(const Engine::RgbaImage& image, int x, int y) {
  // Rounds instead of truncating, so that a channel a hair below 1 still reads 255 and not 254.
  return static_cast<int>(std::lround(image.PixelAt(x, y).r * 255));
}

TEST(BlurAllTest, TheBackgroundBehindAnOpenDialogIsBlurred) {
  // 216×384 pixels show the 1080×1920 reference canvas at a fifth.
  UiTestBed bed({.width = 216, .height = 384, .raster = true});
  Engine::TemplateRegistry::Main().Register("Tests/Stripes", [](Engine::NodeBuilder& root) {
    root.Stretch();
    for (int i = 0; i < 27; ++i) {
      // The first and third arguments are insets from the sides: stripe 1 gets 40 on the left and
      // 1080 - 40 - 40 = 1000 on the right, which leaves it 40 units wide. 27 such stripes fill
      // the 1080 exactly.
      const float left = static_cast<float>(i) * 40;
      root.Child("Stripe" + std::to_string(i))
          .Stretch(left, 0, 1080 - left - 40, 0)
          .Image(i % 2 == 0 ? Engine::Color::Black() : Engine::Color::White());
    }
  });
  std::vector<std::string> log;
  ProbeDialog::Register(log);
  bed.UI.SetBackground("Tests/Stripes");
  bed.UI.ShowDialog(ProbeDialog::Params(log, "A"));
  bed.Harness.Frame();
  // Stripes are 8 pixels wide; rows near the top lie outside the dialog's panel.
  const int row = 370;
  Engine::RgbaImage sharp = bed.Harness.Pixels();
  // Pixel 3 lies in stripe 0, which is black and covers pixels 0 to 7; pixel 11 lies in stripe 1,
  // which is white and covers 8 to 15. Blurring mixes neighbours, so below the dark sample must
  // rise and the bright one must fall.
  EXPECT_LE(RedAt(sharp, 3, row), 3);
  EXPECT_GE(RedAt(sharp, 11, row), 252);

  bed.UI.BlurAll();
  bed.Harness.Frame(2);
  Engine::RgbaImage blurred = bed.Harness.Pixels();
  EXPECT_GT(RedAt(blurred, 3, row), 40);
  EXPECT_LT(RedAt(blurred, 11, row), 215);
  // While everything is blurred, the dialog canvas hangs under the background canvas instead of
  // the root.
  EXPECT_EQ(bed.Bindings.UI.DialogCanvas->Parent(), bed.Bindings.UI.BackgroundCanvas);

  bed.UI.UnBlurAll();
  bed.Harness.Frame();
  EXPECT_EQ(bed.Bindings.UI.DialogCanvas->Parent(), bed.Bindings.UI.Root);
  // Being back under the root is not enough. Siblings draw in order, so the dialog canvas also has
  // to regain a place before the system canvas, or dialogs would cover it.
  EXPECT_LT(bed.Bindings.UI.DialogCanvas->SiblingIndex(), bed.Bindings.UI.SystemCanvas->SiblingIndex());
  Engine::RgbaImage again = bed.Harness.Pixels();
  EXPECT_LE(RedAt(again, 3, row), 3);
}

// Later siblings draw over earlier ones, so this list is the stacking order of the whole UI. A
// canvas added or moved in the bindings has to be placed here on purpose.
TEST(SceneBindingsTest, TheSystemCanvasDrawsAboveTheDialogCanvas) {
  UiTestBed bed;
  const UIBindings& ui = bed.Bindings.UI;
  std::vector<std::string> order;
  for (Engine::Node* child : ui.Root->Children()) order.push_back(child->Name());
  EXPECT_EQ(order,
            (std::vector<std::string>{"BackgroundCanvas", "SceneCanvas", "HUDCanvas", "FeatureBarCanvas", "AdBarCanvas",
                                      "BackgroundBlurCanvas", "DialogCanvas", "FTUECanvas", "SystemCanvas"}));
  EXPECT_FALSE(bed.Bindings.Blur.BlurSource->Enabled());
  EXPECT_FALSE(ui.FTUE.BaseCanvas->ActiveSelf());
  EXPECT_NE(bed.Bindings.Camera.MainCamera, nullptr);
  EXPECT_NE(bed.Bindings.Misc.MuteDetector, nullptr);
  // Layer 0 exists without any dialog having been shown, because Init builds it.
  EXPECT_EQ(bed.UI.DialogLayerCanvas(0)->Parent(), ui.DialogCanvas);
}

// A tall phone's camera cut-out: the bars over the screens keep below it, as the screens do.
TEST(SceneBindingsTest, TheHudTheFeatureBarAndTheTutorialsReadoutKeepToTheSafeArea) {
  UiTestBed bed({.width = 1080, .height = 2400});
  // Cuts 2400 - 2304 = 96 pixels off the top; y counts upwards from the bottom edge. The area is
  // set after the bed is built, so the canvases have to follow a change and not just read it once.
  Engine::Screen::SetSafeArea(Engine::RectI{0, 0, 1080, 2304});
  bed.Harness.Frame();
  const UIBindings& ui = bed.Bindings.UI;
  for (Engine::Node* canvas : {ui.HUDCanvas, ui.FeatureBarCanvas}) {
    const Engine::Rect shown = Engine::NodeQuery({canvas}, nullptr).ScreenRect();
    EXPECT_NEAR(shown.YMax(), 2304, 0.5F) << canvas->Name();
    EXPECT_NEAR(shown.YMin(), 0, 0.5F) << canvas->Name();
  }
  // The tutorials' developer readout too, once a tutorial shows.
  ui.FTUE.BaseCanvas->SetActive(true);
  bed.Harness.Frame();
  Engine::Node& readout = ui.FTUE.FTUEDebugText->GetNode();
  EXPECT_LE(Engine::NodeQuery({&readout}, nullptr).ScreenRect().YMax(), 2304.5F);
  // The shades of the dialogs and the tutorials still darken the whole screen.
  EXPECT_NEAR(Engine::NodeQuery({ui.DialogCanvas}, nullptr).ScreenRect().YMax(), 2400, 0.5F);
}

class HighlightableElementsTest : public ::testing::Test {
 protected:
  // On a node outside the scene, so that only the test registers it.
  UXHighlightableElement& Element(const std::string& key) {
    nodes.push_back(Engine::Node::CreateDetached("Element"));
    auto& element = nodes.back()->AddComponent<UXHighlightableElement>();
    element.HighlightKey = key;
    return element;
  }

  // Declared before the bed and therefore destroyed after it: the manager's registry holds plain
  // pointers to the elements on these nodes.
  std::vector<std::shared_ptr<Engine::Node>> nodes;
  UiTestBed bed;
  // Built after the bed, so the exact message lists below do not include what is logged while the
  // bed is set up.
  Engine::TestLogSink logs;
};

// Registering hands out the unique id, and the registry files elements by key and then by id. That
// is why two elements can share a key, and why removing one leaves the other in place.
TEST_F(HighlightableElementsTest, ElementsAreFoundByKeyUntilTheyUnregister) {
  UXHighlightableElement& a = Element("PlayButton");
  UXHighlightableElement& b = Element("PlayButton");
  bed.UI.RegisterHighlightableElement(a);
  bed.UI.RegisterHighlightableElement(b);
  EXPECT_FALSE(a.UniqueID.empty());
  EXPECT_NE(a.UniqueID, b.UniqueID);
  EXPECT_EQ(bed.UI.GetHighlightableElements("PlayButton", true).size(), 2U);
  bed.UI.UnregisterHighlightableElement(a);
  EXPECT_EQ(bed.UI.GetHighlightableElements("PlayButton", true), std::vector<UXHighlightableElement*>{&b});
  EXPECT_EQ(logs.MessagesAt(Engine::LogLevel::Error),
            std::vector<std::string>{"Duplicate highlightable element PlayButton"})
      << "a second element under a key is an error by default";
}

// Registration follows the node's active state at once, with no frame in between. An element that
// was active before it had a key has missed its chance, so its owner must call Register() after
// setting one.
TEST_F(HighlightableElementsTest, AnElementFollowsItsNodeAndMayGetItsKeyLater) {
  Engine::Node& node = Engine::Node::Create("TileSection", bed.Bindings.UI.SceneCanvas);
  auto& element = node.AddComponent<UXHighlightableElement>();
  bed.Harness.Frame();
  EXPECT_FALSE(element.IsRegistered) << "nothing is filed without a key";
  element.HighlightKey = "TileSection_1";
  element.Register();
  ASSERT_TRUE(element.IsRegistered);
  // Kept as a copy, because the element's own id is overwritten when it registers again.
  const std::string firstId = element.UniqueID;
  EXPECT_EQ(bed.UI.GetHighlightableElements("TileSection_1", false), std::vector<UXHighlightableElement*>{&element});

  node.SetActive(false);
  EXPECT_FALSE(element.IsRegistered);
  EXPECT_TRUE(bed.UI.GetHighlightableElements("TileSection_1", false).empty());
  node.SetActive(true);
  EXPECT_TRUE(element.IsRegistered);
  EXPECT_NE(element.UniqueID, firstId) << "each registration gets a new id";

  // Destroying the node must take the element out of the registry too, or a later lookup would
  // return a dangling pointer.
  Engine::Object::DestroyImmediate(&node);
  EXPECT_TRUE(bed.UI.GetHighlightableElements("TileSection_1", false).empty());
}

// The five expected messages come in call order. Registering the first "Shop" element and looking
// up "Missing" without errorOnMissing log nothing. The element that never registered also has the
// key "Shop" but is not filed, so the count is 2 and not 3.
TEST_F(HighlightableElementsTest, MistakesAreLoggedAsErrors) {
  UXHighlightableElement& noKey = Element("");
  bed.UI.RegisterHighlightableElement(noKey);
  bed.UI.UnregisterHighlightableElement(noKey);
  UXHighlightableElement& neverRegistered = Element("Shop");
  bed.UI.UnregisterHighlightableElement(neverRegistered);
  UXHighlightableElement& first = Element("Shop");
  UXHighlightableElement& second = Element("Shop");
  bed.UI.RegisterHighlightableElement(first);
  bed.UI.RegisterHighlightableElement(second);
  EXPECT_EQ(bed.UI.GetHighlightableElements("Shop", false).size(), 2U);  // both stay
  EXPECT_TRUE(bed.UI.GetHighlightableElements("Missing", false).empty());
  bed.UI.GetHighlightableElements("Missing", true);
  EXPECT_EQ(logs.MessagesAt(Engine::LogLevel::Error),
            (std::vector<std::string>{"No highlight key was provided", "No highlight key was provided",
                                      "Highlightable element had no unique ID provided",
                                      "Duplicate highlightable element Shop",
                                      "Couldn't find any highlightable elements by key Missing"}));
}

TEST(UIManagerPlacementTest, PlacementsGoUnderTheirCanvasesAndTheBackgroundIsReplaced) {
  UiTestBed bed;
  for (const char* path : {"Tests/Back1", "Tests/Back2", "Tests/Hud", "Tests/Raw"})
    Engine::TemplateRegistry::Main().Register(path, [](Engine::NodeBuilder& root) { root.Size(10, 10); });
  // Result() is read straight away, so these placements have to be finished when the call returns.
  // The Ref turns null when its node is destroyed, which a plain pointer could not show.
  const Engine::Ref<Engine::Node> first(bed.UI.SetBackground("Tests/Back1").Result());
  Engine::Node* second = bed.UI.SetBackground("Tests/Back2").Result();
  bed.Harness.Frame();
  EXPECT_FALSE(first);
  EXPECT_EQ(second->Parent(), bed.Bindings.UI.BackgroundCanvas);
  EXPECT_EQ(bed.UI.ActiveBackground(), second);
  bed.UI.ClearBackground();
  bed.Harness.Frame();
  EXPECT_EQ(bed.UI.ActiveBackground(), nullptr);

  EXPECT_EQ(bed.UI.AddHUDElement("Tests/Hud").Result()->Parent(), bed.Bindings.UI.HUDCanvas);
  // -1 selects the dialog canvas itself, while 0 is a real layer with a canvas of its own.
  EXPECT_EQ(bed.UI.AddRawToDialogCanvas("Tests/Raw", -1).Result()->Parent(), bed.Bindings.UI.DialogCanvas);
  EXPECT_EQ(bed.UI.AddRawToDialogCanvas("Tests/Raw", 0).Result()->Parent(), bed.UI.DialogLayerCanvas(0));
  EXPECT_EQ(bed.UI.AddRawToSystemCanvas("Tests/Raw").Result()->Parent(), bed.Bindings.UI.SystemCanvas);
  EXPECT_EQ(bed.UI.AddHUDElement("Tests/Missing").Result(), nullptr);
}

// Both nodes are anchored to the centre of the same parent, so a flyer that has arrived has the
// target's own anchored position, (200, 300). At 0.25 s of the 0.5 s flight the task must still be
// pending.
TEST(UIManagerPlacementTest, AnimateObjectFliesOntoItsTargetAndStaysUnderTheSceneCanvas) {
  UiTestBed bed;
  Engine::NodeBuilder scene(*bed.Bindings.UI.SceneCanvas);
  Engine::Node& flyer = scene.Child("Flyer").Anchor(Engine::AnchorPreset::Center, {-300, -400}).Size(50, 50);
  Engine::Node& target = scene.Child("Target").Anchor(Engine::AnchorPreset::Center, {200, 300}).Size(80, 80);
  Engine::Task<void> flight = bed.UI.AnimateObject(flyer, target, 0.5F);
  bed.Harness.Advance(0.25);
  EXPECT_FALSE(flight.IsCompleted());
  bed.Harness.Await(flight, 1);
  EXPECT_EQ(flyer.Parent(), bed.Bindings.UI.SceneCanvas);
  const Engine::Vec2 at = flyer.Rect().AnchoredPosition();
  EXPECT_NEAR(at.x, 200, 0.5);
  EXPECT_NEAR(at.y, 300, 0.5);
}

TEST(UIManagerTest, BackgroundScaleFactorIsClampedToTheUnitRange) {
  UiTestBed bed;
  Engine::Node* parent = bed.Bindings.UI.BackgroundCanvas->Parent();
  struct Case {
    float scale;
    float expected;
  };
  // The factor is (scale - min) / (max - min), held between 0 and 1. The midpoint gives 0.5;
  // without the clamp 0.001 would give about -1.17 and 1 about 429.
  const float mid = (UIManager::MinScaleBackground + UIManager::MaxScaleBackground) / 2;
  for (const Case& c : {Case{0.001F, 0}, Case{UIManager::MinScaleBackground, 0}, Case{mid, 0.5F},
                        Case{UIManager::MaxScaleBackground, 1}, Case{1, 1}}) {
    parent->Rect().SetLocalScale({c.scale, c.scale, 1});
    EXPECT_NEAR(bed.UI.BackgroundScaleFactor(), c.expected, 1e-4) << c.scale;
  }
}

// Templates of hand-made content whose icons are placeholder templates named after them.
class IconLoadersTest : public ::testing::Test {
 protected:
  IconLoadersTest() {
    HubScope::StandInPlayer(&player, &player.Record());
    for (const char* path : {"Icons/Plain", "Icons/Hero", "Tiles/Gold", "Icons/Old"}) {
      Engine::TemplateRegistry::Main().Register(
          path, [](Engine::NodeBuilder& root) { root.Size(40, 40).Image(Engine::Color::White()); });
    }
    slot = &Engine::NodeBuilder(*bed.Bindings.UI.SceneCanvas)
                .Child("Slot")
                .Size(120, 120)
                .Image(Engine::Color::Black())
                .GetNode();
    // Something for the loaders to replace, so that a test can tell an emptied slot from an
    // untouched one.
    Engine::Node::Create("Old", slot);
  }
  // Returns the component set so that a test can add a tile style or a hero icon to the same
  // template.
  game::ComponentSet& Add(std::int32_t etid, const char* icon) {
    game::ComponentSet& components = templates.Add(etid);
    components.mutable_asset()->mutable_icon()->set_path(icon);
    return components;
  }
  std::vector<std::string> Children() const {
    std::vector<std::string> names;
    for (Engine::Node* child : slot->Children()) {
      // A destroyed child can still be listed while its destruction is pending; it no longer
      // counts as content.
      if (!child->IsPendingDestroy()) names.push_back(child->Name());
    }
    return names;
  }

  UiTestBed bed;
  game::FakeEntityTemplateProvider templates;
  // Built from the templates, so it has to be declared after them.
  FakePlayer player{templates};
  Engine::Node* slot = nullptr;
  Engine::TestLogSink logs;
};

// Template 2 has both pictures and its tile style wins over its icon. Template 3 has an icon too,
// but its Collectible tag stops the loader from placing anything, and the old content stays.
// Template 4 has an empty icon path, which clears the slot.
TEST_F(IconLoadersTest, TheIconRuleChoosesTileStyleThenCollectibleThenIcon) {
  Add(1, "Icons/Plain");
  Add(2, "Icons/Plain").mutable_tile_style()->mutable_tile_prefab()->set_path("Tiles/Gold");
  Add(3, "Icons/Plain");
  templates.Template(3).add_tags(game::Collectible);
  Add(4, "");
  struct Case {
    std::int32_t etid;
    const char* shown;  // the object placed in the slot, or "" for none
    std::vector<std::string> children;
  };
  // A template without a picture empties the slot as a missing asset does, and asks for nothing.
  for (const Case& c :
       {Case{1, "Plain", {"Plain"}}, Case{2, "Gold", {"Gold"}}, Case{3, "", {"Old"}}, Case{4, "", {}}}) {
    SCOPED_TRACE(c.etid);
    // Every pass needs an "Old" child to start from, since cases 1 and 2 replace it and case 3
    // expects to find it kept.
    Engine::Node::Create("Old", slot);
    for (Engine::Node* child : slot->Children()) {
      if (child->Name() != "Old") Engine::Object::DestroyImmediate(child);
    }
    Engine::Node* shown = bed.Harness.Await(bed.UI.SetIcon(*slot->GetComponent<Engine::Image>(), c.etid));
    EXPECT_EQ(shown ? shown->Name() : "", c.shown);
    EXPECT_FALSE(slot->GetComponent<Engine::Image>()->Enabled());
    bed.Harness.Frame();
    EXPECT_EQ(Children(), c.children);
  }
  EXPECT_TRUE(logs.MessagesAt(Engine::LogLevel::Error).empty());
}

TEST_F(IconLoadersTest, MissingTemplatesAndReferencesAreLoggedAndShowNothing) {
  EXPECT_EQ(bed.Harness.Await(bed.UI.SetIcon(*slot, 77)), nullptr);
  EXPECT_EQ(bed.Harness.Await(bed.UI.SetHeroIcon(*slot, 78)), nullptr);
  EXPECT_EQ(bed.Harness.Await(bed.UI.SetImage(*slot, nullptr)), nullptr);
  EXPECT_EQ(logs.MessagesAt(Engine::LogLevel::Error),
            (std::vector<std::string>{"Couldn't find an et by id 77", "Couldn't find an et by id 78",
                                      "Can't set icon, asset ref was null"}));
  // A failed lookup gives up before it touches the slot, unlike a template that exists but has no
  // picture.
  EXPECT_EQ(Children(), std::vector<std::string>{"Old"});
}

// Template 1 names both pictures and shows the hero one; template 2 has only the icon and shows
// that. The second call replaces the first call's object, so a single child remains.
TEST_F(IconLoadersTest, TheHeroIconFallsBackToTheIcon) {
  Add(1, "Icons/Plain").mutable_asset()->mutable_hero_icon()->set_path("Icons/Hero");
  Add(2, "Icons/Plain");
  EXPECT_EQ(bed.Harness.Await(bed.UI.SetHeroIcon(*slot, 1))->Name(), "Hero");
  EXPECT_EQ(bed.Harness.Await(bed.UI.SetHeroIcon(*slot, 2))->Name(), "Plain");
  bed.Harness.Frame();
  EXPECT_EQ(Children(), std::vector<std::string>{"Plain"});
}

}  // namespace
}  // namespace Vevidu::Game
