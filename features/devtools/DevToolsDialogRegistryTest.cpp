/*
 * Opens each dialog that the developer tools add to the template registry, at each phone size, in
 * a fresh headless bed, and checks it for logged errors, buttons outside the screen and unresolved
 * texts. The paths come from the registry itself, so a newly registered dialog is covered without
 * a change here. Each pass also writes a screenshot below the working directory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "engine/core/TestLogSink.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "features/devtools/AdminManager.h"
#include "features/devtools/DevToolsTemplates.h"
#include "player/Player.h"
#include "player/testing/MapExperiments.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/UiTemplates.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/UiTestBed.h"

namespace Vevidu::Game {
namespace {

// The developer dialogs' paths: what the tools register beyond the UI framework's own.
std::vector<std::string> DeveloperDialogPaths() {
  // The baseline has to be read before the tools register, because a path already in it is dropped
  // from the result.
  RegisterUiTemplates();
  const std::vector<std::string> before = Engine::TemplateRegistry::Main().Paths("UI/Dialogs/");
  RegisterDevToolsTemplates();
  std::vector<std::string> added;
  for (const std::string& path : Engine::TemplateRegistry::Main().Paths("UI/Dialogs/")) {
    if (std::ranges::find(before, path) == before.end()) added.push_back(path);
  }
  return added;
}

std::vector<std::string> ButtonsOffScreen(UiTestBed& bed, ScreenSize size) {
  std::vector<std::string> outside;
  for (Engine::Button* button : bed.Bindings.UI.Root->GetComponentsInChildren<Engine::Button>()) {
    // No active check is made here, unlike for the labels in RawKeys.
    if (!Inside(bed.Harness.Find(button->GetNode().Path()).ScreenRect(), size))
      outside.push_back(button->GetNode().Path());
  }
  return outside;
}

// Labels whose text is a raw key ("sheet:key") or an unfilled substitution.
std::vector<std::string> RawKeys(UiTestBed& bed) {
  // The key must start with a letter or underscore, so "12:Title" is caught but a clock time such
  // as "12:30" is not.
  static const std::regex missing("^[0-9]+:[A-Za-z_][A-Za-z0-9_]*$");
  static const std::regex unfilled("\\{[A-Za-z0-9]+\\}");
  std::vector<std::string> raw;
  for (Engine::Label* label : bed.Bindings.UI.Root->GetComponentsInChildren<Engine::Label>()) {
    if (!label->GetNode().ActiveInHierarchy()) continue;
    // The key pattern has to match the whole text, while a placeholder such as {0} counts anywhere
    // in it.
    if (std::regex_match(label->Text(), missing) || std::regex_search(label->Text(), unfilled))
      raw.push_back(label->GetNode().Path() + " = " + label->Text());
  }
  return raw;
}

// Keeps only the last path segment, so "UI/Dialogs/Friends/DebugFollowersDialog" starts with
// "DebugFollowersDialog_". Dialogs in different folders therefore need different last names, or
// their screenshots share a file.
std::string FileName(const std::string& path, ScreenSize size) {
  return path.substr(path.rfind('/') + 1) + "_" + size.Name() + ".png";
}

TEST(DevToolsDialogRegistryTest, EveryDeveloperDialogOpensHeadlessAtEachPhoneSize) {
  const std::vector<std::string> paths = DeveloperDialogPaths();
  // The loop below runs over whatever was registered, so a dialog that dropped out of registration
  // would go unnoticed without this list. EXPECT rather than ASSERT reports every absentee in one
  // run.
  for (const char* expected :
       {"UI/Dialogs/DeveloperSettingsDialog", "UI/Dialogs/AdsTestDialog", "UI/Dialogs/ComplianceTestDialog",
        "UI/Dialogs/DebugLogDialog", "UI/Dialogs/PNTestDialog", "UI/Dialogs/LocaleTestDialog",
        "UI/Dialogs/SoundTestDialog", "UI/Dialogs/TimeTestDialog", "UI/Dialogs/Achievements/DebugAchievementsDialog",
        "UI/Dialogs/Friends/DebugFollowersDialog", "UI/Dialogs/ExperimentOverridesDialog",
        "UI/Dialogs/InventoryDebugDialog"})
    EXPECT_TRUE(std::ranges::find(paths, expected) != paths.end()) << expected;
  const std::filesystem::path screens = std::filesystem::current_path() / "screens" / "devtools";
  std::filesystem::create_directories(screens);
  TestContentPack pack;
  TestResources::Add(pack, KnownETs::Coins, 0, 1'000'000);
  const std::map<std::string, std::int32_t> noVariants;
  for (const std::string& path : paths) {
    for (const ScreenSize size : kPhoneSizes) {
      SCOPED_TRACE(path + " at " + size.Name());
      UiTestBed bed({.width = size.width, .height = size.height});
      // A bed starts from an empty registry.
      RegisterUiTemplates();
      RegisterDevToolsTemplates();
      PlayerTestBed player(pack);
      player.Player().SetExperiments(std::make_unique<Testing::MapExperiments>(noVariants));
      AdminManager admin;
      // The locator is given the address of a local, so it is reset at the end of the pass, before
      // admin goes out of scope.
      ServiceLocator::SetAdmin(&admin);
      const Engine::TestLogSink logs;
      auto parameters = std::make_shared<BaseDialogParams>();
      parameters->AssetName = path;
      bed.UI.ShowDialog(parameters);
      bed.Harness.Frame(3);
      EXPECT_NE(bed.UI.CurrentlyDisplayedDialog(0), nullptr);
      // Comparing with an empty list, here and below, makes a failure print the offending entries.
      EXPECT_EQ(logs.MessagesAt(Engine::LogLevel::Error), std::vector<std::string>{});
      EXPECT_EQ(ButtonsOffScreen(bed, size), std::vector<std::string>{});
      EXPECT_EQ(RawKeys(bed), std::vector<std::string>{});
      EXPECT_TRUE(bed.Harness.Screenshot(screens / FileName(path, size)));
      ServiceLocator::SetAdmin(nullptr);
    }
  }
}

}  // namespace
}  // namespace Vevidu::Game
