#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/time/DateTime.h"
#include "engine/core/Task.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "features/shop/ShopItemViewBase.h"

namespace Engine {
class Button;
}

namespace Vevidu::Game {

class StateSwitch;

// The shop's chests: a free chest for a rewarded video, a chest for premium
// currency and, by experiment, the shop's prize wheel for a video. The video
// chest and the wheel count their cooldowns down and the view redraws when
// one ends. One chest claim runs at a time.
class ShopChestsView : public ShopItemViewBase {
  ENGINE_COMPONENT(ShopChestsView)
  ENGINE_REFS(ShopItemViewBase, RvChestTypeSwitch, RvChestTimerSwitch, RvCooldownLabel, PaidChestContainer,
              PaidChestTypeSwitch, PaidChestButton, PaidChestCostLabel, RvRouletteContainer, RvRouletteTimerSwitch,
              RvRouletteCooldownLabel, ButtonRects)
 public:
  static constexpr const char* Asset = "UI/Shop/Items/ShopChestsItem";
  static constexpr const char* RouletteExperiment = "roulette_shop";
  static constexpr const char* Source = "shop_chest";
  static constexpr const char* BadgeFlag = "shop_badge_clear";
  static constexpr const char* Active = "active";
  static constexpr const char* Cooldown = "cooldown";
  static constexpr float TickSeconds = 0.05F;

  // The shop's prize wheel, until it closes. The wheel's library builds on
  // the shop, so the game fills this in; left empty, the wheel does not open.
  static std::function<Engine::Task<bool>()> OpenShopWheel;

  void Render(std::shared_ptr<ShopViewItem> item) override;
  void Refresh() override;
  void OnUpdate() override;

  void OnRvChestClicked();
  void OnPaidChestClicked();
  void OnRvRouletteClicked();

  int RenderChests(int rouletteShopExperiment);
  int RenderRoulette(int rouletteShopExperiment);
  // True when a cooldown has ended and the view must be drawn again.
  bool RenderRvTimer();
  bool RenderRvRouletteTimer();
  bool RenderTimers();

  bool IsClicking() const { return isClicking_; }

  Engine::Ref<StateSwitch> RvChestTypeSwitch;
  Engine::Ref<StateSwitch> RvChestTimerSwitch;
  Engine::Ref<TextLabel> RvCooldownLabel;
  Engine::Ref<Engine::Node> PaidChestContainer;
  Engine::Ref<StateSwitch> PaidChestTypeSwitch;
  Engine::Ref<Engine::Button> PaidChestButton;
  Engine::Ref<TextLabel> PaidChestCostLabel;
  Engine::Ref<Engine::Node> RvRouletteContainer;
  Engine::Ref<StateSwitch> RvRouletteTimerSwitch;
  Engine::Ref<TextLabel> RvRouletteCooldownLabel;
  std::vector<Engine::Ref<Engine::Node>> ButtonRects;
  float ButtonWidth2 = 480;
  float ButtonWidth3 = 320;

 private:
  Engine::Task<void> ChestClickedAsync(bool isRv);
  Engine::Task<void> ClaimChest(bool isRv);
  Engine::Task<void> RvRouletteAsync();
  static bool RenderTimer(const Engine::Ref<TextLabel>& label, const std::optional<Common::DateTime>& end);

  float lastTick_ = 0;
  std::optional<Common::DateTime> rvChestReset_;
  std::optional<Common::DateTime> rvRouletteReset_;
  bool isClicking_ = false;
};

}  // namespace Vevidu::Game
