#pragma once

#include <cstdint>

#include "engine/scene/Ref.h"
#include "ui/widgets/CarouselScrollerItem.h"

namespace game {
class ModelEvent;
}

namespace Vevidu::Game {

class Player;
class ProgressBar;
class StateSwitch;
class TextLabel;

// The piggy bank in the home screen's carousel: its fill, whether it may be
// bought, and how many fills it still needs.
class PiggyBankCarouselItem : public CarouselScrollerItem {
  ENGINE_COMPONENT(PiggyBankCarouselItem)
  ENGINE_REFS(CarouselScrollerItem, progressBar, coinAmountText, stateSwitch, bodyText)
 public:
  static constexpr const char* Asset = "UI/PiggyBank/PiggyBankCarouselItem";
  static constexpr const char* Source = "carousel";

  // The fills still needed, rounded up: 250 of 1,000 at 100 a fill needs 8.
  static std::int32_t FillsToFull(std::int32_t amount, std::int32_t fillAmount, std::int32_t amountPerFill);
  void OnClicked();

  Engine::Ref<ProgressBar> progressBar;
  Engine::Ref<TextLabel> coinAmountText;
  Engine::Ref<StateSwitch> stateSwitch;
  Engine::Ref<TextLabel> bodyText;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Redraw();
  void OnBankEvent(game::ModelEvent& event);
  Player* subscribedTo_ = nullptr;
};

}  // namespace Vevidu::Game
