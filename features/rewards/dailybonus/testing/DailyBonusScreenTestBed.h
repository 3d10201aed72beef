#pragma once

#include <string>
#include <vector>

#include "common/testing/FakeLocalizer.h"
#include "engine/test/Harness.h"
#include "features/rewards/dailybonus/testing/DailyBonusTestBed.h"
#include "match/screen/testing/FakeRewardedVideoAds.h"
#include "player/ports/IStats.h"
#include "ui/testing/UiTestBed.h"

namespace Vevidu::Game {

// The daily bonus's views headless: the UI over a harness, the player of
// DailyBonusTestBed, the baked English sheets and adverts that answer as
// told. Use it for the buttons, the dialogs and their pictures.
class DailyBonusScreenTestBed {
 public:
  explicit DailyBonusScreenTestBed(Engine::HarnessConfig config = {});
  ~DailyBonusScreenTestBed();
  DailyBonusScreenTestBed(const DailyBonusScreenTestBed&) = delete;
  DailyBonusScreenTestBed& operator=(const DailyBonusScreenTestBed&) = delete;

  // Frames of the game for `seconds`: the harness's loop, then the command pipeline.
  void Run(double seconds);
  bool Click(const std::string& glob, double seconds = 5);
  bool Shown(const std::string& glob);
  // The texts of every label shown.
  std::vector<std::string> ShownTexts();
  std::vector<const StatsProperties*> Counted(StatsAction action) const;
  bool Screenshot(const std::string& name);

  UiTestBed UI;
  DailyBonusTestBed Bonus;
  Common::FakeLocalizer Localizer;
  Testing::FakeRewardedVideoAds Ads;
};

}  // namespace Vevidu::Game
