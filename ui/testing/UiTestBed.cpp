#include "ui/testing/UiTestBed.h"

#include <utility>

#include "engine/core/Task.h"
#include "ui/UiTemplates.h"
#include "ui/core/SceneBindingsBuilder.h"

namespace Vevidu::Game {

UiTestBed::UiTestBed(Engine::HarnessConfig config)
    : Harness(std::move(config)), ViewEvents([] { return Engine::EndOfFrame(); }) {
  RegisterUiTemplates();
  ServiceLocator::SetStats(&Stats);
  ServiceLocator::SetViewEvents(&ViewEvents);
  ViewEvents.Init();
  Bindings = SceneBindingsBuilder::Build();
  ServiceLocator::SetUI(&UI);
  UI.Init(Bindings);
}

UiTestBed::~UiTestBed() { UI.OnDestroy(); }

}  // namespace Vevidu::Game
