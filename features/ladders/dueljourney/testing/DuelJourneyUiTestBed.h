#pragma once

#include <filesystem>
#include <string>

#include "common/testing/FakeLocalizer.h"
#include "common/view/EngineAssetManager.h"
#include "engine/test/Harness.h"
#include "features/ladders/dueljourney/testing/DuelJourneyTestBed.h"
#include "match/screen/testing/FakeRewardedVideoAds.h"
#include "ui/testing/UiTestBed.h"

namespace Vevidu::Game::Testing {

// The journey's dialogs over a harness: the UI framework, the journey world
// with its manager in the service locator, the chest overlay, English
// phrases for what the dialogs look up (the General sheet as it ships, then
// the test content's own) and rewarded videos a test controls.
// The player starts with 1000 coins and one running event, 161600.
class DuelJourneyUiTestBed {
 public:
  static constexpr std::int64_t Event = 161600;
  static constexpr std::int32_t StartingCoins = 1000;

  explicit DuelJourneyUiTestBed(Engine::HarnessConfig config = {},
                                const TestContentPack& pack = DuelJourneyTestContent::Pack());
  ~DuelJourneyUiTestBed();

  static std::filesystem::path ScreenshotDirectory(const std::string& name);
  Engine::Harness& Harness() { return UI.Harness; }
  // The first dialog of that type on screen; null when none.
  template <class Dialog>
  Dialog* Shown() {
    auto dialogs = UI.Bindings.UI.Root->GetComponentsInChildren<Dialog>();
    return dialogs.empty() ? nullptr : dialogs.front();
  }
  template <class T>
  T Await(const Engine::Task<T>& task) {
    for (int i = 0; i < 2000 && !task.IsCompleted(); ++i) Harness().Advance(0.05);
    return task.Result();
  }

  UiTestBed UI;
  DuelJourneyTestBed world;
  Common::FakeLocalizer Localizer;
  FakeRewardedVideoAds Videos;
  Common::EngineAssetManager Assets;
};

}  // namespace Vevidu::Game::Testing
