/*
 * Opens a dialog with a title and an optional close cross and checks on the drawn result that the
 * title's text stays clear of the cross. RegisterFrame puts a builder for the wanted frame under
 * kAsset, Params names that asset, and ShowDialog then builds it, so RegisterFrame has to come
 * before the dialog is shown. The table goes from a title that fits to one that must end in an
 * ellipsis, and a last test covers a dialog without a cross.
 */
#include "ui/dialogs/DialogTitles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/NodeBuilder.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

constexpr const char* kAsset = "Tests/TitledDialog";
// Contains layer 0, which the only dialog of a new bed takes.
constexpr const char* kPanel = "UI/DialogCanvas/0/TitledDialog/Panel";

// The dialogs' shared frame: a panel, its title across the top and the red cross in its corner.
struct Frame {
  const char* title;
  Engine::Label::Alignment alignment;
  bool cross;
  // The cross as the shared part names it, or as a dialog building its own does ("Close").
  const char* crossName = DialogTitles::CloseButtonName;
};

void RegisterFrame(const Frame& frame) {
  // The frame is captured by value, because the builder runs later, when the dialog is shown, and
  // the caller's frame may be a temporary. Its char pointers are copied as pointers, so they must
  // point to lasting text such as literals.
  Engine::TemplateRegistry::Main().Register(kAsset, [frame](Engine::NodeBuilder& root) {
    root.Stretch();
    root.Add<BaseDialog>();
    Engine::NodeBuilder panel = TemplateParts::DialogPanel(root, 1000, 900);
    TemplateParts::Label(panel.Child("Title").StretchTop(110, 30), frame.title, 60, TemplatePalette::Ink,
                         frame.alignment);
    if (!frame.cross) return;
    // Compares the text, since comparing two char pointers would only compare addresses.
    if (std::string(frame.crossName) == DialogTitles::CloseButtonName) {
      TemplateParts::CloseCross(panel);
    } else {
      Engine::NodeBuilder close =
          panel.Child(frame.crossName).Anchor(Engine::AnchorPreset::TopRight, {-20, -20}).Size(110, 110);
      TemplateParts::Button(close, TemplatePalette::Red, 55);
      TemplateParts::FingerTouchArea(close);
    }
  });
}

std::shared_ptr<BaseDialogParams> Params() {
  auto parameters = std::make_shared<BaseDialogParams>();
  parameters->AssetName = kAsset;
  return parameters;
}

// Where the title's glyphs are drawn, in screen pixels.
Engine::Rect DrawnText(Engine::Harness& harness, const std::string& path) {
  Engine::Rect drawn;
  // The last item drawn under the path wins; with none drawn the rectangle stays as default-built.
  for (const Engine::DrawItem* item : harness.Shown().ForPath(path)) drawn = item->bounds;
  return drawn;
}

// At the window's size and at a phone's, a title keeps clear of the dialog's close cross: a
// translation longer than its box shrinks, and one longer still ends in an ellipsis; a centred title
// stays centred; a dialog without a cross keeps its title as made.
TEST(DialogTitlesTest, ATitleKeepsClearOfTheCloseButtonInEveryLength) {
  struct Case {
    const char* name;
    Frame frame;
    bool shrinks;
    bool ellipsized;
  };
  // Rows without a crossName get the shared CloseButton; "own cross" names it "Close" and so takes
  // the other branch of RegisterFrame.
  const Case cases[] = {
      {"short", {"Ligue", Engine::Label::Alignment::MiddleCenter, true}, false, false},
      {"French", {"Gagnez des points de ligue", Engine::Label::Alignment::MiddleCenter, true}, true, false},
      {"own cross",
       {"Votre parcours vous attend maintenant", Engine::Label::Alignment::MiddleCenter, true, "Close"},
       true,
       false},
      {"left-aligned",
       {"Gagnez des points de ligue chaque semaine", Engine::Label::Alignment::MiddleLeft, true},
       true,
       false},
      {"far too long",
       {"Gagnez des points de ligue a chaque partie jouee contre un adversaire de votre niveau "
        "et montez de division chaque semaine jusqu'au sommet",
        Engine::Label::Alignment::MiddleCenter, true},
       true,
       true},
  };
  for (const Case& c : cases) {
    for (const ScreenSize size : {ScreenSize{540, 960}, ScreenSize{1080, 1920}}) {
      SCOPED_TRACE(std::string(c.name) + " at " + size.Name());
      UiTestBed bed({.width = size.width, .height = size.height});
      // Registers the same path again for each row, so the dialog opened next is built from this
      // row's frame.
      RegisterFrame(c.frame);
      bed.UI.ShowDialog(Params());
      bed.Harness.Advance(0.5);
      const std::string title = std::string(kPanel) + "/Title";
      const auto& label = *bed.Harness.Find(title).One().GetComponent<Engine::Label>();
      const Engine::Rect cross = bed.Harness.Find(std::string(kPanel) + "/" + c.frame.crossName).ScreenRect();
      const Engine::Rect text = DrawnText(bed.Harness, title);
      EXPECT_LT(text.XMax(), cross.XMin()) << "the title's text ends before the cross";
      // The frame sets the title at 60, so a smaller laid-out size means that it shrank; the lower
      // limit is 60 * 0.6 = 36.
      EXPECT_EQ(label.Layout().fontSize < 60, c.shrinks);
      // 0x2026 is the code point of the ellipsis character, looked for as the last glyph.
      EXPECT_EQ(label.Layout().glyphs.back().codepoint == 0x2026, c.ellipsized);
      if (c.frame.alignment == Engine::Label::Alignment::MiddleCenter) {
        const Engine::Rect panel = bed.Harness.Find(kPanel).ScreenRect();
        // Allows 2% of the panel's width, for instance 10 pixels on a panel 500 wide.
        EXPECT_NEAR(text.Center().x, panel.Center().x, 0.02F * panel.width) << "a centred title stays centred";
      }
      EXPECT_THAT(ScreenFindings(bed.Harness, Engine::ScreenScan::Check::Covered), ::testing::IsEmpty());
      EXPECT_THAT(EveryScreenFinding(bed.Harness), ::testing::IsEmpty());
      const std::filesystem::path screens = std::filesystem::current_path() / "screens" / "dialogs";
      std::filesystem::create_directories(screens);
      EXPECT_TRUE(bed.Harness.Screenshot(screens / (std::string("title_") + c.name + "_" + size.Name() + ".png")));
    }
  }
}

TEST(DialogTitlesTest, ATitleWithoutACloseButtonKeepsItsBox) {
  UiTestBed bed({.width = 540, .height = 960});
  RegisterFrame({"Gagnez des points de ligue", Engine::Label::Alignment::MiddleCenter, false});
  bed.UI.ShowDialog(Params());
  bed.Harness.Advance(0.5);
  const Engine::Rect panel = bed.Harness.Find(kPanel).ScreenRect();
  const Engine::Rect title = bed.Harness.Find(std::string(kPanel) + "/Title").ScreenRect();
  EXPECT_NEAR(title.width, panel.width, 1);
  // Narrowing a title switches bestFit on, so false here shows that the title was left alone.
  EXPECT_FALSE(bed.Harness.Find(std::string(kPanel) + "/Title").One().GetComponent<Engine::Label>()->bestFit);
}

}  // namespace
}  // namespace Vevidu::Game
