/*
 * Lays out the control bar on each phone size in kPhoneSizes and checks its geometry, touch
 * targets and text contrast. The fixture builds the bar into a host screen and runs Init and
 * Setup; the tests then drive it through its phase setters or directly on its nodes and switches.
 * After each change they advance the host past the phase fade before measuring, since a reading
 * taken mid-fade could mix two phases. Screenshots are checked only for the file's existence, not
 * for their content.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "match/screen/MatchControlBar.h"
#include "match/screen/MatchControlBarTemplates.h"
#include "match/screen/testing/MatchScreenHost.h"
#include "match/screen/testing/RealRequirements.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Testing::MatchScreenHost;

// `enter` moves the bar into the phase; `middle` holds node paths below ControlBar, so renaming a
// node in the template means changing it here too.
struct Phase {
  const char* name;
  std::function<void(MatchControlBar&)> enter;
  // What the phase shows in the middle of the bar, beside both players and the gems.
  std::vector<std::string> middle;
};

const std::vector<Phase>& Phases() {
  static const std::vector<Phase> phases = {
      {"init", [](MatchControlBar& bar) { bar.SetInitialState(true); }, {"InitCaption"}},
      {"start_turn", [](MatchControlBar& bar) { bar.SetStartTurn(); }, {"StartTurnCaption"}},
      {"turn_started",
       [](MatchControlBar& bar) { bar.SetTurnStarted(false, 83); },
       {"PlayControls/DrawArea/DrawButton", "PlayControls/Timer"}},
      {"finished", [](MatchControlBar& bar) { bar.SetRoundOver(); }, {"FinishedCaption"}},
  };
  return phases;
}

// The control bar along the bottom of the host's card table.
class MatchControlBarScreenshotTest : public ::testing::TestWithParam<ScreenSize> {
 protected:
  MatchControlBarScreenshotTest()
      : host_({.width = GetParam().width, .height = GetParam().height}),
        bar_(BuildMatchControlBar(host_.Screen(), "ControlBar").bar) {
    bar_.Init();
    // The local player's card stays as drawn: its set-up needs the whole player model (levels).
    bar_.playerProfileWidget = {};
    bar_.Setup(MatchScreenHost::MatchId);
  }

  // Each part inside the screen, none over another.
  void ExpectApart(const std::vector<std::string>& parts) {
    // Collects the parts already measured, so each pair is compared once: the five parts of
    // turn_started give ten comparisons.
    std::vector<Engine::Rect> seen;
    for (const std::string& part : parts) {
      const std::string glob = "**/ControlBar/" + part;
      auto found = host_.Harness().Find(glob);
      // A missing part ends only this helper; the calling test still takes its screenshot and goes
      // on to the next phase.
      ASSERT_TRUE(found.Exists()) << glob;
      EXPECT_TRUE(found.Visible()) << glob;
      const Engine::Rect rect = found.ScreenRect();
      EXPECT_TRUE(Inside(rect, GetParam())) << glob;
      for (const Engine::Rect& other : seen) EXPECT_FALSE(Overlap(rect, other)) << glob;
      seen.push_back(rect);
    }
  }

  // Must stay declared before bar_: members are initialised in this order, and bar_ refers to a
  // bar built into host_.Screen().
  MatchScreenHost host_;
  Testing::RealRequirements requirements_;
  MatchControlBar& bar_;
};

TEST_P(MatchControlBarScreenshotTest, EachPhaseShowsItsPartsInsideTheScreenAndApart) {
  for (const Phase& phase : Phases()) {
    SCOPED_TRACE(phase.name);
    // One bar goes through all the phases, so each is entered from the one before it and not from
    // a fresh bar.
    phase.enter(bar_);
    host_.Harness().Advance(MatchControlBar::PhaseFadeSeconds + 0.5);
    auto whole = host_.Harness().Find("**/ControlBar");
    ASSERT_TRUE(whole.Exists());
    EXPECT_TRUE(Inside(whole.ScreenRect(), GetParam()));
    // The player's card is still found by its node, although the fixture cleared the bar's
    // reference to it.
    std::vector<std::string> parts = {"PlayerProfile", "GemWidget"};
    parts.insert(parts.end(), phase.middle.begin(), phase.middle.end());
    parts.emplace_back("OpponentProfile");
    ExpectApart(parts);
    EXPECT_TRUE(std::filesystem::exists(host_.Screenshot(std::string("bar_") + phase.name + "_" + GetParam().Name())));
  }
}

// A gems video offered beside the draw button: each takes a fingertip's tap in its own place.
TEST_P(MatchControlBarScreenshotTest, AGemsVideoOfferAndTheDrawButtonTakeAFingersTapApart) {
  bar_.SetTurnStarted(false, 83);
  // Both offers are built at the same spot in the upper band, so they are shown one at a time and
  // each is switched off before the next.
  for (Engine::Node* offer : {bar_.gemRvButton.Get(), bar_.gemRvHighCpmButton.Get()}) {
    ASSERT_NE(offer, nullptr);
    SCOPED_TRACE(offer->Name());
    offer->SetActive(true);
    host_.Harness().Advance(MatchControlBar::PhaseFadeSeconds + 0.5);
    for (const auto check : {Engine::ScreenScan::Check::TouchTarget, Engine::ScreenScan::Check::Covered}) {
      // Only findings that name an offer or the draw button count here; those about other nodes
      // are ignored.
      for (const std::string& finding : ScreenFindings(host_.Harness(), check)) {
        EXPECT_EQ(finding.find("GemRv"), std::string::npos) << finding;
        EXPECT_EQ(finding.find("DrawButton"), std::string::npos) << finding;
      }
    }
    EXPECT_TRUE(std::filesystem::exists(host_.Screenshot("bar_" + offer->Name() + "_" + GetParam().Name())));
    offer->SetActive(false);
  }
}

// Each look of the draw button, and the developer panel's tab above it, reads on its fill.
TEST_P(MatchControlBarScreenshotTest, EachDrawLookReadsClearly) {
  bar_.SetTurnStarted(false, 83);
  BuildGameScreenDebugPanel(host_.Screen());
  for (const char* look : {MatchControlBar::DrawFree2, MatchControlBar::DrawFree1, MatchControlBar::DrawCost}) {
    SCOPED_TRACE(look);
    // Setting the switch directly reaches each look without playing any draws.
    bar_.drawBtnStateSwitch->SetState(look);
    bar_.drawBtnCostLabel->SetText("10");
    host_.Harness().Advance(MatchControlBar::PhaseFadeSeconds + 0.5);
    // Unlike the tap test, this one accepts no finding at all, whichever node it names.
    EXPECT_THAT(ScreenFindings(host_.Harness(), Engine::ScreenScan::Check::Contrast), ::testing::IsEmpty());
  }
}

// The size's name becomes part of the test name, so it must be unique in the list and use only
// characters GoogleTest allows.
INSTANTIATE_TEST_SUITE_P(Phones, MatchControlBarScreenshotTest, ::testing::ValuesIn(kPhoneSizes),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) { return info.param.Name(); });

}  // namespace
}  // namespace Vevidu::Game
