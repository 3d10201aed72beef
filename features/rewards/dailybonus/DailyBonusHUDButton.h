#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Ref.h"
#include "ui/widgets/FeatureHudButton.h"

namespace Vevidu::Game {

class StateSwitch;
class TextLabel;

// The feature bar's button of one daily bonus template: hidden while the
// bonus is invisible or locked, it keeps the player's state generated (it
// enqueues the update when one is due), shows "free", "claimable" or
// "cooldown" with the badge of collectable rewards, and on a tap opens the
// dialog of the template's implementation or the cooldown alert. Every query
// reads the game clock afresh. Holds no state of the feature.
class DailyBonusHUDButton : public FeatureHudButton {
  ENGINE_COMPONENT(DailyBonusHUDButton)
  ENGINE_REFS(FeatureHudButton, StateSwitch, ActiveState, InactiveState, BadgeLabel, CollectInLabel)
 public:
  // The feature bar's two buttons, each bound to its template in its layout.
  static constexpr const char* RandomCardsAsset = "UI/FeatureBar/DailyBonusButton";
  static constexpr const char* RvLadderAsset = "UI/FeatureBar/DailyBonusRvLadderButton";

  std::int32_t _EntityTemplateId = 0;
  Engine::Ref<Vevidu::Game::StateSwitch> StateSwitch;
  Engine::Ref<Engine::Node> ActiveState;
  Engine::Ref<Engine::Node> InactiveState;
  Engine::Ref<TextLabel> BadgeLabel;
  Engine::Ref<TextLabel> CollectInLabel;
  bool HasLoggedEligible = false;

  void Init(std::int32_t entityTemplateId);
  void Render() override;
  void OnClick();
  std::string GetTimeDisplayShort() const;
  std::string GetTimeDisplayLong() const;

  // The feature bar's calls.
  void Init() override { Render(); }
  void OnClicked() override { OnClick(); }
};

}  // namespace Vevidu::Game
