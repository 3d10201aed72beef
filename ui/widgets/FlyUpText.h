#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "game/templates/content.pb.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

// A short notice that rises from below into its place and flies on out at
// the top: a granted amount with its resource's icon, or a line of text. It
// is a view only (the grant has been made already) and destroys its own
// object when it ends. Every task completes when its notice has ended.
class FlyUpText : public Engine::Component {
  ENGINE_COMPONENT(FlyUpText)
  ENGINE_REFS(Engine::Component, CurrencyDisplayGroup, CurrencyAmount, IconContainer)
 public:
  static constexpr const char* ResourceAsset = "UI/Widgets/ResourceFlyup";
  static constexpr const char* GenericAsset = "UI/Widgets/GenericFlyUp";
  static constexpr float BelowY = -1000;
  static constexpr float AboveY = 2000;

  // One notice per grant, one after the other, each after its own delay; a null list completes at once.
  static Engine::Task<void> Play(const std::vector<game::Grant>* grants, int delay, bool system);
  // A resource grant; any other kind logs an error and shows nothing.
  static Engine::Task<void> Play(game::Grant grant, int delay, bool system);
  // The template from the current player; faults when it has none by that id.
  static Engine::Task<void> Play(std::int32_t etid, std::int32_t amountGranted, int delay, bool system);
  // Faults on a null template or an asset that cannot be created.
  static Engine::Task<void> Play(const game::EntityTemplate* et, std::int32_t amountGranted, int delay, bool system);
  static Engine::Task<void> PlayGeneric(std::string text, int delay, bool system);

  Engine::Task<void> Begin(std::int32_t currencyEtid, std::int32_t amountGranted);
  Engine::Task<void> BeginGeneric(std::string text);
  Engine::Task<void> ShowIntroSplash();

  // Waits `delay` ms when it is above 0.
  static Engine::Task<void> WaitDelay(int delay);
  // Creates `asset` filling the system canvas or the dialog canvas; faults when it cannot.
  static Engine::Node& CreateNotice(const char* asset, bool system);

  Engine::Ref<Engine::CanvasGroup> CurrencyDisplayGroup;
  Engine::Ref<TextLabel> CurrencyAmount;
  Engine::Ref<Engine::Node> IconContainer;
};

}  // namespace Vevidu::Game
