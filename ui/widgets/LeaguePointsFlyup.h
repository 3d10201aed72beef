#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

// A notice of an amount of league points ("x" and the amount) that fades in
// and out where it stands, then destroys its own object.
class LeaguePointsFlyup : public Engine::Component {
  ENGINE_COMPONENT(LeaguePointsFlyup)
  ENGINE_REFS(Engine::Component, CurrencyDisplayGroup, AmountLabel)
 public:
  static constexpr const char* Asset = "UI/Widgets/LeaguePointsFlyup";

  // Completes when the notice has ended; faults when the asset cannot be created.
  static Engine::Task<void> Play(std::int32_t amount, int delay, bool system);

  Engine::Task<void> Begin(std::int32_t amount);
  Engine::Task<void> ShowIntroSplash();

  Engine::Ref<Engine::CanvasGroup> CurrencyDisplayGroup;
  Engine::Ref<TextLabel> AmountLabel;
};

}  // namespace Vevidu::Game
