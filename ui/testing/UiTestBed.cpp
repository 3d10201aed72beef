/*
 * Assembles the UI services in dependency order and publishes them through the service locator.
 * The bindings are built before the UI manager is initialised with them, and sound is configured
 * before its manager starts.
 */
#include "ui/testing/UiTestBed.h"

#include <utility>

#include "engine/audio/Audio.h"
#include "ui/UiTemplates.h"
#include "ui/core/SceneBindingsBuilder.h"
#include "ui/device/SoundConfiguration.h"

namespace Vevidu::Game {

UiTestBed::UiTestBed(Engine::HarnessConfig config)
    : Harness(std::move(config)),
      Preferences(Harness.GetPrefs()),
      Sound(Preferences, [this] { return Bindings.Misc.MuteDetector; }),
      Haptics(Preferences) {
  RegisterUiTemplates();
  ServiceLocator::SetStats(&Stats);
  ServiceLocator::SetViewEvents(&ViewEvents);
  ViewEvents.Init();
  Bindings = SceneBindingsBuilder::Build();
  ServiceLocator::SetUI(&UI);
  UI.Init(Bindings);
  ServiceLocator::SetPreferences(&Preferences);
  Engine::Audio::Main().Configure(SoundConfiguration::Game());
  ServiceLocator::SetSound(&Sound);
  Sound.Init();
  ServiceLocator::SetHaptics(&Haptics);
  Haptics.Init();
}

UiTestBed::~UiTestBed() {
  // Runs before any member is destroyed, so both managers shut down while the hubs and the harness
  // still exist.
  Sound.TearDown();
  UI.OnDestroy();
}

}  // namespace Vevidu::Game
