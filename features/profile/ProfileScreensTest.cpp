// Every dialog of the profile screens opens headless at each phone size with
// sample data, without an error, with its buttons on the screen.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/TestLogSink.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "features/profile/EditPlayerProfileDialog.h"
#include "features/profile/EditScreenNameDialog.h"
#include "features/profile/FindPlayerDialog.h"
#include "features/profile/PlayerDetailsDialog.h"
#include "features/profile/SetCustomProfilePictureDialog.h"
#include "features/profile/testing/ProfileTestWorld.h"
#include "ui/testing/ScreenFindings.h"

namespace Vevidu::Game {
namespace {

// One dialog to try. The name labels the trace and the screenshot file, the path is the template
// path checked against the registry at the end, and open shows the dialog in whatever world is
// current when it is called.
struct Sample {
  std::string name;
  std::string path;
  std::function<void()> open;
};

// Runs once for each screen size, so every pass gets its own profile and picture. The lambdas
// capture both by value because they are called after this function has returned.
std::vector<Sample> Samples() {
  auto bo = std::make_shared<Services::Social::PlayerProfile>();
  bo->PlayerId = 4242;
  bo->ScreenName = "Bo Lindqvist#4242";
  bo->XpLevel = 87;
  bo->AvatarUrl = "Avatar:Badger";
  auto picture = Engine::Texture::Create(256, 256);
  // A gradient whose channels stay between 0 and 1: at x = 255 red reaches 0.3 + 0.51 = 0.81, and
  // at y = 255 blue falls to 0.8 - 0.51 = 0.29.
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) picture->SetPixel(x, y, Engine::Color(0.3F + 0.002F * x, 0.5F, 0.8F - 0.002F * y));
  return {
      {"EditProfileDialog", EditPlayerProfileDialogParams::Asset, [] { (void)EditPlayerProfileDialog::Display(); }},
      {"EditScreenNameDialog", EditScreenNameDialogParams::Asset, [] { (void)EditScreenNameDialog::Display(); }},
      {"SetCustomProfilePictureDialog", SetCustomProfilePictureDialog::Params::Asset,
       [picture] { (void)SetCustomProfilePictureDialog::Display(picture); }},
      {"FindPlayerDialog_empty", FindPlayerDialogParameters::Asset, [] { (void)FindPlayerDialog::Display(); }},
      {"PlayerDetailsDialog", PlayerDetailsDialogParams::Asset, [bo] { (void)PlayerDetailsDialog::Display(bo); }},
  };
}

TEST(ProfileScreensTest, EveryDialogOpensHeadlessAtEachPhoneSize) {
  // Both outlive the size loop for the checks after it: sampled gathers paths over all sizes,
  // while registered is overwritten and keeps the last size's list.
  std::set<std::string> sampled;
  std::vector<std::string> registered;
  for (const ScreenSize size : kPhoneSizes) {
    ProfileTestWorld sizes(ProfilePack({KnownETs::FeatureCustomProfilePic}),
                           {.width = size.width, .height = size.height});
    registered = Engine::TemplateRegistry::Main().Paths("UI/Dialogs/");
    for (const Sample& sample : Samples()) {
      SCOPED_TRACE(sample.name + " at " + size.Name());
      sampled.insert(sample.path);
      // Created before the dialog opens, so errors logged while opening and during the four frames
      // after it are caught.
      const Engine::TestLogSink logs;
      sample.open();
      sizes.Frames(4);
      EXPECT_EQ(logs.MessagesAt(Engine::LogLevel::Error), std::vector<std::string>{});
      int shown = 0;
      for (Engine::Button* button : sizes.ui.Bindings.UI.Root->GetComponentsInChildren<Engine::Button>()) {
        if (!button->GetNode().ActiveInHierarchy()) continue;
        ++shown;
        const Engine::Rect rect = sizes.ui.Harness.Find(button->GetNode().Path()).ScreenRect();
        // The button was counted above before this skip, so a full-width backdrop alone satisfies
        // the way-out check. On a 540 wide screen a 540 wide button skips the bounds check, and a
        // 500 wide one must lie inside.
        if (rect.width >= static_cast<float>(size.width)) continue;  // a backdrop that catches taps
        EXPECT_TRUE(Inside(rect, size)) << button->GetNode().Name() << " leaves the screen";
      }
      EXPECT_GT(shown, 0) << "every dialog has a way out";
      EXPECT_THAT(ScreenFindings(sizes.ui.Harness, Engine::ScreenScan::Check::TouchTarget), ::testing::IsEmpty());
      EXPECT_TRUE(
          sizes.ui.Harness.Screenshot(ProfileTestWorld::Screens() / (sample.name + "_" + size.Name() + ".png")));
      // The samples of one size share a world, so each dialog is closed and given frames before
      // the next opens; otherwise its buttons would be counted with the next sample's.
      for (BaseDialog* dialog : sizes.ui.Bindings.UI.Root->GetComponentsInChildren<BaseDialog>()) dialog->Close();
      sizes.Frames();
    }
  }
  // This list is kept by hand beside Samples(): a path listed here fails if no sample opens it or
  // if no template is registered under it.
  for (const char* path : {EditPlayerProfileDialogParams::Asset, EditScreenNameDialogParams::Asset,
                           SetCustomProfilePictureDialog::Params::Asset, FindPlayerDialogParameters::Asset,
                           PlayerDetailsDialogParams::Asset}) {
    EXPECT_NE(std::find(registered.begin(), registered.end(), path), registered.end()) << path << " is registered";
    EXPECT_TRUE(sampled.contains(path)) << path;
  }
}

}  // namespace
}  // namespace Vevidu::Game
