#pragma once

#include "common/hub/testing/HubScope.h"
#include "engine/test/Harness.h"
#include "player/testing/FakeStats.h"
#include "schema/game/events/ViewEventBus.h"
#include "ui/core/SceneBindings.h"
#include "ui/core/UIManager.h"
#include "ui/device/HapticsManager.h"
#include "ui/device/PlayerPreferencesManager.h"
#include "ui/device/SoundManager.h"

namespace Vevidu::Game {

// The UI framework assembled over a test harness, filled into the service
// locator in the shell's order: the view-event bus (delivering deferred
// events after the frame is drawn), the UI manager over a boot scene made by
// SceneBindingsBuilder, the preferences (on the harness's store), the sound
// manager (initialised, over the game's sound configuration) and the haptics. Stats are recorded; sounds and
// haptics are the harness's records. Every UI template is registered. Use it
// for tests that open dialogs or screens; the hubs are put back when it goes.
class UiTestBed {
 public:
  explicit UiTestBed(Engine::HarnessConfig config = {});
  ~UiTestBed();
  UiTestBed(const UiTestBed&) = delete;
  UiTestBed& operator=(const UiTestBed&) = delete;

  Engine::Harness Harness;
  HubScope Hubs;
  FakeStats Stats;
  ViewEventBus ViewEvents;
  SceneBindings Bindings;
  UIManager UI;
  PlayerPreferencesManager Preferences;
  SoundManager Sound;
  HapticsManager Haptics;

  // The last live component of this kind under the UI root, the topmost dialog of a kind; null when none is.
  template <class T>
  T* Top() const {
    const auto found = Bindings.UI.Root->GetComponentsInChildren<T>();
    return found.empty() ? nullptr : found.back();
  }
};

}  // namespace Vevidu::Game
