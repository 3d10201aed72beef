/*
 * Runs the shop dialog from opening to the answer its caller waits for. Display packs a promise
 * into the parameters and hands them to the UI manager; Show reads them back and starts the
 * layout, and Close fulfils the promise with result_, which a completed purchase has marked. The
 * layout takes a view from ShopManager, fills the list and then subscribes to offer and
 * subscription events, which start the layout again. BeginIAPPurchase handles store sales and
 * BeginPurchase currency sales, each behind its own guard. Both work out the grants to celebrate
 * before buying, and redraw after a sale.
 */
#include "features/shop/ShopDialog.h"

#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/view/EngineAssetManager.h"
#include "common/view/IAssetManager.h"
#include "common/view/UIUtils.h"
#include "content/ET.h"
#include "content/ShopItem.h"
#include "engine/core/Logger.h"
#include "features/analytics/PromotionCodeEntryDialog.h"
#include "features/analytics/Stats.h"
#include "features/lobby/TabButton.h"
#include "features/lobby/TabContainer.h"
#include "features/shop/BaseShelfLayout.h"
#include "features/shop/IAPCelebrationDialog.h"
#include "features/shop/SubscriptionSignupFlow.h"
#include "features/store/shop/PurchaseShopItemCommand.h"
#include "game/templates/content_localization.pb.h"
#include "match/screen/IMatchShop.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IAdjustManager.h"
#include "player/ports/IIAPManager.h"
#include "player/rules/GrantManager.h"
#include "player/rules/RequirementManager.h"
#include "schema/game/events/ModelEvents.h"
#include "schema/game/events/ViewEventBus.h"
#include "schema/game/templates/IRequirementManager.h"
#include "schema/game/templates/KnownETs.h"
#include "services/trace/Trace.h"
#include "ui/core/UIManager.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/loading/BusyOverlayHold.h"
#include "ui/widgets/ResourceWidget.h"
#include "ui/widgets/ScrollingListView.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.ShopDialog"); }

// An installed asset manager wins. The static fallback lives until the program ends, so the
// returned reference stays valid in both cases.
Common::IAssetManager& Assets() {
  static Common::EngineAssetManager engineAssets;
  Common::IAssetManager* installed = ServiceLocator::Assets();
  return installed != nullptr ? *installed : engineAssets;
}

// Returns a copy, so the grants do not depend on the template staying in memory during a later
// await.
std::vector<game::Grant> IapGrants(const game::EntityTemplate& iapEt) {
  const auto& grants = iapEt.components().iap().grants();
  return {grants.begin(), grants.end()};
}

// Without a requirement manager every item passes, so the shop still lists its goods.
bool PassesNow(const game::RequirementSet& requirements, Player& player) {
  IRequirementManager* manager = ServiceLocator::Requirements();
  return manager == nullptr || manager->CheckVisibleAndUnlocked(&requirements, player, GameTime::Now()).Successful;
}

// The shop a match opens; what was bought is not the match's concern.
class MatchShop : public IMatchShop {
 public:
  Engine::Task<void> Display(ShoppingContext context, std::string source) override {
    co_await ShopDialog::Display(context, std::move(source));
  }
};

}  // namespace

void ShopDialog::Install() {
  // Static because Install is given a pointer that must stay valid after this method returns.
  static MatchShop shop;
  IMatchShop::Install(&shop);
}

Engine::Task<ShopPurchaseResult> ShopDialog::Display(ShoppingContext context, std::string statsSource) {
  auto parameters =
      std::make_shared<ShopDialogParameters>(context, Engine::Promise<ShopPurchaseResult>(), std::move(statsSource));
  // Close answers this promise, so the returned task finishes when the dialog closes, not when it
  // appears.
  Engine::Task<ShopPurchaseResult> answer = parameters->Promise.GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return answer;
}

void ShopDialog::ShowFromTab(const std::string& statsSource) {
  // A tab visit brings its own trigger. Show counts a view only when it finds dialog parameters.
  Stats::Count(StatsAction::view_shop, {{StatsProp::trigger, statsSource}});
  Show();
}

void ShopDialog::Show() {
  if (IAdjustManager* adjust = ServiceLocator::Adjust(); adjust != nullptr && !adjust->ShopShownToken().empty())
    adjust->LogEvent(adjust->ShopShownToken());
  Services::Trace::Trace::Log("Shop Shown", true);
  // Gives null when there are no parameters or they are of another type. Close then does nothing,
  // since no caller is waiting.
  parameters_ = std::dynamic_pointer_cast<ShopDialogParameters>(BaseParameters());
  // Cleared at each showing, so a purchase from an earlier one is not reported to the new caller.
  result_ = {};
  defaultTabName_ = ShopManager::ShopTabSpecial;
  // The handler captures this, so the dialog has to outlive the tab container's use of it.
  if (TabContainer* tabs = Tabs.Get()) tabs->OnActiveTabChanged = [this](TabButton& tab) { LogShopTabView(tab); };
  if (parameters_) Stats::Count(StatsAction::view_shop, {{StatsProp::trigger, parameters_->StatsSource}});
  Common::TaskExtensions::WrapErrors(DoInitialLayout());
}

void ShopDialog::Close() {
  // Closed under a running sale (the back key), the caller would hear that nothing was bought.
  if (!parameters_ || isPurchasing_) return;
  // Unsubscribing comes before the dialog closes, so that an event cannot rebuild the layout of a
  // closed shop.
  Unsubscribe();
  BaseDialog::Close();
  // Answered last: whoever waits on the promise goes on with the dialog already closed and
  // unsubscribed.
  parameters_->Promise.TrySetResult(result_);
}

// Serves both the first layout and every rebuild, and so reads the view afresh from ShopManager
// each time.
Engine::Task<void> ShopDialog::DoInitialLayout() {
  const ShopManager* shop = ShopManager::Installed();
  // Without a shop manager the view is empty and the list ends up with no cells.
  view_ = shop != nullptr ? shop->GetMainView() : ShopView{};
  if (ResourceWidget* coins = CoinWidget.Get()) coins->Init(KnownETs::Coins);
  if (ResourceWidget* tiles = TileUpgradeWidget.Get()) tiles->Init(KnownETs::ResourceTileUpgrade);
  co_await BuildShopV3();
  // Safe to repeat on a rebuild because Subscribe drops the earlier subscriptions first.
  Subscribe();
}

// Flattens the visible shelves into one scrolling list, in shelf order and then item order,
// leaving out items whose requirements do not pass now.
Engine::Task<void> ShopDialog::BuildShopV3() {
  ScrollingListView* list = List.Get();
  Player* player = GameState::Player();
  if (list == nullptr || player == nullptr) co_return;
  list->CellHeightCallback = &ShopDialog::GetShopItemSize;
  std::vector<std::shared_ptr<ListCellData>> cells;
  for (ShopViewShelf& shelf : view_.AllVisibleShelves) {
    for (ShopViewItem& item : shelf.Items) {
      // Set before the item is copied below, so that the cell's copy also points back to this
      // dialog.
      item.ContainingDialog = this;
      if (PassesNow(item.ShopItem.requirements(), *player)) cells.push_back(std::make_shared<ShopViewItem>(item));
    }
  }
  list->Init();
  // The cells own copies of the items, so replacing view_ in a later rebuild does not pull data
  // from under a cell still in use.
  list->Populate(cells);
}

// Builds the tabbed form: each shelf with a tab prefab gets its own node and a tab that leads to
// it. Unlike BuildShopV3, it hands over a shelf's items without checking their requirements.
Engine::Task<void> ShopDialog::BuildAllViews() {
  shelfNames_.clear();
  shelfViews_.clear();
  Engine::Ref<TabButton> defaultTab;
  int shelves = 0;
  for (ShopViewShelf& shelf : view_.AllVisibleShelves) {
    if (shelf.Shelf == nullptr || !shelf.Shelf->has_tab_prefab() || shelf.Shelf->tab_prefab().path().empty()) {
      Log().Info("No tab prefab for shelf " + shelf.ShelfName + " found");
      continue;
    }
    // The name is stored before the node is created, while a view is stored only if the node has a
    // layout component. The two lists can differ in length, so an index into one does not fit the
    // other.
    shelfNames_.push_back(shelf.ShelfName);
    Engine::Node* created = Assets().CreateAsset(shelf.Shelf->layout().path(), shelf.Shelf->layout().bundle_id(), true);
    if (created == nullptr) continue;
    created->SetName(shelf.ShelfName);
    std::vector<std::shared_ptr<ShopViewItem>> items;
    for (ShopViewItem& item : shelf.Items) {
      item.ContainingDialog = this;
      items.push_back(std::make_shared<ShopViewItem>(item));
    }
    BaseShelfLayout* layout = created->GetComponent<BaseShelfLayout>();
    if (layout != nullptr) {
      layout->Init(*this, shelf);
      layout->Render(items);
      shelfViews_.emplace_back(layout);
    }
    if (Engine::Node* container = ViewContainer.Get()) Common::UIUtils::SetParent(*created, *container);
    // Each shelf starts hidden and is handed to AddTab as the content of its tab.
    created->SetActive(false);
    TabContainer* tabs = Tabs.Get();
    if (tabs == nullptr) continue;
    // The label key is built from the shelf name: a shelf called Gems looks up shop_tab_Gems.
    TabButton* button =
        co_await tabs->AddTab(shelf.ShelfName, Common::Loc::alize(game::Shop, "shop_tab_" + shelf.ShelfName), *created,
                              shelf.Shelf->tab_prefab());
    if (shelf.ShelfName == defaultTabName_) defaultTab = button;
    if (button != nullptr && shelf.ShelfName == SubscriptionShelf) {
      // The handler holds a Ref instead of this, so a tap that arrives after the dialog is gone
      // finds null and does nothing.
      const Engine::Ref<ShopDialog> self(*this);
      button->ClickOverrideHandler = [self](TabButton& tab) {
        if (ShopDialog* dialog = self.Get()) dialog->OnSubscriptionsClicked(tab);
      };
    }
    // Counts only shelves that reached the tab bar; those skipped above do not keep the bar
    // visible.
    ++shelves;
  }
  TabContainer* tabs = Tabs.Get();
  if (tabs == nullptr) co_return;
  // Has to be set before Init. It stays empty when no shelf bears the default name.
  tabs->DefaultTab = defaultTab;
  tabs->Init("");
  // With one tab there is nothing to choose, so the bar is hidden; two tabs keep it.
  if (shelves < 2) tabs->GetNode().SetActive(false);
}

void ShopDialog::Subscribe() {
  // Every rebuild comes through here. Without this step the handlers would be registered again
  // each time, and one event would start several rebuilds.
  Unsubscribe();
  if (Player* player = GameState::Player()) {
    game::SubscribeStartLTOModelEvent(*player, {this, &ShopDialog::OnLTOUpdateEvent});
    game::SubscribeMarkLTOCompleteModelEvent(*player, {this, &ShopDialog::OnLTOUpdateEvent});
    // Remembered because the current player may be another one by the time Unsubscribe runs.
    subscribedTo_ = player;
  }
  if (ViewEventBus* views = ServiceLocator::ViewEvents()) {
    views->Subscribe(game::ViewEvent::kSubscriptionActivated, {this, &ShopDialog::OnSubscrptionActivated});
    subscribedToViews_ = true;
  }
}

void ShopDialog::Unsubscribe() {
  // A player that is no longer the current one may be gone already.
  if (subscribedTo_ != nullptr && subscribedTo_ == GameState::Player()) {
    game::UnsubscribeStartLTOModelEvent(*subscribedTo_, {this, &ShopDialog::OnLTOUpdateEvent});
    game::UnsubscribeMarkLTOCompleteModelEvent(*subscribedTo_, {this, &ShopDialog::OnLTOUpdateEvent});
  }
  // Both marks are cleared even if the player has changed, so a second call finds nothing left to
  // remove.
  subscribedTo_ = nullptr;
  if (ViewEventBus* views = ServiceLocator::ViewEvents(); views != nullptr && subscribedToViews_)
    views->Unsubscribe(game::ViewEvent::kSubscriptionActivated, {this, &ShopDialog::OnSubscrptionActivated});
  subscribedToViews_ = false;
}

// A started or completed offer can change what the shop shows, so the whole view is fetched again
// instead of one cell being patched.
void ShopDialog::OnLTOUpdateEvent(game::ModelEvent& /*event*/) { RebuildLayout(); }

void ShopDialog::OnSubscrptionActivated(const game::ViewEvent& /*event*/) { RebuildLayout(); }

// Does not wait for the layout: callers carry on at once, and errors go to WrapErrors.
void ShopDialog::RebuildLayout() { Common::TaskExtensions::WrapErrors(DoInitialLayout()); }

void ShopDialog::ReRenderView() {
  RebuildLayout();
  RefreshList();
}

void ShopDialog::RefreshList() {
  if (ScrollingListView* list = List.Get()) list->Refresh();
}

// The list calls this for each cell's height. Data that is not a shop item gets height 0.
float ShopDialog::GetShopItemSize(const ListCellData& data) {
  const auto* item = dynamic_cast<const ShopViewItem*>(&data);
  return item != nullptr ? item->ShopItem.item_height() : 0;
}

void ShopDialog::OnSubscriptionsClicked(TabButton& /*obj*/) {
  Common::TaskExtensions::WrapErrors(BeginSubscriptionPrompt());
}

Engine::Task<void> ShopDialog::BeginSubscriptionPrompt() {
  // The shop is hidden while the signup flow is on screen, and comes back only if the player did
  // not subscribe.
  GetNode().SetActive(false);
  const bool subscribed = co_await SubscriptionSignupFlow::Begin(true, "");
  if (subscribed) {
    // Must be set before Close, which hands result_ to the waiting caller.
    result_.DidPurchase = true;
    Close();
    co_return;
  }
  GetNode().SetActive(true);
}

void ShopDialog::LogShopTabView(TabButton& tab) {
  Stats::Count(StatsAction::shop_change_tab, {{StatsProp::tab_name, tab.TabName}});
}

// Purchases

Engine::Task<bool> ShopDialog::CheckIAPNotLoaded(const ShopViewItem* item) {
  IIAPManager* iap = ServiceLocator::IapManager();
  // True means the store has loaded and the sale may go on. False is returned only after the
  // player has seen an alert, so the caller need not show one.
  if (iap != nullptr && iap->HasCompletedLoading()) co_return true;
  // The item may be null; the event is then counted without an id.
  if (item != nullptr) {
    Stats::Count(StatsAction::shop_iap_not_loaded, {{StatsProp::item_id, item->ShopItem.item_id()}});
  } else {
    Stats::Count(StatsAction::shop_iap_not_loaded);
  }
  if (iap == nullptr) {
    // A run set up without a store (no receipt key, no simulated store) will never load one.
    co_await AlertNoStore();
    co_return false;
  }
  co_await AlertDialog::Display(Common::Loc::alize(game::General, "iap_not_available_android_header"),
                                Common::Loc::alize(game::General, "iap_not_available_android_body"), "", true);
  co_return false;
}

Engine::Task<void> ShopDialog::AlertNoStore() {
  co_await AlertDialog::Display(Common::Loc::alize(game::General, "store_missing_header"),
                                Common::Loc::alize(game::General, "store_missing_body"), "", true);
}

std::vector<game::Grant> ShopDialog::GetRequirementPassingFlattenedAndOtherGrants(
    const std::vector<game::Grant>& grants) {
  GrantManager* manager = GrantManager::Installed();
  // Grants are filtered before they are flattened, so a grant whose requirements fail adds nothing
  // to the result. Without a manager all of them are kept.
  const std::vector<game::Grant> passing = manager != nullptr ? manager->GetRequirementPassingGrants(grants) : grants;
  return GrantManager::GetFlattenedAndOtherGrants(passing);
}

std::vector<game::Grant> ShopDialog::GetRequirementPassingFlattenedAndOtherGrants(const game::EntityTemplate& iapEt) {
  return GetRequirementPassingFlattenedAndOtherGrants(IapGrants(iapEt));
}

// For currency items, whose grants are in the shop item itself; store items take theirs from the
// IAP template through the overload above.
std::vector<game::Grant> ShopDialog::GetRequirementPassingFlattenedAndOtherGrants(const ShopViewItem& item) {
  const auto& contents = item.ShopItem.contents();
  return GetRequirementPassingFlattenedAndOtherGrants(std::vector<game::Grant>(contents.begin(), contents.end()));
}

// Starts the celebration and returns at once. Use AwaitCelebrateIAPPurchase where the next step
// has to wait until it is over.
void ShopDialog::CelebrateIAPPurchase(const game::EntityTemplate& iapEt) {
  Common::TaskExtensions::WrapErrors(IAPCelebrationDialog::Display(IapGrants(iapEt), true));
}

void ShopDialog::CelebrateGrants(const std::vector<game::Grant>& grants) {
  Common::TaskExtensions::WrapErrors(IAPCelebrationDialog::Display(grants, true));
}

// The template is taken by reference, so it must stay alive until the task has copied its grants.
Engine::Task<void> ShopDialog::AwaitCelebrateIAPPurchase(const game::EntityTemplate& iapEt, bool useSystem) {
  co_await IAPCelebrationDialog::Display(IapGrants(iapEt), useSystem);
}

// Takes the grants by value, so the coroutine owns them however long the dialog stays open.
Engine::Task<void> ShopDialog::AwaitCelebrateGrants(std::vector<game::Grant> grants) {
  co_await IAPCelebrationDialog::Display(std::move(grants), true);
}

// The shared pointer keeps the item alive across the awaits, even if a rebuild replaces the list's
// cells meanwhile.
Engine::Task<bool> ShopDialog::BeginIAPPurchase(std::shared_ptr<ShopViewItem> item) {
  // One sale at a time: a second tap while one waits touches neither the running sale's guard nor its overlay.
  if (isPurchasing_) {
    Log().Info("A store purchase is already under way; " + item->ShopItem.item_id() + " is not begun");
    co_return false;
  }
  // This check also guarantees that a store manager exists, which is why iap is used below without
  // a null test.
  if (!co_await CheckIAPNotLoaded(item.get())) co_return false;
  Stats::Count(StatsAction::shop_begin_iap_purchase, {{StatsProp::item_id, item->ShopItem.item_id()}});
  const std::int32_t id = item->ShopItem.iap_entity_template_id();
  const std::string name = ET::GetName(id);
  Services::Trace::Trace::Log("Begin IAP " + name);
  Log().Error("Beginning IAP purchase of " + std::to_string(id));
  Player* player = GameState::Player();
  // Null both without a player and for an unknown id; either way the sale ends before the guard is
  // taken.
  const game::EntityTemplate* iapEt = player != nullptr ? player->GetEntityTemplateById(id) : nullptr;
  if (iapEt == nullptr) {
    Log().Error("Couldn't find an entity template by id " + std::to_string(id));
    co_return false;
  }
  if (!iapEt->components().has_iap()) {
    Log().Error(std::to_string(id) + " was not a valid IAP et");
    co_return false;
  }
  // A template with a subscription group is turned away here. Subscriptions are sold through
  // SubscriptionSignupFlow.
  if (!iapEt->components().iap().subscription_group_id().empty()) {
    co_await AlertDialog::Display("Not supported", "Purchasing subscriptions not supported by shop yet!", "OK", true);
    co_return false;
  }
  // Worked out before the sale, because the purchase itself may change which requirements pass,
  // and the celebration would then show other grants.
  const std::vector<game::Grant> celebrated = GetRequirementPassingFlattenedAndOtherGrants(*iapEt);
  IIAPManager* iap = ServiceLocator::IapManager();
  // From here on Close refuses and a second store sale is turned away, so every way out below has
  // to clear this again.
  isPurchasing_ = true;
  PurchaseResult purchase;
  BusyOverlayHold overlay;
  try {
    co_await overlay.Display(Common::Loc::alize(game::Shop, "processing_order"), 0, 0, LoadingScreenAsset);
    // An offer's item: its sale marks the offer bought.
    const std::int32_t lto = item->ShopItem.lto_entity_template_id();
    // An offer id of 0 means the item belongs to no offer and is bought as a plain consumable.
    purchase = lto != 0 ? co_await iap->PurchaseOffer(*iapEt, Location, lto)
                        : co_await iap->PurchaseConsumable(*iapEt, Location, nullptr);
    // Hidden before the result is handled, so the overlay does not cover the cancel alert or the
    // celebration.
    co_await overlay.Hide();
  } catch (...) {
    // Left set after an error, this would keep the dialog from closing and block all later store
    // sales.
    isPurchasing_ = false;
    throw;
  }
  isPurchasing_ = false;
  if (!purchase.Successful) {
    Services::Trace::Trace::Log("Failed IAP " + name);
    Log().Error("Failed to purchase");
    // Only a cancelled purchase gets an alert here; other failures are logged and reported to the
    // caller as false.
    if (purchase.ErrorReason == "UserCancelled") {
      co_await AlertDialog::Display(Common::Loc::alize(game::General, "PurchaseCancelled_Header"),
                                    Common::Loc::alize(game::General, "PurchaseCancelled_Body"), "", true);
    }
    co_return false;
  }
  Services::Trace::Trace::Log("Successful IAP " + name);
  // Not awaited, so the shop is rebuilt while the celebration plays.
  CelebrateGrants(celebrated);
  result_.DidPurchase = true;
  RebuildLayout();
  RefreshList();
  co_return true;
}

std::optional<IRequirementManager::RequirementList> ShopDialog::CurrencyPrice(const ShopViewItem& item,
                                                                              Player& player) {
  // No cost at all is an error and gives nullopt. That differs from a cost without entries, which
  // gives an empty list.
  const auto cost = game::GetCost(item.ShopItem, player);
  if (!cost) {
    Log().Error("Failed to find price for item " + item.ShopItem.item_id());
    return std::nullopt;
  }
  IRequirementManager::RequirementList price;
  // The cost lists its entries by pointer, so they are copied into a list that the caller can
  // keep.
  for (const game::Requirement* requirement : cost->Entries()) *price.Add() = *requirement;
  return price;
}

// Two checks are needed because entries may name the same resource. With a balance of 100 and
// entries of 60 and 50, each passes alone, but the sum of 110 is refused. Without a requirement
// manager the answer is true, and the purchase command's result decides.
bool ShopDialog::CanPay(const IRequirementManager::RequirementList& price, Player& player) {
  IRequirementManager* requirements = ServiceLocator::Requirements();
  if (requirements == nullptr) return true;
  const Common::DateTime now = GameTime::Now();
  // The entry checks, and what the purchase's charge will ask: each resource's entries summed.
  return requirements->CheckRequirements(price, player, now).Successful &&
         !RequirementManager::WhyCostsAreRefused(price, player, now);
}

// Holds purchasing_ for the whole currency purchase, alerts included, and ignores a second tap
// meanwhile. Store sales use isPurchasing_ instead.
Engine::Task<bool> ShopDialog::BeginPurchase(std::shared_ptr<ShopViewItem> item) {
  if (purchasing_) co_return false;
  purchasing_ = true;
  bool bought = false;
  try {
    bought = co_await PurchaseWithCurrency(std::move(item));
  } catch (...) {
    // Released on an error too, or no further currency purchase could begin in this dialog.
    purchasing_ = false;
    throw;
  }
  purchasing_ = false;
  co_return bought;
}

Engine::Task<bool> ShopDialog::PurchaseWithCurrency(std::shared_ptr<ShopViewItem> item) {
  // A reference into the item. It stays valid across the awaits because this coroutine holds its
  // own shared pointer.
  const std::string& id = item->ShopItem.item_id();
  Services::Trace::Trace::Log("Shop Purchase " + id);
  Stats::Count(StatsAction::shop_begin_currency_purchase, {{StatsProp::item_id, id}});
  Player* player = GameState::Player();
  if (player == nullptr) co_return false;
  const std::optional<IRequirementManager::RequirementList> price = CurrencyPrice(*item, *player);
  if (!price) co_return false;
  // Checked before the command is sent, so a player who is short gets the out-of-premium dialog.
  // Accepting it leads to the IAP tab, and the purchase still counts as not made.
  if (!CanPay(*price, *player)) {
    const bool toShop =
        co_await AlertDialog::DisplayOutOfPremium(std::vector<game::Requirement>(price->begin(), price->end()));
    if (TabContainer* tabs = Tabs.Get(); toShop && tabs != nullptr) tabs->SetTabActive(ShopManager::ShopTabIap);
    RebuildLayout();
    RefreshList();
    co_return false;
  }
  Log().Error("Beginning purchase of " + id);
  // Taken before the command for the same reason as in BeginIAPPurchase: afterwards other
  // requirements may pass.
  const std::vector<game::Grant> celebrated = GetRequirementPassingFlattenedAndOtherGrants(*item);
  const game::PlayerCommandResult command =
      co_await game::Enqueue(PurchaseShopItemCommand::Create(item->ShopItem, KnownETs::MainShopEtid));
  if (command.successful()) {
    CelebrateGrants(celebrated);
    result_.DidPurchase = true;
  }
  // Redraws after a refused command too, so the list matches the player's present state.
  RebuildLayout();
  RefreshList();
  co_return command.successful();
}

void ShopDialog::OnPromoCodeTapped() {
  Services::Trace::Trace::Log("Promo Code Tapped", true);
  Common::TaskExtensions::WrapErrors(PromptForPromoCode());
}

// Leaves result_ untouched, so redeeming a code does not by itself report a purchase to the shop's
// caller.
Engine::Task<void> ShopDialog::PromptForPromoCode() {
  const std::optional<PromotionOffer> offer = co_await PromotionCodeEntryDialog::Display();
  // The entry dialog has played the sound and flown up the first grant already; doing it here too
  // would show the player every code's reward twice.
  if (offer) Services::Trace::Trace::Log("Promo Code Success " + offer->PromoCode);
}

}  // namespace Vevidu::Game
