#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "game/templates/content_grants.pb.h"
#include "match/screen/ILevelUpDialog.h"
#include "ui/core/BannerSuppression.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class ChestOpenedRewardItem;
class PlayerProfileWidget;
class ResourceWidget;
class TextLabel;

class LevelUpDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/LevelUpDialog";

  LevelUpDialogParams() { AssetName = Asset; }

  std::int32_t LevelConfigEtid = 0;
  // The parked rewards; Show puts coins first.
  std::vector<game::Grant> ResourceGrants;
  std::int32_t NewLevel = 0;
  std::shared_ptr<Engine::Promise<bool>> Promise;
};

// Shows a level the player reached and its parked rewards; closing it
// acknowledges the level, which pays them, once however often it is tapped,
// then counts the level-up for analytics and attribution. The awaited
// Display completes however the dialog goes away.
class LevelUpDialog : public BaseDialog {
  ENGINE_COMPONENT(LevelUpDialog)
  ENGINE_REFS(BaseDialog, CoinWidget, RewardItems, LevelLabel, ProfileWidget)
 public:
  static constexpr const char* OpenSound = "LevelComplete";
  static constexpr float CoinCountSeconds = 0.5F;
  static constexpr int AfterCoinsMs = 500;

  // The level configuration of the first unseen level-up in the record's order.
  static std::optional<std::int32_t> HasUnseenLevelUp();
  static Engine::Task<bool> Display(std::int32_t levelConfigId);
  static bool CheckAndPopLevelUp();
  // Coins first (the first coin grant only), the rest in their order.
  static std::vector<game::Grant> SortGrants(const std::vector<game::Grant>& grants);
  // The attribution tokens of one level-up: its level's own (levels 2 to 30),
  // then the every-level-up one.
  static std::vector<std::string_view> AttributionTokens(std::int32_t newLevel);
  // Lets the match screens open this dialog.
  static void Install();

  void Show() override;
  void Close() override;
  void OnCloseClicked();

  Engine::Ref<ResourceWidget> CoinWidget;
  std::vector<Engine::Ref<ChestOpenedRewardItem>> RewardItems;
  Engine::Ref<TextLabel> LevelLabel;
  Engine::Ref<PlayerProfileWidget> ProfileWidget;

 protected:
  void OnDestroy() override;

 private:
  std::shared_ptr<LevelUpDialogParams> DialogParams() const;
  void RenderRewards(const LevelUpDialogParams& parameters);
  Engine::Task<void> CloseAsync();
  void CompletePromise();

  Engine::Logger* log_ = &Engine::Logger::Get("Vevidu.Game.LevelUpDialog");
  bool closeClicked_ = false;
  BannerSuppression banner_;
  Engine::Ref<Engine::Node> coinDooberFrom_;
  bool didRewardCoins_ = false;
};

}  // namespace Vevidu::Game
