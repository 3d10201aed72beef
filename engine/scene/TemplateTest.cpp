/*
 * Builds a small alert dialog as a template and checks what its instances get. The fixture
 * registers the builder and counts its runs, and the tests then instantiate it under a canvas,
 * press its buttons and measure its rectangles. They show that one built tree is copied for each
 * instance, that references and click bindings lead to the copy's own parts, and that the template
 * itself never wakes. A last test lists registry paths by prefix.
 */
#include "engine/scene/TemplateRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Assets.h"
#include "engine/test/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/NodeBuilder.h"

namespace Engine {
namespace {

// A dialog as the game would write one: its fields wired to children, its
// button's click bound to one of its members.
class AlertDialog : public Component {
  ENGINE_COMPONENT(AlertDialog)
  ENGINE_REFS(Component, header, body, okButton)
 public:
  Ref<Label> header;
  Ref<Label> body;
  Ref<Button> okButton;
  int okClicks = 0;
  bool wiredAtCreate = false;

  void OnOkClicked() { ++okClicks; }

 protected:
  // Records whether the references were already set when the component woke; a copy must have them
  // by this hook, not some time later.
  void OnCreate() override { wiredAtCreate = header && body && okButton; }
};

void BuildAlert(NodeBuilder& root) {
  root.Stretch().Image(Color(0, 0, 0, 0.6f));
  auto panel = root.Child("Panel").Size(920, 640).Panel(Color::White(), 32);
  auto header = panel.Child("Header").StretchTop(110, 70).Label("", 64);
  auto body = panel.Child("Body").Stretch(60, 180, 60, 140).Label("", 44);
  auto ok = panel.Child("OkButton").AnchorBottom(60).Size(420, 150).Panel(Color(0.2f, 0.7f, 0.3f), 24).Button();
  ok.Child("Text").Stretch().Label("OK", 52);
  // Added after the children, since its fields and the click binding need parts that exist. The
  // tree is detached, so OnCreate does not run here with the fields still unset.
  auto& dialog = root.Add<AlertDialog>();
  dialog.header = *header.Get<Label>();
  dialog.body = *body.Get<Label>();
  dialog.okButton = *ok.Get<Button>();
  ok.Get<Button>()->onClick.Bind(dialog, &AlertDialog::OnOkClicked);
}

class TemplateTest : public ::testing::Test {
 protected:
  // The harness member is constructed before this body and resets the engine in doing so; the
  // canvas and the registered builder would be lost if they came first.
  TemplateTest() {
    canvas = &Node::Create("UI");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    TemplateRegistry::Main().Register("UI/Dialogs/AlertDialog", [this](NodeBuilder& root) {
      ++builds;
      BuildAlert(root);
    });
  }
  Harness harness;
  Node* canvas = nullptr;
  int builds = 0;
};

TEST_F(TemplateTest, InstancesAreWiredToTheirOwnPartsWhenTheyWake) {
  Node* first = Assets::Main().Instantiate("UI/Dialogs/AlertDialog", canvas);
  Node* second = Assets::Main().Instantiate("UI/Dialogs/AlertDialog", canvas);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(builds, 1);  // built once, copied for each instance
  EXPECT_EQ(first->Name(), "AlertDialog");
  auto* dialog = second->GetComponent<AlertDialog>();
  EXPECT_TRUE(dialog->wiredAtCreate);
  // Compared with the second dialog's own children: a reference still leading to the template or
  // to the first copy would fail here.
  EXPECT_EQ(dialog->header.Get(), second->Find("Panel/Header")->GetComponent<Label>());
  EXPECT_EQ(dialog->okButton.Get(), second->Find("Panel/OkButton")->GetComponent<Button>());

  // Both instances have the same path, and Click takes the first match.
  EXPECT_TRUE(harness.Click("UI/AlertDialog/Panel/OkButton"));  // the first instance
  EXPECT_EQ(first->GetComponent<AlertDialog>()->okClicks, 1);
  EXPECT_EQ(dialog->okClicks, 0);
  dialog->okButton->Press();
  EXPECT_EQ(dialog->okClicks, 1);
}

TEST_F(TemplateTest, TheTemplateItselfStaysOutOfTheWorld) {
  auto templ = Assets::Main().LoadTemplate("UI/Dialogs/AlertDialog");
  ASSERT_TRUE(templ);
  EXPECT_FALSE(templ->IsInWorld());
  EXPECT_FALSE(templ->GetComponent<AlertDialog>()->wiredAtCreate);  // never woke
  harness.Frame();
  EXPECT_FALSE(harness.Find("**/AlertDialog").Exists());
  EXPECT_EQ(Assets::Main().Instantiate("UI/Dialogs/Missing", canvas), nullptr);
  EXPECT_EQ(Assets::Main().KindAt("UI/Dialogs/AlertDialog"), Assets::Kind::Template);
}

TEST_F(TemplateTest, TheBuilderVocabularyPlacesTheParts) {
  Node* dialog = Assets::Main().Instantiate("UI/Dialogs/AlertDialog", canvas);
  harness.Frame();
  struct Case {
    const char* path;
    Rect expected;  // canvas units = pixels on the 1080 × 1920 screen
  };
  // Screen y grows upwards. The panel is centred, so its bottom is 960 - 320 = 640 and its top
  // 1280. The header starts at 1280 - 70 - 110 = 1100. The body starts at 640 + 140 = 780 and is
  // 640 - 180 - 140 = 320 high. The button's left edge is 540 - 210 = 330.
  const Case cases[] = {
      {"UI/AlertDialog", {0, 0, 1080, 1920}},
      {"UI/AlertDialog/Panel", {80, 640, 920, 640}},
      {"UI/AlertDialog/Panel/Header", {80, 1100, 920, 110}},    // 70 below the panel's top
      {"UI/AlertDialog/Panel/Body", {140, 780, 800, 320}},      // margins 60, 180, 60, 140
      {"UI/AlertDialog/Panel/OkButton", {330, 700, 420, 150}},  // centred, 60 above the bottom
      {"UI/AlertDialog/Panel/OkButton/Text", {330, 700, 420, 150}},
  };
  for (const auto& c : cases) {
    const Rect r = harness.Find(c.path).ScreenRect();
    EXPECT_NEAR(r.x, c.expected.x, 1e-2f) << c.path;
    EXPECT_NEAR(r.y, c.expected.y, 1e-2f) << c.path;
    EXPECT_NEAR(r.width, c.expected.width, 1e-2f) << c.path;
    EXPECT_NEAR(r.height, c.expected.height, 1e-2f) << c.path;
  }
  // The label is on the Text child, so the query has to read below the button node.
  EXPECT_EQ(harness.Find("**/OkButton").Text(), "OK");
  EXPECT_TRUE(harness.Find("**/AlertDialog/Panel").Visible());
  // Destroy queues the dialog; the frame that follows carries it out.
  Object::Destroy(dialog);
  harness.Frame();
  EXPECT_FALSE(harness.Find("**/AlertDialog").Exists());
}

TEST(TemplateRegistryTest, ListsThePathsUnderAPrefixInOrder) {
  // A local registry, so the shared one plays no part and the total below is exact.
  TemplateRegistry registry;
  for (const char* path : {"UI/Dialogs/ConfirmDialog", "UI/Screens/Lobby", "UI/Dialogs/AlertDialog", "UI/DialogsX"})
    registry.Register(path, [](NodeBuilder&) {});
  // "UI/DialogsX" shares the letters but not the closing slash, so it must be left out.
  EXPECT_EQ(registry.Paths("UI/Dialogs/"),
            (std::vector<std::string>{"UI/Dialogs/AlertDialog", "UI/Dialogs/ConfirmDialog"}));
  EXPECT_EQ(registry.Paths().size(), 4U);
  EXPECT_TRUE(registry.Paths("Sounds/").empty());
}

}  // namespace
}  // namespace Engine
