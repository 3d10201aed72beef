/*
 * Builds the shop's screens as node trees in code and registers the builders under asset names. A
 * builder takes a root node, lays out children with fixed offsets and sizes, adds a view
 * component, and gives that view references to the nodes and labels it will fill later.
 * BuildItemCard makes the card that most item views start from; the bundle and LTO builders then
 * replace parts of it, and the ticket dialog rebinds its buttons. BuildItemList likewise serves
 * both the dialog and the list shelves. Some nodes are looked up again by name, so child names
 * matter across these functions.
 */
#include "features/shop/ShopTemplates.h"

#include <string>

#include "engine/math/Color.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RecyclingScroller.h"
#include "features/lobby/TabButton.h"
#include "features/lobby/TabContainer.h"
#include "features/shop/BaseShelfLayout.h"
#include "features/shop/OfferTemplates.h"
#include "features/shop/ShopBundleSingleItem.h"
#include "features/shop/ShopChestsView.h"
#include "features/shop/ShopDialog.h"
#include "features/shop/ShopItemBundleView.h"
#include "features/shop/ShopItemLTOView.h"
#include "features/shop/ShopItemViewBase.h"
#include "features/shop/ShopListVerticalItemContainer.h"
#include "features/shop/ShopRewardTemplates.h"
#include "features/shop/SubscriptionTemplates.h"
#include "features/shop/SubscriptionUpsellShopItem.h"
#include "features/shop/TicketPurchaseDialog.h"
#include "game/templates/content_localization.pb.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/AnimatedTextLabel.h"
#include "ui/widgets/CurrencyButton.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/ResourceWidget.h"
#include "ui/widgets/ScrollRectExtended.h"
#include "ui/widgets/ScrollingListView.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
using TemplateParts::DialogPanel;
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
namespace Palette = TemplatePalette;
using TemplateParts::Button;
using TemplateParts::Label;
using TemplateParts::Localized;

const Color kCard = Color::FromBytes(255, 252, 245);
const Color kGold = Color::FromBytes(246, 190, 60);
const Color kBlue = TemplatePalette::Blue;
const Color kPurple = Color::FromBytes(120, 80, 190);
const Color kListBackground = Color::FromBytes(228, 222, 210);

// A badge in a corner of an item card, hidden until the item asks for it. It keeps to the icon's
// column, short of the name and the description beside it: a longer phrase takes two lines,
// shrinking a little to them.
NodeBuilder Badge(NodeBuilder& card, const char* name, AnchorPreset corner, Color fill, const char* textKey) {
  // The icon spans 30 to 180 across the card and the name starts at 200, so a badge 196 wide in
  // the left corner stops just short of the text.
  NodeBuilder badge = card.Child(name).Anchor(corner).Size(196, 60).Panel(fill, 30).Active(false);
  NodeBuilder text = badge.Child("Text").Stretch(10, 2, 10, 2);
  // A badge without a key shows what its view writes.
  TextLabel& label = *textKey != 0 ? TemplateParts::Localized(text, textKey, 28, Color::White())
                                   : *text.Label<TextLabel>("", 28, Color::White()).Get<TextLabel>();
  // Best fit picks a size from 20 to 28 for the 176 by 56 left inside the badge's insets.
  label.bestFit = true;
  label.minSize = 20;
  label.maxSize = 28;
  return badge;
}

// Returns the CurrencyButton without a click handler. The caller binds one through the GameButton
// that the Button call puts on the same node, so that call has to stay for the lookups in
// BuildItemCard and the ticket dialog to work.
CurrencyButton& PriceButton(NodeBuilder& parent, const char* name, Color fill) {
  NodeBuilder button = parent.Child(name).Anchor(AnchorPreset::Right, {-30, -20}).Size(260, 110).Panel(fill, 28);
  // The card keeps its neighbours off: the button takes a finger's tap inside it.
  TemplateParts::FingerTouchArea(button);
  auto& price = button.Add<CurrencyButton>();
  // The icon node is an empty container of 60 by 60. It takes 20 to 80 from the left, and the
  // amount begins at 80, so a long number does not run under it.
  NodeBuilder icon = button.Child("Icon").Anchor(AnchorPreset::Left, {20, 0}).Size(60, 60);
  price.IconContainer = icon.GetNode();
  price.CurrencyLabel =
      button.Child("Amount").Stretch(80, 0, 10, 0).Label<TextLabel>("", 44, Color::White()).Get<TextLabel>();
  Button(button);
  return price;
}

// The card every item view shares: the item's name and description on the
// left, its icon, the badges, and its store and currency buttons on the right.
template <class TView>
TView& BuildItemCard(NodeBuilder& root, Color accent) {
  // TView has to derive from ShopItemViewBase, because the click bindings below cast to it. The
  // view sits on the root and the visuals on its "Card" child, which the bundle and LTO builders
  // find again by that name.
  root.Stretch();
  NodeBuilder card = root.Child("Card").Stretch(16, 8, 16, 8).Panel(kCard, 28, accent, 4);
  auto& view = root.Add<TView>();
  NodeBuilder icon = card.Child("Icon").Anchor(AnchorPreset::Left, {30, 0}).Size(150, 150).Panel(accent, 75);
  view.ShopItemIcon = icon.GetNode();
  // Insets run left, top, right, bottom. The text starts 20 past the icon's end at 30 + 150 = 180,
  // and stops 320 from the right edge, clear of the buttons, which reach in 30 + 260 = 290.
  NodeBuilder name = card.Child("ItemName").Stretch(200, 20, 320, 100);
  view.ItemName =
      name.Label<TextLabel>("", 44, Palette::Ink, Engine::Label::Alignment::MiddleLeft).template Get<TextLabel>();
  NodeBuilder desc = card.Child("ItemDesc").Stretch(200, 110, 320, 20);
  view.ItemDesc =
      desc.Label<TextLabel>("", 36, Palette::Grey, Engine::Label::Alignment::MiddleLeft).template Get<TextLabel>();
  // This badge and the best value badge share the top left corner and the same size, so an item
  // that shows both has one covering the other.
  view.MostPopularBadge =
      Badge(card, "MostPopularBadge", AnchorPreset::TopLeft, Palette::Red, "shopitem_popular").GetNode();
  view.BestValueBadge =
      Badge(card, "BestValueBadge", AnchorPreset::TopLeft, Palette::Green, "shopitem_best_value").GetNode();
  NodeBuilder percent = Badge(card, "PercentOffBadge", AnchorPreset::TopRight, Palette::Red, "");
  view.PercentOffBadge = percent.GetNode();
  // Badge returns the badge node and not its label, so the label is fetched through the child name
  // "Text". Renaming that child in Badge would leave this lookup and the two like it below with
  // nothing to dereference.
  view.PercentOffLabel = percent.GetNode().Find("Text")->GetComponent<TextLabel>();
  NodeBuilder bonus = Badge(card, "BonusPercentageBadge", AnchorPreset::BottomLeft, kPurple, "");
  view.BonusPercentageBadge = bonus.GetNode();
  view.BonusPercentageLabel = bonus.GetNode().Find("Text")->GetComponent<TextLabel>();
  NodeBuilder value = Badge(card, "BonusValueBadge", AnchorPreset::Bottom, kPurple, "");
  view.BonusValueBadge = value.GetNode();
  view.BonusValueLabel = value.GetNode().Find("Text")->GetComponent<TextLabel>();

  // The store button and the two price buttons below have the same anchor, offset and size and lie
  // on top of one another. The card reads properly only while the view shows one of them.
  NodeBuilder store =
      card.Child("IAPPurchaseButton").Anchor(AnchorPreset::Right, {-30, -20}).Size(260, 110).Panel(Palette::Green, 28);
  view.IAPPurchaseButton = store.GetNode();
  TemplateParts::FingerTouchArea(store);
  view.IAPPurchaseLabel = &Label(store.Child("Price").Stretch(), 44, Color::White());
  // The cast makes the bound object's type match the class of the member pointer when TView is a
  // derived view.
  Button(store).onClick.Bind(static_cast<ShopItemViewBase&>(view), &ShopItemViewBase::OnPremiumPurchased);
  NodeBuilder amount =
      card.Child("IAPBundleAmount").Anchor(AnchorPreset::TopRight, {-30, -14}).Size(260, 50).Active(false);
  view.IAPBundleAmount = amount.GetNode();
  view.IAPBundleLabel = amount.Label<TextLabel>("", 34, kBlue).template Get<TextLabel>();
  NodeBuilder adFree = card.Child("AdFreeTime").Anchor(AnchorPreset::BottomRight, {-30, 10}).Size(300, 40);
  view.AdFreeTimeLabel = adFree.Label<TextLabel>("", 28, Palette::Grey).template Get<TextLabel>();

  CurrencyButton& normal = PriceButton(card, "NormalPurchaseButton", kBlue);
  CurrencyButton& gray = PriceButton(card, "NormalPurchaseButtonGray", Palette::Grey);
  view.NormalPurchaseButton = normal;
  view.NormalPurchaseButtonGray = gray;
  // The normal and the gray button lead to the same handler, so a tap on the gray one is still
  // reported to the view. The ticket dialog replaces both bindings with its own.
  normal.GetNode().GetComponent<GameButton>()->onClick.Bind(static_cast<ShopItemViewBase&>(view),
                                                            &ShopItemViewBase::OnPurchaseClicked);
  gray.GetNode().GetComponent<GameButton>()->onClick.Bind(static_cast<ShopItemViewBase&>(view),
                                                          &ShopItemViewBase::OnPurchaseClicked);
  return view;
}

void BuildCurrencyItem(NodeBuilder& root) { BuildItemCard<ShopItemViewBase>(root, kBlue); }

// The same card and view as the currency item; they differ in the accent, which colours the border
// and the icon's disc.
void BuildStoreItem(NodeBuilder& root) { BuildItemCard<ShopItemViewBase>(root, kGold); }

// A row of bundle tiles under the bundle's name.
template <class TView>
std::vector<Engine::Ref<ShopBundleSingleItem>> BundleRows(NodeBuilder& card, int count) {
  // The tiles start 90 from the top, under the name, and stop 320 from the right so that they stay
  // clear of the purchase buttons.
  NodeBuilder rows = card.Child("Rows").Stretch(30, 90, 320, 20);
  std::vector<Engine::Ref<ShopBundleSingleItem>> items;
  for (int i = 0; i < count; ++i) {
    // Tiles are 160 wide at a step of 170, which leaves 10 between them: three start at 0, 170 and
    // 340, and the last ends at 500.
    NodeBuilder row = rows.Child("Row" + std::to_string(i)).Anchor(AnchorPreset::Left, {i * 170.0F, 0});
    items.emplace_back(BuildBundleRow(row, {.width = 160, .height = 190}));
  }
  return items;
}

void BuildBundleItem(NodeBuilder& root) {
  auto& view = BuildItemCard<ShopItemBundleView>(root, kGold);
  // BuildItemCard hands back the view and not the card, so the card is found by name and wrapped
  // in a new builder to take more children.
  NodeBuilder card(*root.GetNode().Find("Card"));
  // The bundle's tiles need the space of the shared icon, name and description. Those nodes stay
  // in the tree but are hidden, and the view's references to them are cleared so that it holds no
  // handle to a hidden node. This must come after BuildItemCard, which sets the references.
  card.GetNode().Find("ItemName")->SetActive(false);
  card.GetNode().Find("ItemDesc")->SetActive(false);
  card.GetNode().Find("Icon")->SetActive(false);
  view.ItemName = nullptr;
  view.ItemDesc = nullptr;
  view.ShopItemIcon = nullptr;
  view.BundleName = card.Child("BundleName").StretchTop(70, 16).Label<TextLabel>("", 44, Palette::Ink).Get<TextLabel>();
  // Under the corner badges and over the tiles, so that a badge never hides it.
  NodeBuilder days = card.Child("AdFreeDays").Anchor(AnchorPreset::TopLeft, {30, -60}).Size(220, 30);
  view.AdFreeDaysLabel = days.Label<TextLabel>("", 26, Palette::Grey).Get<TextLabel>();
  // Its line between the badge and the tiles: a longer word shrinks to it.
  view.AdFreeDaysLabel->bestFit = true;
  view.AdFreeDaysLabel->minSize = 16;
  view.AdFreeDaysLabel->maxSize = 26;
  view.Items = BundleRows<ShopItemBundleView>(card, 3);
}

void BuildLTOItem(NodeBuilder& root) {
  auto& view = BuildItemCard<ShopItemLTOView>(root, Palette::Red);
  NodeBuilder card(*root.GetNode().Find("Card"));
  // As in the bundle item, the shared icon, name and description make way for tiles. The title,
  // discount and remaining time get nodes of their own, held in this view's own fields.
  card.GetNode().Find("ItemName")->SetActive(false);
  card.GetNode().Find("ItemDesc")->SetActive(false);
  card.GetNode().Find("Icon")->SetActive(false);
  view.ItemName = nullptr;
  view.ItemDesc = nullptr;
  view.ShopItemIcon = nullptr;
  view.nameLabel = card.Child("Title").StretchTop(70, 16).Label<TextLabel>("", 44, Palette::Ink).Get<TextLabel>();
  NodeBuilder discount = card.Child("Discount").Anchor(AnchorPreset::TopRight, {-30, -80}).Size(260, 50);
  view.discountLabel = discount.Label<TextLabel>("", 34, Palette::Red).Get<TextLabel>();
  NodeBuilder timer = card.Child("TimeRemaining").Anchor(AnchorPreset::BottomRight, {-30, 14}).Size(260, 44);
  view.timeRemainingLabel = timer.Label<TextLabel>("", 30, Palette::Grey).Get<TextLabel>();
  view.items = BundleRows<ShopItemLTOView>(card, 3);
  // The presentation reaches parts of the card by string key. The image is the one that Panel put
  // on the card, so the "background" entry recolours the card itself.
  view.presentation.colors.push_back({"background", *card.Get<Engine::Image>()});
  view.presentation.texts.push_back({"title", view.nameLabel});
}

// Lays out its own card instead of calling BuildItemCard, since it has no icon, badges or price.
// Its one button goes to OnPurchaseClicked, while the shared card's store button goes to
// OnPremiumPurchased.
void BuildSubscriptionUpsellItem(NodeBuilder& root) {
  root.Stretch();
  NodeBuilder card = root.Child("Card").Stretch(16, 8, 16, 8).Panel(kCard, 28, kGold, 6);
  auto& view = root.Add<SubscriptionUpsellShopItem>();
  view.SmallText = card.Child("SmallText")
                       .Stretch(30, 16, 320, 150)
                       .Label<TextLabel>("", 36, Palette::Grey, Engine::Label::Alignment::MiddleLeft)
                       .Get<TextLabel>();
  view.BigText = card.Child("BigText")
                     .Stretch(30, 80, 320, 20)
                     .Label<AnimatedTextLabel>("", 48, Palette::Ink, Engine::Label::Alignment::MiddleLeft)
                     .Get<AnimatedTextLabel>();
  NodeBuilder subscribe =
      card.Child("SubscribeButton").Anchor(AnchorPreset::Right, {-30, 0}).Size(260, 110).Panel(Palette::Green, 28);
  TemplateParts::FingerTouchArea(subscribe);
  view.SubscribeButtonText = &Label(subscribe.Child("Text").Stretch(), 40, Color::White());
  Button(subscribe).onClick.Bind(static_cast<ShopItemViewBase&>(view), &ShopItemViewBase::OnPurchaseClicked);
}

// A chest's button fills the lower part of its 200-high rectangle, so that a
// finger's square about it stays inside the item's cell.
constexpr float kChestButtonHeight = 120;

// One chest button of the chests view: its look by state, its label and its
// cooldown, in a rectangle whose width the view sets.
struct ChestSlot {
  // The slot gives the caller handles to copy into the view. Its raw pointers own nothing: they
  // point at components on the nodes ChestButton has just built and are good for as long as those
  // nodes live.
  NodeBuilder rect;
  StateSwitch* looks;
  StateSwitch* timer;
  TextLabel* cooldown;
  // Sits on the active look of the timer, so it disappears with that look while the cooldown
  // shows.
  GameButton* button;
};

// Builds two independent switches on one button: one picks the background by chest kind, the other
// swaps the open button for the countdown. No click handler is bound here; the caller binds the
// returned button to the right view method.
ChestSlot ChestButton(NodeBuilder& row, const char* name, const char* titleKey,
                      const std::vector<std::pair<const char*, Color>>& looks) {
  NodeBuilder rect = row.Child(name).Anchor(AnchorPreset::Center).Size(300, 200);
  auto& lookSwitch = rect.Add<StateSwitch>();
  for (const auto& [state, color] : looks) {
    // Looks start inactive, so no background shows until the switch is set to one of these state
    // names.
    NodeBuilder look = rect.Child(std::string("Look_") + state).Stretch().Panel(color, 28).Active(false);
    lookSwitch.Objects.push_back({state, {look.GetNode()}});
  }
  Localized(rect.Child("Title").StretchTop(60, 14), titleKey, 34, Palette::Ink);
  // In the 200 high rectangle the title takes 14 to 74 from the top. This part is 120 high and 4
  // above the bottom, so it starts at 200 - 4 - 120 = 76, just under the title.
  NodeBuilder timerRoot = rect.Child("Timer").StretchBottom(kChestButtonHeight, 4);
  auto& timer = timerRoot.Add<StateSwitch>();
  NodeBuilder active = timerRoot.Child("Active").Stretch(20, 0, 20, 0).Panel(Palette::Green, 24);
  Localized(active.Child("Text").Stretch(), "shopchestsitem_open", 34, Color::White());
  NodeBuilder cooling = timerRoot.Child("Cooldown").Stretch(20, 0, 20, 0).Panel(Palette::Grey, 24).Active(false);
  TextLabel* left = &Label(cooling.Child("Left").Stretch(), 30, Color::White());
  // The view's own constants serve as the keys, so the view and this switch cannot drift apart in
  // spelling. Until a state is set, the open button shows and the countdown is hidden.
  timer.Objects = {{ShopChestsView::Active, {active.GetNode()}}, {ShopChestsView::Cooldown, {cooling.GetNode()}}};
  // Only the active look takes taps: neither the view nor the claim checks the cooldown.
  GameButton& button = Button(active);
  TemplateParts::FingerTouchArea(active);
  return {rect, &lookSwitch, &timer, left, &button};
}

void BuildShopChestsItem(NodeBuilder& root) {
  root.Stretch();
  NodeBuilder card = root.Child("Card").Stretch(16, 8, 16, 8).Panel(kCard, 28, kPurple, 4);
  auto& view = root.Add<ShopChestsView>();
  NodeBuilder row = card.Child("Buttons").Stretch(10, 10, 10, 10);
  // Hidden buttons leave no gap; the view sets the widths.
  auto& layout = row.Add<Engine::HorizontalLayoutGroup>();
  layout.spacing = 20;
  layout.childAlignment = Engine::TextAnchor::MiddleCenter;
  // The free and the paid chest fill their switches from this one list, so the two accept the same
  // state names.
  const std::vector<std::pair<const char*, Color>> chestLooks = {
      {"wood", Color::FromBytes(190, 140, 90)}, {"silver", Color::FromBytes(200, 205, 215)}, {"gold", kGold}};
  ChestSlot rv = ChestButton(row, "RvChest", "shopchestsitem_free_chest", chestLooks);
  view.RvChestTypeSwitch = *rv.looks;
  view.RvChestTimerSwitch = *rv.timer;
  view.RvCooldownLabel = rv.cooldown;
  rv.button->onClick.Bind(view, &ShopChestsView::OnRvChestClicked);

  // The paid chest is built by hand because it carries a price and has no cooldown, so it needs no
  // timer switch. Its size and looks repeat those of ChestButton.
  NodeBuilder paid = row.Child("PaidChest").Anchor(AnchorPreset::Center).Size(300, 200);
  view.PaidChestContainer = paid.GetNode();
  auto& paidLooks = paid.Add<StateSwitch>();
  for (const auto& [state, color] : chestLooks) {
    NodeBuilder look = paid.Child(std::string("Look_") + state).Stretch().Panel(color, 28).Active(false);
    paidLooks.Objects.push_back({state, {look.GetNode()}});
  }
  view.PaidChestTypeSwitch = paidLooks;
  Localized(paid.Child("Title").StretchTop(60, 14), "shopchestsitem_big_chest", 34, Palette::Ink);
  // The top inset works out to 200 - 4 - 120 = 76, which lines this button up with the timer part
  // of the chests beside it.
  NodeBuilder buy = paid.Child("Buy").Stretch(20, 200 - 4 - kChestButtonHeight, 20, 4).Panel(kBlue, 24);
  TemplateParts::FingerTouchArea(buy);
  view.PaidChestCostLabel = &Label(buy.Child("Cost").Stretch(), 36, Color::White());
  GameButton& paidButton = Button(buy);
  // Out of reach, the button waits dimmed but opaque, so its white price still reads on it.
  paidButton.colors.disabled = Color(0.62F, 0.62F, 0.62F);
  paidButton.onClick.Bind(view, &ShopChestsView::OnPaidChestClicked);
  view.PaidChestButton = paidButton;

  ChestSlot wheel = ChestButton(row, "RvRoulette", "shopchestsitem_prize_wheel", {{"wheel", kPurple}});
  // The view receives no reference to this switch, so the wheel's single look is turned on here.
  // Without this call it would stay hidden, and the call has to follow ChestButton, which fills
  // the switch.
  wheel.looks->SetState(std::string("wheel"));
  view.RvRouletteContainer = wheel.rect.GetNode();
  view.RvRouletteTimerSwitch = *wheel.timer;
  view.RvRouletteCooldownLabel = wheel.cooldown;
  wheel.button->onClick.Bind(view, &ShopChestsView::OnRvRouletteClicked);
  // Listed in the order the buttons stand in the row: free chest, paid chest, wheel.
  view.ButtonRects = {rv.rect.GetNode(), paid.GetNode(), wheel.rect.GetNode()};
  // With the row's spacing of 20, two buttons of 440 take 900 and three of 300 take 940, so the
  // row is filled about equally either way.
  view.ButtonWidth2 = 440;
  view.ButtonWidth3 = 300;
}

void BuildListCell(NodeBuilder& root) {
  // The node's height and CellHeight state the same 240 and have to change together. An item card
  // stretched inside with insets of 8 above and below is 224 high.
  root.StretchTop(240);
  auto& cell = root.Add<ShopListVerticalItemContainer>();
  cell.CellHeight = 240;
  cell.Container = root.Child("Container").Stretch().GetNode();
}

// The shop's list of items in a masked, scrolling viewport.
ScrollingListView& BuildItemList(NodeBuilder& area) {
  // The list component sits on the area, while masking and scrolling sit on the viewport inside
  // it. The caller supplies the area already sized and stores the returned list in its own view.
  auto& list = area.Add<ScrollingListView>();
  NodeBuilder viewport = area.Child("Viewport").Stretch().Image(kListBackground);
  viewport.Add<Engine::RectMask>();
  viewport.Add<ScrollRectExtended>();
  auto& scroller = viewport.Add<Engine::RecyclingScroller>();
  scroller.spacing = 8;
  scroller.paddingStart = 8;
  scroller.paddingEnd = 8;
  list.Scroller = scroller;
  // The cell used as the list's prefab is made in this same tree, beside the viewport and not
  // among the scrolled content. BuildListCell has to run before the lookup below, since it adds
  // the component being looked up.
  NodeBuilder cell = area.Child("ShopListCell");
  BuildListCell(cell);
  list.ListItemPrefab = *cell.Get<ShopListVerticalItemContainer>();
  return list;
}

// The row of counters and the promo code button under the title. Its finger's
// squares end above the list and clear the close cross's.
constexpr float kHeaderRowTop = 130;
// Measured from the panel's top. The header row is 100 high and spans 130 to 230, which leaves 32
// above the list for the fingers' squares.
constexpr float kListTop = 262;

// A counter is 300 wide, so the dialog's two at x 30 and 350 span 30 to 330 and 350 to 650. The
// whole pill is the button, not just its icon.
ResourceWidget& Counter(NodeBuilder& parent, const char* name, float x, Color iconColor) {
  NodeBuilder counter =
      parent.Child(name).Anchor(AnchorPreset::TopLeft, {x, -kHeaderRowTop}).Size(300, 100).Panel(Palette::Ink, 50);
  auto& widget = counter.Add<ResourceWidget>();
  Button(counter).onClick.Bind(widget, &ResourceWidget::OnCurrencyClicked);
  TemplateParts::FingerTouchArea(counter);
  NodeBuilder icon = counter.Child("Icon").Anchor(AnchorPreset::Left).Size(100, 100).Panel(iconColor, 50);
  // The widget's image, rectangle and marker all refer to the one icon node, so moving or resizing
  // that node affects all three.
  widget.Icon = *icon.Get<Engine::Image>();
  widget.IconRt = icon.GetNode();
  widget.DooberMarker = icon.GetNode();
  NodeBuilder amount = counter.Child("Amount").Stretch(100, 0, 24, 0);
  widget.CurrencyLabel =
      amount.Label<TextLabel>("0", 44, Color::White(), Engine::Label::Alignment::MiddleRight).Get<TextLabel>();
  return widget;
}

void BuildShopDialog(NodeBuilder& root) {
  // Covers the whole root and takes touches itself, so taps beside the panel land here. No handler
  // is bound to it, and closing goes through the cross.
  root.Child("Underlay").Stretch().Image(Palette::Underlay).Touchable(true);
  // Low enough that the close cross clears a tall phone's camera cut-out (32 dp).
  NodeBuilder panel = root.Child("Panel").Stretch(20, 110, 20, 40).Panel(Palette::Panel, 40);
  auto& dialog = root.Add<ShopDialog>();
  Localized(panel.Child("Title").StretchTop(100, 20), "shop_title", 64, Palette::Ink,
            TemplateParts::Align::MiddleCenter, game::Shop);
  TemplateParts::CloseCross(panel).onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
  dialog.CoinWidget = Counter(panel, "CoinWidget", 30, kGold);
  dialog.TileUpgradeWidget = Counter(panel, "TileUpgradeWidget", 350, kPurple);
  // Left of the close cross's finger square.
  NodeBuilder promo = panel.Child("PromoCodeButton")
                          .Anchor(AnchorPreset::TopRight, {-150, -kHeaderRowTop})
                          .Size(200, 100)
                          .Panel(kBlue, 30);
  TemplateParts::FingerTouchArea(promo);
  Localized(promo.Child("Text").Stretch(), "shop_promo_code", 34, Color::White(), TemplateParts::Align::MiddleCenter,
            game::Shop);
  Button(promo).onClick.Bind(dialog, &ShopDialog::OnPromoCodeTapped);
  // The container starts at kListTop so that it clears the header row. The list is a child of it,
  // and the dialog gets a reference to both.
  NodeBuilder views = panel.Child("ViewContainer").Stretch(20, kListTop, 20, 20);
  dialog.ViewContainer = views.GetNode();
  NodeBuilder list = views.Child("List").Stretch();
  dialog.List = BuildItemList(list);
}

void BuildShelfTabButton(NodeBuilder& root) {
  root.Size(240, 90);
  auto& tab = root.Add<TabButton>();
  NodeBuilder active = root.Child("Active").Stretch().Panel(kBlue, 30);
  NodeBuilder inactive = root.Child("Inactive").Stretch().Panel(Palette::Grey, 30);
  tab.ActiveState = active.GetNode();
  tab.InactiveState = inactive.GetNode();
  // Both looks carry a label and both go into Labels, so the tab's text can be written to the two
  // alike and stays the same when the state changes.
  tab.Labels.emplace_back(&Label(active.Child("Label").Stretch(), 36, Color::White()));
  tab.Labels.emplace_back(&Label(inactive.Child("Label").Stretch(), 36, Color::White()));
  Button(root).onClick.Bind(tab, &TabButton::OnClicked);
}

template <class TLayout>
void BuildListShelf(NodeBuilder& root) {
  // TLayout needs a List member that takes a ScrollingListView. The vertical list and the special
  // shelf are built this way, and the grid shelf is registered without a list.
  root.Stretch();
  auto& layout = root.Add<TLayout>();
  NodeBuilder list = root.Child("List").Stretch();
  layout.List = BuildItemList(list);
}

void BuildTicketDialog(NodeBuilder& root) {
  NodeBuilder panel = DialogPanel(root, 1000, 1100);
  auto& dialog = root.Add<TicketPurchaseDialog>();
  Localized(panel.Child("Title").StretchTop(110, 30), "ticket_purchase_title", 60, Palette::Ink,
            TemplateParts::Align::MiddleCenter, game::Shop);
  TemplateParts::CloseCross(panel).onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
  for (int i = 0; i < 3; ++i) {
    // Slots are 260 high at a step of 290, which leaves 30 between them: they start at 170, 460
    // and 750, and the last ends at 1010 in the panel of 1100.
    NodeBuilder slot = panel.Child("Bundle" + std::to_string(i)).StretchTop(260, 170 + i * 290.0F);
    // The view gets a node of its own because BuildItemCard stretches the root it is given.
    // Passing the slot itself would undo the slot's position.
    NodeBuilder viewNode = slot.Child("View");
    auto& view = BuildItemCard<ShopItemViewBase>(viewNode, kGold);
    view.TicketPurchaseDialog = dialog;
    // BuildItemCard has already bound OnPurchaseClicked to this button and the gray one. Those
    // bindings go first, or a tap would run the ordinary purchase as well as the dialog's handler.
    view.NormalPurchaseButton->GetNode().GetComponent<GameButton>()->onClick.RemoveAllBindings();
    view.NormalPurchaseButton->GetNode().GetComponent<GameButton>()->onClick.Bind(
        view, &ShopItemViewBase::OnTicketDialogPurchaseClicked);
    view.NormalPurchaseButtonGray->GetNode().GetComponent<GameButton>()->onClick.RemoveAllBindings();
    view.NormalPurchaseButtonGray->GetNode().GetComponent<GameButton>()->onClick.Bind(
        view, &ShopItemViewBase::OnTicketDialogCantAfford);
    dialog.TicketBundles.emplace_back(view);
  }
}

}  // namespace

// Has to run before anything asks the main registry for one of these assets. The reward, offer and
// subscription templates are registered along with the shop's own.
void RegisterShopTemplates() {
  RegisterShopRewardTemplates();
  RegisterOfferTemplates();
  RegisterSubscriptionTemplates();
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  registry.Register(ShopDialogParameters::Asset, BuildShopDialog);
  ShopDialog::Install();
  registry.Register(TicketPurchaseDialogParameters::Asset, BuildTicketDialog);
  registry.Register("UI/Shop/ShopListCell", BuildListCell);
  registry.Register("UI/Shop/ShopTabButton", BuildShelfTabButton);
  registry.Register("UI/Shop/Shelves/VerticalList", BuildListShelf<ShelfLayoutVerticalList>);
  registry.Register("UI/Shop/Shelves/Special", BuildListShelf<ShelfLayoutSpecial>);
  registry.Register("UI/Shop/Shelves/VerticalGrid", [](NodeBuilder& root) {
    root.Stretch();
    root.Add<ShelfLayoutVerticalGrid>();
  });
  // Shop content refers to the item views by these paths, so changing a path here breaks the
  // content that names it.
  registry.Register("UI/Shop/Items/CurrencyItem", BuildCurrencyItem);
  registry.Register("UI/Shop/Items/StoreItem", BuildStoreItem);
  registry.Register("UI/Shop/Items/BundleItem", BuildBundleItem);
  registry.Register("UI/Shop/Items/LTOItem", BuildLTOItem);
  registry.Register(SubscriptionUpsellShopItem::Asset, BuildSubscriptionUpsellItem);
  registry.Register(ShopChestsView::Asset, BuildShopChestsItem);
}

}  // namespace Vevidu::Game
