/*
 * Opens every dialog template registered under UI/Dialogs/ at each phone size and checks that it
 * shows without errors and keeps its buttons on the screen. The registry supplies the list, so a
 * newly registered dialog is covered without a change here; SampleParameters gives texts to the
 * dialogs it knows. Each run also writes a screenshot under screens/dialogs in the working
 * directory. A second test feeds ButtonsOffScreen a button that is too wide, to show that the
 * check can fail.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/TestLogSink.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/NodeBuilder.h"
#include "ui/UiTemplates.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/dialogs/ConfirmSpendDialog.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/UiTestBed.h"

namespace Vevidu::Game {
namespace {

// Parameters with sample texts for the dialogs that render them; any other
// dialog opens with the base parameters of its path.
std::shared_ptr<BaseDialogParams> SampleParameters(const std::string& path) {
  // Each entry is a function, so every call makes new parameters and no two dialogs share them.
  // std::function turns the derived pointer a lambda returns into one to the base class.
  const std::map<std::string, std::function<std::shared_ptr<BaseDialogParams>()>> samples = {
      {"UI/Dialogs/AlertDialog",
       [] {
         auto p = std::make_shared<AlertDialogParams>();
         p->Header = "Out of Gems";
         p->Body = "You need 120 more gems to play this match. Visit the shop to get more.";
         return p;
       }},
      {"UI/Dialogs/ConfirmDialog",
       [] {
         auto p = std::make_shared<ConfirmDialogParameters>();
         p->Header = "Leave the match?";
         p->Body = "Your opponent wins if you leave now.";
         p->Disposition = ConfirmDisposition::Warning;
         return p;
       }},
      {"UI/Dialogs/ConfirmSpendDialog",
       [] {
         auto p = std::make_shared<ConfirmSpendDialogParameters>();
         p->Header = "Unlock the Golden Tile?";
         p->Body = "Spend gems to unlock it now.";
         // CanAfford is left at false, so the dialog is shown in its cannot-afford state.
         p->Cost = 1250;
         p->CancelText = "Not now";
         return p;
       }},
  };
  const auto found = samples.find(path);
  if (found != samples.end()) return found->second();
  auto parameters = std::make_shared<BaseDialogParams>();
  parameters->AssetName = path;
  return parameters;
}

// The buttons of the open dialogs whose rectangle leaves the screen.
std::vector<std::string> ButtonsOffScreen(UiTestBed& bed, ScreenSize size) {
  std::vector<std::string> outside;
  for (Engine::Button* button : bed.Bindings.UI.Root->GetComponentsInChildren<Engine::Button>()) {
    Engine::Node& node = button->GetNode();
    const Engine::Rect rect = bed.Harness.Find(node.Path()).ScreenRect();
    // Half a pixel of rounding is let through on each side: an x of -0.4 still counts as inside,
    // -0.6 does not.
    const bool inside = rect.x >= -0.5F && rect.y >= -0.5F && rect.x + rect.width <= size.width + 0.5F &&
                        rect.y + rect.height <= size.height + 0.5F;
    if (!inside) outside.push_back(node.Name());
  }
  return outside;
}

std::string FileName(const std::string& path, ScreenSize size) {
  // "UI/Dialogs/AlertDialog" at 720x1280 gives "AlertDialog_720x1280.png". For a path without a
  // slash rfind gives npos, which wraps to 0 when 1 is added, so the whole path is kept.
  return path.substr(path.rfind('/') + 1) + "_" + std::to_string(size.width) + "x" + std::to_string(size.height) +
         ".png";
}

TEST(DialogRegistryTest, EveryDialogOpensHeadlessAtEachPhoneSize) {
  RegisterUiTemplates();
  const std::vector<std::string> paths = Engine::TemplateRegistry::Main().Paths("UI/Dialogs/");
  // Without templates the loops would run zero times and the test would pass.
  ASSERT_FALSE(paths.empty());
  const std::filesystem::path screens = std::filesystem::current_path() / "screens" / "dialogs";
  std::filesystem::create_directories(screens);
  for (const std::string& path : paths) {
    for (const ScreenSize size : kPhoneSizes) {
      SCOPED_TRACE(path + " at " + std::to_string(size.width) + "x" + std::to_string(size.height));
      // A new bed for each pair, so the dialog is the only one and takes layer 0, as the check
      // below expects.
      UiTestBed bed({.width = size.width, .height = size.height});
      Engine::TestLogSink logs;
      bed.UI.ShowDialog(SampleParameters(path));
      bed.Harness.Frame(2);
      EXPECT_NE(bed.UI.CurrentlyDisplayedDialog(0), nullptr);
      EXPECT_TRUE(logs.LinesAt(Engine::LogLevel::Error).empty());
      EXPECT_TRUE(logs.LinesAt(Engine::LogLevel::Fatal).empty());
      EXPECT_EQ(ButtonsOffScreen(bed, size), std::vector<std::string>{});
      EXPECT_TRUE(bed.Harness.Screenshot(screens / FileName(path, size)));
    }
  }
}

TEST(DialogRegistryTest, AButtonOffTheScreenIsCaught) {
  UiTestBed bed({.width = 720, .height = 1280});
  // Registered outside UI/Dialogs/, so the test above does not pick it up, whichever runs first.
  Engine::TemplateRegistry::Main().Register("Tests/OffScreenDialog", [](Engine::NodeBuilder& root) {
    root.Child("Wide").Anchor(Engine::AnchorPreset::Center).Size(1400, 100).Image(Engine::Color::White()).Button();
    root.Add<BaseDialog>();
  });
  auto parameters = std::make_shared<BaseDialogParams>();
  parameters->AssetName = "Tests/OffScreenDialog";
  bed.UI.ShowDialog(parameters);
  bed.Harness.Frame();
  EXPECT_EQ(ButtonsOffScreen(bed, {720, 1280}), std::vector<std::string>{"Wide"});
}

}  // namespace
}  // namespace Vevidu::Game
