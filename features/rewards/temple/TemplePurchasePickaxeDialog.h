#pragma once

#include <vector>

#include "common/time/DateTime.h"
#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

class StateSwitch;
class TextLabel;

// The pickaxe shop: one pickaxe for a rewarded video (then a 24-hour
// cooldown) or for premium currency (five per window). Each button is usable
// only while its switch reads "enabled", and the purchase commands refuse the
// same cases, so a disabled offer never pays out.
class TemplePurchasePickaxeDialog : public BaseDialog {
  ENGINE_COMPONENT(TemplePurchasePickaxeDialog)
  ENGINE_REFS(BaseDialog, rvStateSwitch, gemStateSwitch, gemCostLabel, rvCooldownLabel, gemsPurchasedLabel)
 public:
  static constexpr const char* Asset = "UI/Temple/TemplePurchasePickaxeDialog";
  static constexpr const char* VideoSource = "temple_purchase_pickaxe";
  static constexpr const char* ShopSource = "templ_purchase_pickaxe";

  static Engine::Task<bool> Display();

  void Show() override;
  void Close() override;
  void Setup();
  void OnPurchaseClicked(bool rv);
  void OnVideoClicked() { OnPurchaseClicked(true); }
  void OnGemsClicked() { OnPurchaseClicked(false); }
  Engine::Task<void> BeginPurchase(bool rv);
  Engine::Task<bool> WatchAd();

  Engine::Ref<StateSwitch> rvStateSwitch;
  Engine::Ref<StateSwitch> gemStateSwitch;
  std::vector<Engine::Ref<TextLabel>> gemCostLabel;
  Engine::Ref<TextLabel> rvCooldownLabel;
  Engine::Ref<TextLabel> gemsPurchasedLabel;

  bool IsRvCooldown() const { return isRvCooldown_; }

 protected:
  void OnUpdate() override;

 private:
  bool isRvCooldown_ = false;
  Common::DateTime rvTimestamp_;
  // One purchase at a time: a second tap while one runs does nothing.
  bool purchasing_ = false;
};

}  // namespace Vevidu::Game
