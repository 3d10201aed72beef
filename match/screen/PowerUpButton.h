#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "common/time/DateTime.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/events/events_model.pb.h"

namespace Vevidu::Game {

class Player;
class StateSwitch;
class TextLabel;

// A power-up's button: its gem price while none is owned, the owned count,
// or the time until the owned units expire; a tap hands the resource to the
// screen. It follows the player's resources while enabled.
class PowerUpButton : public Engine::Component {
  ENGINE_COMPONENT(PowerUpButton)
  ENGINE_REFS(Engine::Component, costStateSwitch, freeLabel, costLabel, limtedTimeLabel)
 public:
  static constexpr const char* StateCost = "cost";
  static constexpr const char* StateFree = "free";
  static constexpr const char* StateLimited = "limited";

  PowerUpButton() = default;
  PowerUpButton(const PowerUpButton& other);
  ~PowerUpButton() override;

  Engine::Ref<StateSwitch> costStateSwitch;
  std::vector<Engine::Ref<TextLabel>> freeLabel;
  Engine::Ref<TextLabel> costLabel;
  Engine::Ref<TextLabel> limtedTimeLabel;
  std::int32_t resourceEtid = 0;
  std::function<void(std::int32_t)> onActivatePowerUp;
  bool isResourceExpiring = false;
  Common::DateTime resourceExpiresAt;

  void Setup(std::int32_t resourceEtid, std::function<void(std::int32_t)> onActivatePowerUp);
  void Refresh();
  void OnClicked();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  void Subscribe();
  void UnSubscribe();
  void OnResourceChanged(game::ModelEvent& event);
  void UpdateTimer();

  Player* subscribedTo_ = nullptr;
};

}  // namespace Vevidu::Game
