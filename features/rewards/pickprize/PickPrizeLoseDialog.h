#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/templates/content_grants.pb.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

class ShopBundleSingleItem;
class TextLabel;

// After a lost pick: the rewards at stake and a paid continue. Answers true
// when the player paid and the run goes on.
class PickPrizeLoseDialog : public BaseDialog {
  ENGINE_COMPONENT(PickPrizeLoseDialog)
  ENGINE_REFS(BaseDialog, rewardContainer, rewardRowTemplate, rewardItemTemplate, coinCostText)
 public:
  static constexpr const char* Asset = "UI/PickPrize/PickPrizeLoseDialog";
  static constexpr const char* ShopSource = "pick_prize_lose_dialog";

  static Engine::Task<bool> Display(std::vector<game::Grant> rewards);

  void Show() override;
  void Close() override;
  void OnContinueClicked();
  bool Purchased() const { return purchased_; }

  std::int32_t itemsPerRow = 3;
  Engine::Ref<Engine::Node> rewardContainer;
  Engine::Ref<Engine::Node> rewardRowTemplate;
  Engine::Ref<ShopBundleSingleItem> rewardItemTemplate;
  Engine::Ref<TextLabel> coinCostText;

 private:
  Engine::Task<void> Continue();

  bool purchased_ = false;
};

}  // namespace Vevidu::Game
