#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "game/templates/content.pb.h"
#include "ui/dialogs/BaseDialog.h"

namespace Engine {
class CanvasGroup;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class ShopBundleSingleItem;

// Reveals goods that were just granted: the ad-free grant first, then the
// premium currency, then the rest as given, each item growing and fading in
// after the one before. It credits nothing; its task completes with true
// once the player has dismissed it, and never otherwise.
class IAPCelebrationDialog : public BaseDialog {
  ENGINE_COMPONENT(IAPCelebrationDialog)
  ENGINE_REFS(BaseDialog, adFreeRewardItem, rewardItemTemplate, itemContainer, textObj1, textObj2, clickCatch)
 public:
  static constexpr const char* Asset = "UI/Dialogs/IAPCelebrationDialog";
  static constexpr const char* RevealSound = "ChestOpen";
  // Seconds each item takes to appear, and between the starts of two items.
  static constexpr float ItemDuration = 0.5F;
  static constexpr float ItemStagger = 0.35F;

  class Params : public BaseDialogParams {
   public:
    Params() { AssetName = Asset; }

    // The goods to show; Show replaces them with the display order.
    std::vector<game::Grant> grants;
    std::shared_ptr<Engine::Promise<bool>> Promise;
  };

  // Shows the grants whose requirements pass, counter grants left out.
  static Engine::Task<bool> Display(std::vector<game::Grant> resourceGrants, bool isSystemDialog);
  static Engine::Task<bool> Display(std::int32_t resourceEtid, std::int32_t resourceAmt, bool isSystemDialog);
  // Has the match screens celebrate their rewards with this dialog.
  static void Install();

  void Show() override;
  void Close() override;

  // Null when shown with parameters of another kind.
  Params* DialogParams() const;

  Engine::Ref<ShopBundleSingleItem> adFreeRewardItem;
  Engine::Ref<ShopBundleSingleItem> rewardItemTemplate;
  Engine::Ref<Engine::Node> itemContainer;
  Engine::Ref<Engine::CanvasGroup> textObj1;
  Engine::Ref<Engine::CanvasGroup> textObj2;
  Engine::Ref<Engine::Node> clickCatch;

 private:
  void SortGrants();
  static std::optional<game::Grant> PopAdFreeGrant(std::vector<game::Grant>& grants);
  static std::optional<game::Grant> PopGrant(std::int32_t resourceEtid, std::vector<game::Grant>& grants);
  static ShopBundleSingleItem* CreateRewardItem(Engine::Node& container, const ShopBundleSingleItem& itemTemplate);
  Engine::Task<void> BeginAnimationSequence(std::vector<ShopBundleSingleItem*> itemUIs);
};

}  // namespace Vevidu::Game
