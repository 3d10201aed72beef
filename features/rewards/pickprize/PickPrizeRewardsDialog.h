/*
 * Shows granted rewards in rows and hands the caller a task with a bool answer. Its container and
 * templates are filled in by BuildRewards, which is registered under Asset.
 */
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

// A list of rewards in rows; closing answers true.
class PickPrizeRewardsDialog : public BaseDialog {
  ENGINE_COMPONENT(PickPrizeRewardsDialog)
  ENGINE_REFS(BaseDialog, rewardContainer, rewardRowTemplate, rewardItemTemplate)
 public:
  static constexpr const char* Asset = "UI/PickPrize/PickPrizeRewardsDialog";

  static Engine::Task<bool> Display(std::vector<game::Grant> rewards);

  void Show() override;
  void Close() override;

  // BuildRewardRows overwrites this default with 4, the count that fits the built panel.
  std::int32_t itemsPerRow = 3;
  Engine::Ref<Engine::Node> rewardContainer;
  Engine::Ref<Engine::Node> rewardRowTemplate;
  Engine::Ref<ShopBundleSingleItem> rewardItemTemplate;
};

}  // namespace Vevidu::Game
