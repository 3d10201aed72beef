#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/testing/FakeLocalizer.h"
#include "engine/test/Harness.h"
#include "features/rewards/temple/testing/TempleTestBed.h"
#include "match/screen/testing/FakeRewardedVideoAds.h"
#include "ui/testing/UiTestBed.h"

namespace Vevidu::Game {

class BaseScene;
class TempleScreenView;

// The temple's views headless: the UI over a harness, a scene with a lobby
// and the temple screen, the temple player of TempleTestBed with premium
// currency, the baked English sheets and rewarded videos that answer as told.
// The shop dialog is a probe that records how it was opened. Use it for the
// screen, its dialogs and their pictures.
class TempleScreenTestBed {
 public:
  struct ShopOpening {
    std::int32_t Context;
    std::string Source;
  };

  explicit TempleScreenTestBed(Engine::HarnessConfig config = {}, TempleTestBed::Options options = {});
  ~TempleScreenTestBed();
  TempleScreenTestBed(const TempleScreenTestBed&) = delete;
  TempleScreenTestBed& operator=(const TempleScreenTestBed&) = delete;

  // Frames of the game for `seconds`: the harness's loop, then the command pipeline.
  void Run(double seconds);
  bool Click(const std::string& glob, double seconds = 5);
  bool Shown(const std::string& glob);
  // Shows the temple screen through the manager's entry and lets it settle.
  TempleScreenView* OpenScreen();
  std::vector<const StatsProperties*> Counted(StatsAction action) const;
  bool Screenshot(const std::string& name);

  UiTestBed UI;
  TempleTestBed Temple;
  Common::FakeLocalizer Localizer;
  Testing::FakeRewardedVideoAds Ads;
  BaseScene* Scene = nullptr;
  static std::vector<ShopOpening>& ShopOpenings();
};

}  // namespace Vevidu::Game
