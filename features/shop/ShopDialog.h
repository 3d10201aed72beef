#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "features/shop/ShopDialogParameters.h"
#include "features/store/shop/ShopManager.h"
#include "game/events/events_model.pb.h"
#include "game/events/events_view.pb.h"
#include "game/templates/content.pb.h"
#include "schema/game/templates/IRequirementManager.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

class BaseShelfLayout;
class Player;
class ResourceWidget;
class ScrollingListView;
class TabButton;
class TabContainer;
struct ListCellData;

// The game's shop: every item of the main shop the player may see now, in
// one list, shelf after shelf, with the coin and tile-upgrade balances and
// the promotion-code button. Items sell through the store or for in-game
// currency; the caller of Display hears at Close whether anything was
// bought. The lobby's shop tab embeds one, shown with ShowFromTab and never
// closed. The static helpers are the purchase steps every sales dialog shares.
class ShopDialog : public BaseDialog {
  ENGINE_COMPONENT(ShopDialog)
  ENGINE_REFS(BaseDialog, CoinWidget, TileUpgradeWidget, Tabs, ViewContainer, List)
 public:
  static constexpr const char* Location = "shop";
  static constexpr const char* LoadingScreenAsset = "SceneElements/LoadingScreen";
  static constexpr const char* SubscriptionShelf = "subscription";

  static Engine::Task<ShopPurchaseResult> Display(ShoppingContext context, std::string statsSource);
  // Makes this the shop the match screens and their dialogs open.
  static void Install();

  // The embedded shop's entry: counts the view with the tab's source, then shows.
  void ShowFromTab(const std::string& statsSource);
  void Show() override;
  void Close() override;

  // The store purchase procedure; true when the goods were granted. The dialog stays open while it runs.
  Engine::Task<bool> BeginIAPPurchase(std::shared_ptr<ShopViewItem> item);
  // The currency purchase procedure; true when the command succeeded. False
  // at once while another one runs: a second tap meanwhile would pay twice or
  // be refused for what the first one spent.
  Engine::Task<bool> BeginPurchase(std::shared_ptr<ShopViewItem> item);

  // True when the store has loaded; otherwise counts it, alerts and answers false.
  static Engine::Task<bool> CheckIAPNotLoaded(const ShopViewItem* item);
  // Says the run has no store, so nothing can be bought.
  static Engine::Task<void> AlertNoStore();
  // A currency item's price for the player; none (logged) when the item has no price.
  static std::optional<IRequirementManager::RequirementList> CurrencyPrice(const ShopViewItem& item, Player& player);
  static bool CanPay(const IRequirementManager::RequirementList& price, Player& player);
  // The grants whose requirements pass now, resources summed per resource first.
  static std::vector<game::Grant> GetRequirementPassingFlattenedAndOtherGrants(const std::vector<game::Grant>& grants);
  static std::vector<game::Grant> GetRequirementPassingFlattenedAndOtherGrants(const game::EntityTemplate& iapEt);
  static std::vector<game::Grant> GetRequirementPassingFlattenedAndOtherGrants(const ShopViewItem& item);
  // The celebration on the system layer, nobody waiting for it.
  static void CelebrateIAPPurchase(const game::EntityTemplate& iapEt);
  static void CelebrateGrants(const std::vector<game::Grant>& grants);
  static Engine::Task<void> AwaitCelebrateIAPPurchase(const game::EntityTemplate& iapEt, bool useSystem);
  static Engine::Task<void> AwaitCelebrateGrants(std::vector<game::Grant> grants);

  // Lays the shop out again from a fresh catalogue, nobody waiting.
  void RebuildLayout();
  void ReRenderView();
  void OnAdLadderInteract() { result_.DidInteractAdLadder = true; }
  void OnPromoCodeTapped();
  // The subscription shelf's tab sells through the sign-up flow instead of opening.
  void OnSubscriptionsClicked(TabButton& obj);
  Engine::Task<void> BeginSubscriptionPrompt();
  // The list's cell heights: a shop item's own height.
  static float GetShopItemSize(const ListCellData& data);
  void LogShopTabView(TabButton& tab);

  // Builds one tab a shelf; the shop as shipped shows the single list instead.
  Engine::Task<void> BuildAllViews();

  const ShopPurchaseResult& Result() const { return result_; }
  const ShopView& View() const { return view_; }
  // Absent when embedded.
  const std::shared_ptr<ShopDialogParameters>& Parameters() const { return parameters_; }

  Engine::Ref<ResourceWidget> CoinWidget;
  Engine::Ref<ResourceWidget> TileUpgradeWidget;
  Engine::Ref<TabContainer> Tabs;
  Engine::Ref<Engine::Node> ViewContainer;
  Engine::Ref<ScrollingListView> List;

 private:
  Engine::Task<bool> PurchaseWithCurrency(std::shared_ptr<ShopViewItem> item);
  Engine::Task<void> DoInitialLayout();
  Engine::Task<void> BuildShopV3();
  Engine::Task<void> PromptForPromoCode();
  void Subscribe();
  void Unsubscribe();
  void OnLTOUpdateEvent(game::ModelEvent& event);
  void OnSubscrptionActivated(const game::ViewEvent& event);
  void RefreshList();

  std::shared_ptr<ShopDialogParameters> parameters_;
  ShopPurchaseResult result_;
  bool purchasing_ = false;
  ShopView view_;
  std::string defaultTabName_ = ShopManager::ShopTabSpecial;
  std::vector<std::string> shelfNames_;
  std::vector<Engine::Ref<BaseShelfLayout>> shelfViews_;
  Player* subscribedTo_ = nullptr;
  bool subscribedToViews_ = false;
  // A store purchase runs; the dialog refuses to close until it has answered.
  bool isPurchasing_ = false;
};

}  // namespace Vevidu::Game
