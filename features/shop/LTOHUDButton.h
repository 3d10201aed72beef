#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/shop/LTOPresentationComponents.h"
#include "game/shop/player_offers.pb.h"
#include "game/templates/content.pb.h"

namespace Vevidu::Game {

class BaseHomeTabContent;
class TextLabel;

// One running offer on the home screen: its countdown and discount text;
// a tap opens its dialog. It never removes itself: an expired offer shows
// "expired" until the strip renders again.
class LTOHUDButton : public Engine::Component {
  ENGINE_COMPONENT(LTOHUDButton)
  ENGINE_REFS(Engine::Component, timeRemainingLabel, discountLabel, presentation)
 public:
  static constexpr float TickRate = 0.2F;

  // `homeTabContent` may be null; the button keeps it for its owner.
  void Init(const game::LTOState& state, BaseHomeTabContent* homeTabContent);
  void OnClick();
  void UpdateTimeRemaining();
  void SetDiscountLabel();
  bool Expired() const;
  bool Completed() const;
  const game::LTOState& State() const { return state_; }

  Engine::Ref<TextLabel> timeRemainingLabel;
  Engine::Ref<TextLabel> discountLabel;
  LTOPresentationComponents presentation;

 protected:
  void OnUpdate() override;

 private:
  game::LTOState state_;
  const game::LimitedTimeOfferComponent* config_ = nullptr;
  float lastTick_ = 0;
  BaseHomeTabContent* homeTabContent_ = nullptr;
};

}  // namespace Vevidu::Game
