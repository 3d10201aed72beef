/*
 * Builds the node trees of the offer, subscription and piggy bank screens in code and registers
 * each builder with the main TemplateRegistry under an asset key. A builder receives a root node,
 * lays out a card or a button face on it, adds the component that runs the screen, and then fills
 * that component's public fields with the labels, nodes and buttons it has made. Labels made with
 * empty text are left for the component to write, while fixed captions get a localization key
 * here. Clicks are bound straight to the component's methods, so builder and component must agree
 * on fields, state names and list order. A key can be built from here once RegisterOfferTemplates
 * has run.
 */
#include "features/shop/OfferTemplates.h"

#include "features/shop/OfferTemplateParts.h"

#include <string>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/math/Color.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "features/shop/GenericPackageDialog.h"
#include "features/shop/HardBotOfferDialog.h"
#include "features/shop/HolidayLTODialog.h"
#include "features/shop/LTOBundleItem.h"
#include "features/shop/LTOHUD.h"
#include "features/shop/LTOHUDBarButton.h"
#include "features/shop/LTOHUDButton.h"
#include "features/shop/LowGemsDialog.h"
#include "features/shop/MultiOfferLTODialog.h"
#include "features/shop/NoAdsBundlePromptDialog.h"
#include "features/shop/PiggyBankCarouselItem.h"
#include "features/shop/PiggyBankCelebrationAnimation.h"
#include "features/shop/PiggyBankDialog.h"
#include "features/shop/PiggyBankFollowUpDialogs.h"
#include "features/shop/PiggyBankHUDButton.h"
#include "features/shop/PiggyBankStateSwitch.h"
#include "features/shop/ProgressiveHUDButton.h"
#include "features/shop/ProgressiveIAPDialog.h"
#include "features/shop/ProgressiveIAPListItem.h"
#include "features/shop/ProgressiveIAPRewardItem.h"
#include "features/shop/RenewSubscriptionDialog.h"
#include "features/shop/ShopBundleSingleItem.h"
#include "features/shop/ShopRewardTemplates.h"
#include "features/shop/SkipItsInterruptDialog.h"
#include "features/shop/SkipItsOfferDialog.h"
#include "features/shop/SkipItsPackButton.h"
#include "features/shop/SkipItsShopDialog.h"
#include "features/shop/StarterBundlePromptDialog.h"
#include "features/shop/SubscriptionCelebrationSplash.h"
#include "features/shop/SubscriptionSignupMultiDialog.h"
#include "features/shop/SubscriptionSignupSlimDialog.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/LTOHUDWidget.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
namespace Palette = TemplatePalette;
using namespace OfferTemplateParts;  // NOLINT(google-build-using-namespace): the shared builders

// Lays out what the single and the multi-offer dialogs have in common, writing through the
// LTOPromptDialog base they share. With singleProduct false it stops after the countdown and the
// cross, so Items, NormallyText, IAPPurchaseLabel and the presentation entries are not filled by
// this template.
void BuildLTOBody(NodeBuilder& card, LTOPromptDialog& dialog, bool singleProduct) {
  // Line takes the top offset before the height, the reverse of StretchTop. The header thus runs
  // from 40 to 140 below the card's top, the discount from 150 to 220 and the details from 220 to
  // 280, which leaves the timer free to start at 300.
  dialog.HeaderLabel = Line(card, "Header", 40, 100, 64);
  TextLabel* discount = Line(card, "Discount", 150, 70, 48, Palette::Red);
  // A translated sale line can run longer than the card: it shrinks rather than overflow.
  discount->bestFit = true;
  // The upper bound below equals the size the label was made with, so a short sale line keeps its
  // 48 and a long one may go down to 30.
  discount->minSize = 30;
  discount->maxSize = 48;
  dialog.DiscountTextLabel = discount;
  dialog.DetailsTextLabel = Line(card, "Details", 220, 60, 34, Palette::Grey);
  NodeBuilder timer = card.Child("Timer").Anchor(AnchorPreset::Top, {0, -300}).Size(420, 64).Panel(Palette::Ink, 32);
  dialog.TimeRemainingLabel = Text(timer.Child("Text").Stretch(), "", 36, Color::White());
  CloseButton(card, dialog);
  // A multi-offer card has no goods or price of its own: each of its slots brings its tiles, price
  // and buy button through BuildBundleSlot.
  if (!singleProduct) return;
  // Three tiles of 200 with 20 between them sit at -220, 0 and 220 from the card's middle, a row
  // 660 wide on a card of 980.
  dialog.Items = Rows(card, 3, 520);
  dialog.NormallyText = Line(card, "Normally", 720, 60, 36, Palette::Grey);
  // BuyButton gives back two things: the price label as its result and the button through this
  // pointer. The pointer is written before the call returns, so the bind that follows has a button
  // to work on.
  GameButton* buy = nullptr;
  dialog.IAPPurchaseLabel = BuyButton(card, "PurchaseButton", &buy);
  buy->onClick.Bind(dialog, &LTOPromptDialog::OnPurchaseClicked);
  // The image is dereferenced, which relies on Card having drawn the panel on this same node. The
  // HUD button's face is filed under the same "background" name in BuildLTOHUDButton.
  dialog.presentation.colors.push_back({"background", *card.Get<Engine::Image>()});
  dialog.presentation.texts.push_back({"title", dialog.HeaderLabel});
}

// An invisible sheet over the whole screen that takes taps once the dialog activates it; until
// then it is inactive and the card can be used. Callers add it after the card so that it lies on
// top, as Card does with its panel over the underlay.
NodeBuilder ClickCatcher(NodeBuilder& root) {
  return root.Child("ClickCatch").Stretch().Image(Color::Clear()).Touchable(true).Active(false);
}

// One layout for several dialog classes. TDialog has to derive from LTOPromptDialog, because
// BuildLTOBody fills it through that base, and the component is added under its own type so that
// the derived behaviour runs.
template <class TDialog>
void BuildSingleLTO(NodeBuilder& root) {
  NodeBuilder card = Card(root, 980, 1100, Palette::Red);
  auto& dialog = root.Add<TDialog>();
  BuildLTOBody(card, dialog, true);
  dialog.ClickCatch = ClickCatcher(root).GetNode();
}

// Fills one slot of the multi-offer card. What depends on the sale is sorted into EnabledObjects
// and DisabledObjects for the item to switch between. The goods and the sub text are in neither
// list, so they stay in both states. As built, the slot shows its on-sale look, since the grey
// panel starts inactive.
void BuildBundleSlot(NodeBuilder& slot, LTOBundleItem& item) {
  slot.Panel(kCard, 28, kGold, 4);
  // A sold-out slot greys its card behind the goods: what was bought still reads, and "sold out" says the rest.
  NodeBuilder soldOut = slot.Child("SoldOut").Stretch().Panel(Color(0, 0, 0, 0.25F), 28).Active(false);
  // The tiles come after the grey panel so that they lie over it. Two tiles of 130 with a gap of
  // 20 sit at -75 and 75, within the slot's width of 440.
  item.Items = Rows(slot, 2, 30, 130);
  // The saving, the normal price and the countdown only matter while the product can be bought.
  NodeBuilder onSale = slot.Child("OnSale").Stretch();
  // StretchTop takes the height first and then the offset: the discount fills 200 to 250, the
  // normal price 250 to 294 and the timer 296 to 336, one under the other.
  item.DiscountText = Text(onSale.Child("Discount").StretchTop(50, 200), "", 32, Palette::Red);
  NodeBuilder normal = onSale.Child("NormalPrice").StretchTop(44, 250);
  // The label goes on the container's own node, so hiding the container takes the price with it.
  item.NormalPriceContainer = normal.GetNode();
  item.NormalPrice = Text(normal, "", 30, Palette::Grey);
  item.TimeRemainingLabel = Text(onSale.Child("Timer").StretchTop(40, 296), "", 28, Palette::Grey);
  NodeBuilder buy = slot.Child("PurchaseButton").Anchor(AnchorPreset::Bottom, {0, 70}).Size(240, 90);
  buy.Panel(Palette::Green, 28);
  TemplateParts::FingerTouchArea(buy);
  item.Price = Text(buy.Child("Price").Stretch(), "", 40, Color::White());
  GameButton& button = Button(buy);
  // Bound to the slot's item and not to the dialog, so a tap already says which of the products is
  // meant.
  button.onClick.Bind(item, &LTOBundleItem::OnPurchaseClicked);
  item.purchaseButton = button;
  item.PriceSubText = Text(slot.Child("SubText").StretchBottom(44, 16), "", 28, Palette::Ink);
  item.EnabledObjects.emplace_back(onSale.GetNode());
  // The buy button is a child of the slot and not of OnSale, so it needs an entry of its own to be
  // switched along with the rest.
  item.EnabledObjects.emplace_back(buy.GetNode());
  item.DisabledObjects.emplace_back(soldOut.GetNode());
}

// Puts two independent products on one card. The shared head comes from BuildLTOBody, called with
// false so that no card-wide buy button is made, and each slot gets its own LTOBundleItem, listed
// in BundleItems from left to right.
void BuildMultiOfferLTO(NodeBuilder& root) {
  NodeBuilder card = Card(root, 1000, 1200, Palette::Red);
  auto& dialog = root.Add<MultiOfferLTODialog>();
  BuildLTOBody(card, dialog, false);
  dialog.StaticHeaderText = Line(card, "StaticHeader", 380, 60, 40);
  for (int i = 0; i < 2; ++i) {
    // The half step centres two slots: their middles are at -235 and 235, so at 440 wide they span
    // -455 to -15 and 15 to 455, with 30 between them on a card that reaches 500 to each side.
    NodeBuilder slot = card.Child("Slot" + std::to_string(i)).Anchor(AnchorPreset::Top, {(i - 0.5F) * 470, -460});
    // With the pivot on the top edge the offset of -460 is where the slot begins; at 620 high it
    // ends at 1080 of the card's 1200.
    slot.Pivot(0.5F, 1).Size(440, 620);
    dialog.BundleItems.emplace_back(slot.Add<LTOBundleItem>());
    BuildBundleSlot(slot, *slot.Get<LTOBundleItem>());
  }
  dialog.ClickCatch = ClickCatcher(root).GetNode();
}

// The title key and its sheet are parameters because two assets use this layout with different
// wording. The key has to exist in the sheet passed with it.
void BuildStarterBundle(NodeBuilder& root, const char* titleKey, game::LocalizationSheet sheet) {
  NodeBuilder card = Card(root, 960, 900);
  auto& dialog = root.Add<StarterBundlePromptDialog>();
  TemplateParts::LocalizedText(card.Child("Title").StretchTop(110, 40), titleKey, 64, Palette::Ink, sheet);
  CloseButton(card, dialog);
  dialog.Items = Rows(card, 3, 360);
  GameButton* buy = nullptr;
  dialog.IAPPurchaseLabel = BuyButton(card, "Buy", &buy);
  buy->onClick.Bind(dialog, &StarterBundlePromptDialog::OnOkClicked);
}

// A close control that fades in: its canvas group is the dialog's CloseButton.
template <class TDialog>
Engine::CanvasGroup& FadingClose(NodeBuilder& card, TDialog& dialog) {
  // The canvas group sits on this outer node, and the panel, cross and button are inside it, so
  // one alpha covers the whole control. No alpha is set here, unlike in Disclaimer: where the fade
  // starts is left to the dialog.
  NodeBuilder close = card.Child("CloseGroup").Anchor(AnchorPreset::TopRight, {-20, -20}).Size(100, 100).Group();
  // The node named CloseButton is this inner tap target, while the dialog's CloseButton field
  // receives the group of the outer node. Code that looks a node up by name reaches the button,
  // not the group.
  NodeBuilder inner = close.Child("CloseButton").Stretch();
  inner.Panel(Palette::Red, 50);
  Text(inner.Child("X").Stretch(), "X", 52, Color::White());
  TemplateParts::FingerTouchArea(inner);
  // The cast makes the target's type match the class of the bound method, as CloseButton in the
  // shared parts does.
  Button(inner).onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
  return *close.Get<Engine::CanvasGroup>();
}

void BuildLowGems(NodeBuilder& root) {
  NodeBuilder card = Card(root, 960, 900, kBlue);
  auto& dialog = root.Add<LowGemsDialog>();
  TemplateParts::LocalizedText(card.Child("Title").StretchTop(110, 40), "lowgemsdialog_title", 64, Palette::Ink);
  dialog.CloseButton = FadingClose(card, dialog);
  dialog.Items = Rows(card, 3, 360);
  GameButton* buy = nullptr;
  dialog.IAPPurchaseLabel = BuyButton(card, "Buy", &buy);
  // The handler is named through the StoreProductPromptDialog base. Giving that type explicitly
  // lets the dialog reference convert to it instead of being deduced as the derived class.
  buy->onClick.Bind<StoreProductPromptDialog>(dialog, &StoreProductPromptDialog::OnBuyClicked);
}

// Follows the low gems layout on a card 100 higher, which makes room for the line of ad-free days
// above the tiles and the discounted line below them, at 680 to 740 from the top.
void BuildNoAds(NodeBuilder& root) {
  NodeBuilder card = Card(root, 960, 1000, kBlue);
  auto& dialog = root.Add<NoAdsBundlePromptDialog>();
  TemplateParts::LocalizedText(card.Child("Title").StretchTop(110, 40), "noadsbundlepromptdialog_title", 64,
                               Palette::Ink);
  dialog.AdFreeDaysLabel = Line(card, "AdFreeDays", 160, 80, 48, kBlue);
  dialog.CloseButton = FadingClose(card, dialog);
  dialog.Items = Rows(card, 3, 440);
  dialog.DiscountedLabel = Line(card, "Discounted", 680, 60, 36, Palette::Grey);
  GameButton* buy = nullptr;
  dialog.IAPPurchaseLabel = BuyButton(card, "Buy", &buy);
  buy->onClick.Bind<StoreProductPromptDialog>(dialog, &StoreProductPromptDialog::OnBuyClicked);
}

void BuildSkipItsInterrupt(NodeBuilder& root) {
  NodeBuilder card = Card(root, 900, 760, kBlue);
  auto& dialog = root.Add<SkipItsInterruptDialog>();
  TemplateParts::LocalizedText(card.Child("Title").StretchTop(110, 40), "skipitsinterruptdialog_title", 64,
                               Palette::Ink);
  TemplateParts::LocalizedText(card.Child("Body").StretchTop(200, 200), "skipitsinterruptdialog_body", 40,
                               Palette::Grey);
  CloseButton(card, dialog);
  GameButton* skip = nullptr;
  // This button carries fixed wording instead of a price. BuyButton makes an empty label and
  // returns it, so its node is wrapped in a builder again for Localize to attach the key.
  TemplateParts::Localize(NodeBuilder(BuyButton(card, "SkipButton", &skip)->GetNode()), "skipitsinterruptdialog_skip");
  skip->onClick.Bind(dialog, &SkipItsInterruptDialog::OnSkipAdClicked);
}

// Each pack has one tile, one price label and one button, and they are tied together by position
// alone: entry i of items, entry i of itemPriceLabels and the button whose index is i belong to
// the same pack.
void BuildSkipItsShop(NodeBuilder& root) {
  NodeBuilder card = Card(root, 1000, 900, kBlue);
  auto& dialog = root.Add<SkipItsShopDialog>();
  TemplateParts::LocalizedText(card.Child("Title").StretchTop(110, 40), "e_resourceskipits_plural", 64, Palette::Ink,
                               game::Resources);
  CloseButton(card, dialog);
  dialog.items = Rows(card, SkipItsShopDialog::PackCount, 360, 260);
  for (int i = 0; i < SkipItsShopDialog::PackCount; ++i) {
    // Subtracting 1 centres exactly three buttons, at -300, 0 and 300. Rows centres whatever count
    // it is given, so a different PackCount also needs a different offset here.
    const float x = (i - 1) * 300.0F;
    NodeBuilder buy = card.Child("Pack" + std::to_string(i))
                          .Anchor(AnchorPreset::Bottom, {x, 80})
                          .Size(260, 110)
                          .Panel(Palette::Green, 30);
    TemplateParts::FingerTouchArea(buy);
    dialog.itemPriceLabels.emplace_back(Text(buy.Child("Price").Stretch(), "", 44, Color::White()));
    // The click binding passes no argument, so a small component on each button carries the pack's
    // index and the dialog it belongs to. Both have to be set for OnClicked to know what was
    // chosen.
    auto& pack = buy.Add<SkipItsPackButton>();
    pack.index = i;
    pack.dialog = &dialog;
    Button(buy).onClick.Bind(pack, &SkipItsPackButton::OnClicked);
  }
}

// Sells a single offer shown as two tiles of 240, at -130 and 130 from the middle, so one price
// label and one buy button serve both.
void BuildSkipItsOffer(NodeBuilder& root) {
  NodeBuilder card = Card(root, 900, 900, kBlue);
  auto& dialog = root.Add<SkipItsOfferDialog>();
  TemplateParts::LocalizedText(card.Child("Title").StretchTop(110, 40), "skipitsofferdialog_title", 64, Palette::Ink);
  TemplateParts::LocalizedText(card.Child("Body").StretchTop(80, 150), "skipitsofferdialog_body", 36, Palette::Grey);
  CloseButton(card, dialog);
  dialog.items = Rows(card, 2, 420, 240);
  GameButton* buy = nullptr;
  dialog.priceLabel = BuyButton(card, "BuyButton", &buy);
  buy->onClick.Bind(dialog, &SkipItsOfferDialog::OnPurchaseClicked);
}

// The opponent's card, when the player widgets' templates are registered.
PlayerProfileWidget* OpponentCard(NodeBuilder& card) {
  const Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  // The lookup happens each time the dialog is built. Without the template the caller stores null
  // in ProfileWidget, so code that uses the widget has to treat it as optional; the rest of the
  // card is built either way.
  if (!registry.Has("UI/Widgets/PlayerProfileWidget")) return nullptr;
  // A copy is hung under the card, so the changes of name, place and scale below touch the copy
  // and leave the built template as it was.
  Engine::Node& profile = Engine::Node::Clone(*registry.Build("UI/Widgets/PlayerProfileWidget"), &card.GetNode());
  profile.SetName("Opponent");
  NodeBuilder(profile).Anchor(AnchorPreset::Top, {0, -300}).Scale(0.8F);
  return profile.GetComponent<PlayerProfileWidget>();
}

// Adds a switch to the given node with one named state for each pair, each state holding a single
// node. The names are what the component selects by, so they must match its own strings. Switch
// further down does the same for states that may have nothing to show.
StateSwitch& States(NodeBuilder& node, std::vector<std::pair<const char*, NodeBuilder>> states) {
  auto& stateSwitch = node.Add<StateSwitch>();
  for (auto& [name, state] : states) stateSwitch.Objects.push_back({name, {state.GetNode()}});
  return stateSwitch;
}

// One card serves several kinds of offer. Three switches pick the title, the goods and the button
// independently, so the dialog has to set them to a matching combination: the goods know "iap" and
// "gemRv", whereas the buttons tell "iap", "rv" and "gem" apart.
void BuildHardBotOffer(NodeBuilder& root) {
  NodeBuilder card = Card(root, 1000, 1500, Palette::Red);
  auto& dialog = root.Add<HardBotOfferDialog>();
  NodeBuilder titles = card.Child("Title").StretchTop(110, 40);
  NodeBuilder hard = titles.Child("Hard").Stretch();
  TemplateParts::LocalizedText(hard, "hardbotofferdialog_hard", 64, Palette::Ink);
  NodeBuilder veryHard = titles.Child("VeryHard").Stretch();
  TemplateParts::LocalizedText(veryHard, "hardbotofferdialog_veryhard", 64, Palette::Red);
  // Both titles stretch over the same strip, so they would overlap if the switch did not choose
  // between them.
  dialog.VeryHardSwitch = &States(titles, {{"hard", hard}, {"veryhard", veryHard}});
  TemplateParts::LocalizedText(card.Child("Subtitle").StretchTop(70, 150), "hardbotofferdialog_subtitle", 40,
                               Palette::Grey);
  dialog.ProfileWidget = OpponentCard(card);
  CloseButton(card, dialog);

  // The margins read left, top, right, bottom. Of the card's 1500 this leaves a band 680 high,
  // below the opponent and above the buttons, and both kinds of goods are laid out over that same
  // band.
  NodeBuilder offers = card.Child("Offers").Stretch(40, 560, 40, 260);
  NodeBuilder iap = offers.Child("Iap").Stretch();
  dialog.IapItems = Rows(iap, 3, 140, 240);
  NodeBuilder gemRv = offers.Child("GemRv").Stretch();
  dialog.GemRvItems = Rows(gemRv, 3, 140, 240);
  NodeBuilder original = gemRv.Child("Original").Anchor(AnchorPreset::Bottom, {0, 30}).Size(600, 120);
  dialog.GemOriginalCostLabel = Text(original.Child("Was").StretchTop(60, 0), "", 40, Palette::Grey);
  dialog.GemDiscountLabel = Text(original.Child("Discount").StretchTop(60, 60), "", 44, Palette::Red);
  // Holds the old cost and the discount together, so the dialog can hide both through one node.
  dialog.GemOriginalContainer = original.GetNode();
  dialog.OfferTypeSwitch = &States(offers, {{"iap", iap}, {"gemRv", gemRv}});

  NodeBuilder buttons = card.Child("Buttons").Anchor(AnchorPreset::Bottom, {0, 60}).Size(500, 140);
  GameButton* buy = nullptr;
  // The three buttons take a bottom offset of 0 because the container is already raised 60 from
  // the card's edge. They are 460 by 130 at one and the same spot in a box of 500 by 140, and
  // ButtonSwitch chooses between them.
  dialog.IAPPurchaseLabel = BuyButton(buttons, "StoreButton", &buy, 0);
  buy->onClick.Bind(dialog, &HardBotOfferDialog::OnIapPurchaseClicked);
  GameButton* watch = nullptr;
  TemplateParts::Localize(NodeBuilder(BuyButton(buttons, "WatchButton", &watch, 0)->GetNode()),
                          "hardbotofferdialog_watch");
  watch->onClick.Bind(dialog, &HardBotOfferDialog::OnRvClicked);
  GameButton* gem = nullptr;
  dialog.GemCostLabel = BuyButton(buttons, "GemButton", &gem, 0);
  gem->onClick.Bind(dialog, &HardBotOfferDialog::OnGemsPurchaseClicked);
  // BuyButton returned labels and buttons, but States takes builders, so each button's node is
  // wrapped again. Switching that node takes its panel and caption along.
  NodeBuilder buyNode(buy->GetNode());
  NodeBuilder watchNode(watch->GetNode());
  NodeBuilder gemNode(gem->GetNode());
  dialog.ButtonSwitch = &States(buttons, {{"iap", buyNode}, {"rv", watchNode}, {"gem", gemNode}});
}

// Header and description are plain empty labels without a localization key, because the dialog
// writes them for the package at hand. The click catcher is made last so that it covers the
// finished card.
void BuildGenericPackage(NodeBuilder& root) {
  NodeBuilder card = Card(root, 960, 900);
  auto& dialog = root.Add<GenericPackageDialog>();
  dialog.HeaderText = Line(card, "Header", 40, 110, 60);
  dialog.DescriptionText = Line(card, "Description", 160, 80, 36, Palette::Grey);
  CloseButton(card, dialog);
  dialog.Items = Rows(card, 3, 380);
  GameButton* buy = nullptr;
  dialog.IAPPurchaseLabel = BuyButton(card, "Buy", &buy);
  buy->onClick.Bind(dialog, &GenericPackageDialog::OnPurchaseClicked);
  dialog.ClickCatch = ClickCatcher(root).GetNode();
}

// The sign-up dialogs' terms under their button: the terms close with blank lines, which their box holds too.
constexpr float kTermsHeight = 450;
// The terms start 30 above the card's bottom and reach 480, so a button placed at 490 clears them
// by 10. A new bottom offset in the Disclaimer calls has to be carried over here.
constexpr float kOverTerms = kTermsHeight + 40;

// Offers three plans side by side. A table of pointers to the dialog's fields lets a single loop
// build them, so a further plan needs a table row, matching fields on the dialog and a new
// spacing.
void BuildSubscriptionMulti(NodeBuilder& root) {
  NodeBuilder card = Card(root, 1000, 1720, kGold);
  auto& dialog = root.Add<SubscriptionSignupMultiDialog>();
  dialog.WeeklyPromoPeriodLocKey = "sub_free_trial_days";
  TemplateParts::LocalizedText(card.Child("Title").StretchTop(100, 40), "vip_ad_subscribe", 68, Palette::Ink);
  dialog.BannerTextLabel = Line(card, "Banner", 140, 60, 36, Palette::Grey);
  DismissButton(card, dialog);
  dialog.RewardsNameText = Line(card, "RewardsName", 220, 60, 44);
  dialog.RewardsTimingText = Line(card, "RewardsTiming", 280, 50, 32, Palette::Grey);
  dialog.BundleItems = Rows(card, 3, 460, 200);
  // The pointers lead to the dialog's own fields and vectors, and the loop writes through them.
  // The last member is the handler that a tap on the plan calls.
  struct Plan {
    const char* name;
    const char* title;
    Engine::Ref<Engine::Node>* selected;
    Engine::Ref<Engine::Node>* unselected;
    std::vector<Engine::Ref<TextLabel>>* prices;
    void (SubscriptionSignupMultiDialog::*clicked)();
  };
  // The order counts twice: it sets the places from left to right, and the first row is the one
  // given the promo labels, so Weekly has to stay at index 0.
  const std::vector<Plan> plans = {
      {"Weekly", "subscriptionsignupmultidialog_weekly", &dialog.WeeklySelected, &dialog.WeeklyUnselected,
       &dialog.WeeklyPrices, &SubscriptionSignupMultiDialog::OnWeeklyClicked},
      {"Monthly", "subscriptionsignupmultidialog_monthly", &dialog.MonthlySelected, &dialog.MonthlyUnselected,
       &dialog.MonthlyPrices, &SubscriptionSignupMultiDialog::OnMonthlyClicked},
      {"Annual", "subscriptionsignupmultidialog_annual", &dialog.AnnualSelected, &dialog.AnnualUnselected,
       &dialog.AnnualPrices, &SubscriptionSignupMultiDialog::OnAnnualClicked}};
  for (std::size_t i = 0; i < plans.size(); ++i) {
    const Plan& plan = plans[i];
    // Puts the plans at -310, 0 and 310; at 290 wide they stand 20 apart. Subtracting 1 centres
    // three plans and no other number.
    const float x = (static_cast<float>(i) - 1) * 310.0F;
    NodeBuilder slot = card.Child(std::string(plan.name) + "Plan").Anchor(AnchorPreset::Top, {x, -780}).Size(290, 300);
    // Each plan is drawn twice in the same place, once for either look. Its price list therefore
    // gets two labels, selected first and unselected second, and a price has to be written to both
    // to survive a change of look. The same goes for the weekly promo labels.
    for (const bool selected : {true, false}) {
      NodeBuilder look = slot.Child(selected ? "Selected" : "Unselected").Stretch();
      look.Panel(selected ? kCard : Palette::Panel, 30, selected ? kGold : Palette::Grey, selected ? 8 : 3);
      TemplateParts::LocalizedText(look.Child("Title").StretchTop(60, 20), plan.title, 40, Palette::Ink);
      // Inside the slot's outline. A store's price can be one word to the layout ("2,99 $US/semaine", its
      // space a no-break one): it shrinks to its box rather than break between letters.
      TextLabel* price = Text(look.Child("Price").AnchorTop(110).Size(262, 60), "", 36, kBlue);
      price->bestFit = true;
      price->minSize = 24;
      price->maxSize = 36;
      plan.prices->emplace_back(price);
      if (i == 0) {
        dialog.WeeklyPromoPeriods.emplace_back(Text(look.Child("Promo").StretchTop(50, 200), "", 28, Palette::Red));
      }
      (selected ? *plan.selected : *plan.unselected) = look.GetNode();
    }
    // The button is on the slot, above both looks, so changing the selection never removes the
    // node that takes the tap.
    Button(slot).onClick.Bind(dialog, plan.clicked);
  }
  GameButton* go = nullptr;
  // Raised by kOverTerms instead of the default 50, since the terms fill the bottom of this card.
  TemplateParts::Localize(NodeBuilder(BuyButton(card, "ContinueButton", &go, kOverTerms)->GetNode()),
                          "ranking_challenge_continue");
  go->onClick.Bind(dialog, &SubscriptionSignupMultiDialog::OnContinueClicked);
  dialog.DisclaimerText = Disclaimer(card, 30, kTermsHeight, dialog.DisclaimerSection);
}

// Puts two components on one root, the sign-up and the renewal, over a single set of nodes.
// Anything rearranged here changes both dialogs.
void BuildSubscriptionSlim(NodeBuilder& root) {
  NodeBuilder card = Card(root, 960, 1500, kGold);
  auto& dialog = root.Add<SubscriptionSignupSlimDialog>();
  TemplateParts::LocalizedText(card.Child("Title").StretchTop(100, 40), "subscriptionsignupslimdialog_title", 64,
                               Palette::Ink);
  DismissButton(card, dialog);
  TemplateParts::LocalizedText(card.Child("Rewards").StretchTop(60, 170), "subscriptionsignupslimdialog_rewards", 40,
                               Palette::Grey);
  // Tiles of 200 in a row of three. Their references go to the sign-up component and are not
  // handed on to the renewal below.
  dialog.BundleItems = Rows(card, 3, 390, 200);
  dialog.PromotionDurationTextLabel = Line(card, "Price", 680, 80, 52, kBlue);
  GameButton* go = nullptr;
  TemplateParts::Localize(NodeBuilder(BuyButton(card, "SubscribeButton", &go, kOverTerms)->GetNode()),
                          "subscribe_button_text", game::Shop);
  go->onClick.Bind(dialog, &SubscriptionSignupSlimDialog::OnCreateAccountSkipClicked);
  dialog.DisclaimerTextLabel = Disclaimer(card, 30, kTermsHeight, dialog.DisclaimerSection);
  // The renewal offer runs over the same layout and drops the sign-up component.
  auto& renewal = root.Add<RenewSubscriptionDialog>();
  // The renewal points at the very same labels and canvas group, so it writes into the texts made
  // above. That includes the group's starting alpha of 0: the renewal has to fade the terms in as
  // well.
  renewal.PromotionDurationTextLabel = dialog.PromotionDurationTextLabel;
  renewal.DisclaimerTextLabel = dialog.DisclaimerTextLabel;
  renewal.DisclaimerSection = dialog.DisclaimerSection;
  go->onClick.Bind(renewal, &RenewSubscriptionDialog::OnCreateAccountSkipClicked);
  // DismissButton returns nothing, so its node is found again by name. If that name changed in the
  // shared parts, this test would fail quietly and the cross would not reach the renewal's Close.
  if (auto* close = card.GetNode().Find("CloseButton")) {
    close->GetComponent<GameButton>()->onClick.Bind(renewal, &RenewSubscriptionDialog::Close);
  }
  // Hung on the root and made after the card, so that once active it covers the whole screen and
  // keeps taps from the buttons beneath. It starts inactive, and the renewal gets its canvas group
  // and its title to show progress with.
  NodeBuilder busy = root.Child("RenewalBusy").Stretch().Group().Image(Color::FromBytes(20, 20, 40, 200));
  busy.Touchable(true).Active(false);
  renewal.LoadingScreen = busy.Get<Engine::CanvasGroup>();
  renewal.LoadingScreenTitleText =
      Text(busy.Child("Title").Anchor(AnchorPreset::Center).Size(900, 120), "", 56, Color::White());
}

// A splash and not a dialog card: it has neither a close cross nor a button. Everything visible
// hangs under the underlay, so fading that one canvas group fades the backdrop, the badge and the
// title together.
void BuildSubscriptionCelebration(NodeBuilder& root) {
  root.Stretch();
  auto& splash = root.Add<SubscriptionCelebrationSplash>();
  NodeBuilder underlay = root.Child("Underlay").Stretch().Group().Image(Color::FromBytes(40, 30, 80, 235));
  splash.CanvasUnderlay = underlay.Get<Engine::CanvasGroup>();
  // A corner radius of 180 on a square of 360 makes the badge a full circle.
  NodeBuilder badge = underlay.Child("Badge").Anchor(AnchorPreset::Center, {0, 120}).Size(360, 360).Panel(kGold, 180);
  Text(badge.Child("Text").Stretch(), "VIP", 120, Palette::Ink);
  TemplateParts::LocalizedText(underlay.Child("Title").Anchor(AnchorPreset::Center, {0, -160}).Size(900, 120),
                               "subscriptioncelebrationsplash_title", 72, Color::White());
}

// A vertical bar: the fill inside a track.
ProgressBar& Bar(NodeBuilder& parent, const char* name, AnchorPreset anchor, Engine::Vec2 at, Engine::Vec2 size,
                 bool vertical) {
  // The last parameter chooses the direction: the piggy bank dialog uses an upright bar, its HUD
  // button and carousel page a horizontal one. The track is the bar's own node, so callers can
  // hang markers on it.
  NodeBuilder track = parent.Child(name).Anchor(anchor, at).Size(size.x, size.y).Panel(Palette::Grey, 16);
  auto& bar = track.Add<ProgressBar>();
  // Anchor and pivot both sit on the edge where the bar is empty, the bottom for an upright bar
  // and the left for a horizontal one. The fill is made at the track's full size, and when it is
  // resized that edge stays put.
  NodeBuilder fill = track.Child("Fill")
                         .Anchor(vertical ? AnchorPreset::Bottom : AnchorPreset::Left)
                         .Pivot(vertical ? 0.5F : 0, vertical ? 0 : 0.5F);
  fill.Size(size.x, size.y).Panel(kPink, 16);
  bar.progressBar = fill.GetNode();
  bar.fillVertically = vertical;
  bar.progressLocKey = "";
  return bar;
}

StateSwitch& Switch(NodeBuilder& node, const std::vector<std::pair<std::string, Engine::Node*>>& states) {
  auto& stateSwitch = node.Add<StateSwitch>();
  for (const auto& [name, object] : states) {
    // A null object still yields an entry, only with an empty Objects list. That gives a state
    // such as "default" a name to select by while it has nothing to show.
    StateSwitchObjects entry{name, {}};
    if (object != nullptr) entry.Objects.emplace_back(*object);
    stateSwitch.Objects.push_back(std::move(entry));
  }
  return stateSwitch;
}

// Shows the savings on an upright bar with a marker on either side, one for the coins held and one
// for the amount needed to buy. The dialog is given both the markers and the labels inside them,
// so it can move each marker and write its number separately.
void BuildPiggyBankDialog(NodeBuilder& root) {
  NodeBuilder card = Card(root, 960, 1300, kPink);
  auto& dialog = root.Add<PiggyBankDialog>();
  TemplateParts::LocalizedText(card.Child("Title").StretchTop(110, 40), "piggybank_title", 64, Palette::Ink);
  CloseButton(card, dialog);
  dialog.bodyText = Line(card, "Body", 150, 100, 40);
  NodeBuilder open =
      card.Child("OpenBadge").Anchor(AnchorPreset::Top, {0, -270}).Size(360, 60).Panel(Palette::Green, 30);
  TemplateParts::LocalizedText(open.Child("Text").Stretch(), "piggybank_ready", 36, Color::White());
  NodeBuilder closed =
      card.Child("LockedBadge").Anchor(AnchorPreset::Top, {0, -270}).Size(360, 60).Panel(Palette::Grey, 30);
  TemplateParts::LocalizedText(closed.Child("Text").Stretch(), "piggybankdialog_keepsaving", 36, Color::White());
  // The two badges occupy the same 360 by 60 spot, so the switch has to choose one. The closed
  // state is called "default" and not "closed".
  dialog.stateSwitch = Switch(card, {{"open", &open.GetNode()}, {"default", &closed.GetNode()}});
  NodeBuilder area = card.Child("BarArea").Anchor(AnchorPreset::Center, {-120, -40}).Size(120, 560);
  ProgressBar& bar = Bar(area, "Bar", AnchorPreset::Center, {0, 0}, {120, 560}, true);
  dialog.progressBar = bar;
  // Hung on the bar and anchored to its bottom edge, so a height given to the marker counts from
  // the bar's empty end. The purchase marker is anchored the same way on the opposite side, at
  // -200 instead of 200.
  NodeBuilder coin =
      NodeBuilder(bar.GetNode()).Child("CoinMarker").Anchor(AnchorPreset::Bottom, {200, 0}).Size(220, 60);
  coin.Panel(kGold, 20);
  dialog.coinAmountContainer = coin.GetNode();
  dialog.coinAmountText = Text(coin.Child("Amount").Stretch(), "", 36);
  NodeBuilder buyFrom =
      NodeBuilder(bar.GetNode()).Child("PurchaseMarker").Anchor(AnchorPreset::Bottom, {-200, 0}).Size(220, 60);
  buyFrom.Panel(Palette::Green, 20);
  dialog.purchaseAmountContainer = buyFrom.GetNode();
  dialog.purchaseCoinAmountText = Text(buyFrom.Child("Amount").Stretch(), "", 36, Color::White());
  dialog.fullCoinAmountText =
      Text(NodeBuilder(bar.GetNode()).Child("Full").Anchor(AnchorPreset::Top, {0, 50}).Size(220, 50), "", 34);
  GameButton* buy = nullptr;
  // Raised to 200 because the play and help buttons take up the strip from 50 to 160 beneath it.
  dialog.iapPriceText = BuyButton(card, "Buy", &buy, 200);
  buy->onClick.Bind(dialog, &PiggyBankDialog::OnPurchaseClicked);
  // Play and help sit at -170 and 170; at 300 wide each they leave 40 between them.
  NodeBuilder play = card.Child("PlayButton").Anchor(AnchorPreset::Bottom, {-170, 50}).Size(300, 110).Panel(kBlue, 30);
  TemplateParts::LocalizedText(play.Child("Text").Stretch(), "ranking_challenge_play", 48, Color::White());
  TemplateParts::FingerTouchArea(play);
  Button(play).onClick.Bind(dialog, &PiggyBankDialog::OnPlayClicked);
  NodeBuilder help =
      card.Child("HelpButton").Anchor(AnchorPreset::Bottom, {170, 50}).Size(300, 110).Panel(Palette::Grey, 30);
  TemplateParts::LocalizedText(help.Child("Text").Stretch(), "piggybankdialog_help", 48, Color::White());
  TemplateParts::FingerTouchArea(help);
  Button(help).onClick.Bind(dialog, &PiggyBankDialog::OnHelpClicked);
}

// A title, a text and one button, for dialogs that have nothing to choose. TDialog needs no fields
// for this, only BaseDialog as a base, because OK calls Close directly. No cross is built, so OK
// is the one control on the card.
template <class TDialog>
void BuildPlainDialog(NodeBuilder& root, const char* titleKey, const char* bodyKey) {
  NodeBuilder card = Card(root, 900, 700, kPink);
  auto& dialog = root.Add<TDialog>();
  TemplateParts::LocalizedText(card.Child("Title").StretchTop(110, 40), titleKey, 60, Palette::Ink);
  // The text keeps 180 from the top, below the title that ends at 150, and 200 from the bottom,
  // above the button that ends at 170. Wrapping is switched on because a whole sentence has to fit
  // the width.
  TemplateParts::LocalizedText(card.Child("Body").Stretch(60, 180, 60, 200), bodyKey, 40, Palette::Ink).wrap = true;
  NodeBuilder ok =
      card.Child("OkButton").Anchor(AnchorPreset::Bottom, {0, 50}).Size(360, 120).Panel(Palette::Green, 36);
  TemplateParts::FingerTouchArea(ok);
  TemplateParts::LocalizedText(ok.Child("Text").Stretch(), "ok", 52, Color::White());
  Button(ok).onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

// Builds a reward tile whose parts all scale with the given size: 150 gives a tile of 150 by 180
// with an icon of 105 and an amount in size 33. The caller anchors the node, and this function
// sets its size.
ProgressiveIAPRewardItem& RewardItem(NodeBuilder& node, float size) {
  node.Size(size, size * 1.2F);
  auto& item = node.Add<ProgressiveIAPRewardItem>();
  // The visible parts go into a child, so hiding the container leaves the node and its component
  // active.
  NodeBuilder box = node.Child("Container").Stretch().Group();
  item.container = box.GetNode();
  NodeBuilder icon = box.Child("Icon").Anchor(AnchorPreset::Top, {0, -10}).Size(size * 0.7F, size * 0.7F);
  // Clear until the item supplies a picture, so an unfilled tile shows no coloured square. The
  // Image has to be created here, as the next line takes a reference to it.
  icon.Image(Color::Clear());
  item.icon = *icon.Get<Engine::Image>();
  item.amountText = Text(box.Child("Amount").StretchBottom(size * 0.3F, 10), "", size * 0.22F);
  // The negative offset lets the tag stick out 10 above the tile. It is shown for
  // "expiring_resource", and the "default" state has no object.
  NodeBuilder expiring = box.Child("Expiring").StretchTop(size * 0.22F, -10).Panel(Palette::Red, 12);
  item.timeLabel = Text(expiring.Child("Time").Stretch(), "", size * 0.15F, Color::White());
  item.stateSwitch = Switch(box, {{"expiring_resource", &expiring.GetNode()}, {"default", nullptr}});
  return item;
}

// Fills one row of the progressive offer: the background, up to three rewards, the claim button
// with its marks, and the list of what a box holds. The item picks from these parts as the row's
// state changes.
void BuildProgressiveRow(NodeBuilder& row, ProgressiveIAPListItem& item) {
  NodeBuilder box = row.Child("Row").Stretch();
  item.container = box.GetNode();
  NodeBuilder top = box.Child("TopBkg").Stretch().Group().Panel(kCard, 28, kGold, 4);
  NodeBuilder middle = box.Child("MiddleBkg").Stretch().Group().Panel(Color::FromBytes(235, 230, 220), 28);
  NodeBuilder bottom = box.Child("BottomBkg").Stretch().Group().Panel(Color::FromBytes(215, 210, 200), 28);
  item.topBkg = *top.Get<Engine::CanvasGroup>();
  item.middleBkg = *middle.Get<Engine::CanvasGroup>();
  item.bottomBkg = *bottom.Get<Engine::CanvasGroup>();
  // The three backgrounds lie on top of one another, one for each of the states "item_0" to
  // "item_2". Each also has a canvas group of its own, handed to the item above, so they can be
  // faded as well as switched.
  item.stateSwitch =
      Switch(box, {{"item_0", &top.GetNode()}, {"item_1", &middle.GetNode()}, {"item_2", &bottom.GetNode()}});
  // The tiles are 150 wide and 200 apart, set left of the middle: the last one ends at 145, and
  // the rest of the row, up to 450, is left to the claim button and the checkmark. The order has
  // to match the indices read from made below.
  const std::vector<std::pair<const char*, float>> places = {{"Left", -330}, {"Middle", -130}, {"Right", 70}};
  std::vector<ProgressiveIAPRewardItem*> made;
  for (const auto& [name, x] : places) {
    NodeBuilder place = box.Child(name).Anchor(AnchorPreset::Center, {x, 0});
    made.push_back(&RewardItem(place, 150));
  }
  item.leftRewardItem = *made[0];
  item.middleRewardItem = *made[1];
  item.rightRewardItem = *made[2];
  NodeBuilder button = box.Child("ClaimButton").Anchor(AnchorPreset::Right, {-30, 0}).Size(230, 100);
  button.Panel(Palette::Green, 30);
  TemplateParts::FingerTouchArea(button);
  item.buttonText = Text(button.Child("Text").Stretch(), "", 40, Color::White());
  GameButton& claim = Button(button);
  // A later rung's button waits dimmed, opaque, so its white caption still reads on it.
  claim.colors.disabled = Color(0.62F, 0.62F, 0.62F);
  item.button = claim;
  // A child of the claim button, so it goes wherever the button goes and disappears with it.
  NodeBuilder rv = button.Child("VideoMark").Anchor(AnchorPreset::TopLeft, {-10, 10}).Size(50, 50).Panel(kBlue, 25);
  item.rvIcon = rv.GetNode();
  NodeBuilder check =
      box.Child("Checkmark").Anchor(AnchorPreset::Right, {-100, 0}).Size(90, 90).Panel(Palette::Green, 45);
  Text(check.Child("V").Stretch(), "OK", 36, Color::White());
  item.checkmark = check.GetNode();
  // Hidden after its node has been stored, so the item can still switch it on.
  check.Active(false);
  NodeBuilder lock = box.Child("Lock").Anchor(AnchorPreset::Left, {10, 0}).Size(50, 50).Panel(Palette::Grey, 12);
  item.lockAnim = lock.Add<Engine::AnimationPlayer>();
  // A clear button with the same place and size as the middle reward, x -130 and 150 by 180. Being
  // made later it lies over that tile and takes its taps, so moving the middle reward means moving
  // this, the prompt and the tooltip too.
  NodeBuilder boxButton = box.Child("BoxButton").Anchor(AnchorPreset::Center, {-130, 0}).Size(150, 180);
  boxButton.Image(Color::Clear()).Touchable(true);
  GameButton& boxTap = Button(boxButton);
  boxTap.onClick.Bind(item, &ProgressiveIAPListItem::OnShowBoxRewardsClicked);
  item.boxRewardButton = boxTap;
  NodeBuilder prompt = box.Child("BoxPrompt").Anchor(AnchorPreset::Bottom, {-130, 6}).Size(150, 36);
  Text(prompt, "tap!", 26, Palette::Red);
  item.boxPrompt = prompt.GetNode();
  NodeBuilder tooltip = box.Child("BoxTooltip").Anchor(AnchorPreset::Top, {-130, 200}).Size(560, 220);
  tooltip.Group().Panel(Palette::Ink, 24).Active(false);
  item.boxRewardContainer = *tooltip.Get<Engine::CanvasGroup>();
  // Entries of 140 sit at -180, 0 and 180, so they span 500 of the tooltip's 560. They are built
  // while the tooltip is inactive and show up when it is switched on.
  for (int i = 0; i < 3; ++i) {
    NodeBuilder entry = tooltip.Child("Entry" + std::to_string(i)).Anchor(AnchorPreset::Center, {(i - 1) * 180.0F, 0});
    item.boxRewardListItems.emplace_back(RewardItem(entry, 140));
  }
}

// The slots in the list are bare places. A single row is built in full and handed over as
// itemTemplate, so the look of every row is decided in BuildProgressiveRow.
void BuildProgressiveDialog(NodeBuilder& root) {
  NodeBuilder card = Card(root, 1000, 1300, kBlue);
  auto& dialog = root.Add<ProgressiveIAPDialog>();
  TemplateParts::LocalizedText(card.Child("Title").StretchTop(110, 40), "progressiveiapdialog_title", 64, Palette::Ink);
  CloseButton(card, dialog);
  NodeBuilder timer = card.Child("Timer").Anchor(AnchorPreset::Top, {0, -170}).Size(500, 64).Panel(Palette::Ink, 32);
  dialog.timerText.emplace_back(Text(timer.Child("Text").Stretch(), "", 36, Color::White()));
  NodeBuilder list = card.Child("List").Stretch(40, 260, 40, 40);
  for (int i = 0; i < 4; ++i) {
    // Slots begin at 30, 350, 670 and 990 below the list's top and are 290 high. The list is 1000
    // high, so the third ends at 960 and the fourth starts just above the lower edge and runs past
    // it.
    NodeBuilder slot = list.Child("Slot" + std::to_string(i)).Anchor(AnchorPreset::Top, {0, -30 - i * 320.0F});
    slot.Pivot(0.5F, 1).Size(900, 290);
    dialog.listItemContainers.emplace_back(slot.GetNode());
  }
  dialog.listItemContainers[3]->SetActive(true);
  NodeBuilder rowTemplate = list.Child("RowTemplate").Stretch();
  auto& row = rowTemplate.Add<ProgressiveIAPListItem>();
  BuildProgressiveRow(rowTemplate, row);
  dialog.itemTemplate = row;
  NodeBuilder flying = card.Child("Claimed").Anchor(AnchorPreset::Center).Size(600, 200);
  for (int i = 0; i < 3; ++i) {
    NodeBuilder spot = flying.Child("Reward" + std::to_string(i)).Anchor(AnchorPreset::Center, {(i - 1) * 190.0F, 0});
    auto& reward = RewardItem(spot, 160);
    dialog.claimedRewardItems.emplace_back(reward);
    // Added in the same pass as the item, so both lists share their indices. The container is what
    // gets hidden below, which leaves the reward's own node and component active.
    dialog.claimedRewardItemContainers.emplace_back(reward.container.Get());
    reward.container->SetActive(false);
  }
}

void BuildLTOHUDButton(NodeBuilder& root) {
  root.Size(200, 220);
  auto& button = root.Add<LTOHUDButton>();
  NodeBuilder face = root.Child("Face").Stretch().Panel(Palette::Red, 30);
  // The content words the discount: it shrinks to stay on the face.
  button.discountLabel = TemplateParts::Text(face.Child("Discount").Stretch(10, 30, 10, 90), "", 36, Color::White());
  NodeBuilder timer = face.Child("Timer").StretchBottom(60, 14).Panel(Palette::Ink, 20);
  button.timeRemainingLabel = Text(timer.Child("Text").Stretch(), "", 26, Color::White());
  // The button is on the root, so the whole plate of 200 by 220 is the target and no separate
  // touch area is added.
  Button(root).onClick.Bind(button, &LTOHUDButton::OnClick);
  button.presentation.colors.push_back({"background", *face.Get<Engine::Image>()});
}

// The placeholder of an empty group of the strip.
void BuildFiller(NodeBuilder& filler) {
  filler.Anchor(AnchorPreset::Center).Size(200, 220).Panel(Color(1, 1, 1, 0.25F), 30, Palette::Grey, 3);
  filler.Add<LTOHUDWidget>();
}

// Lays out three groups in a row, each paired with a filler in EventLayoutGroups. The centres are
// 110, 330 and 550 from the left edge, so groups 200 wide leave 10 at either end of the 660 and 20
// in between.
void BuildLTOHUD(NodeBuilder& root) {
  root.Size(660, 240);
  auto& strip = root.Add<LTOHUD>();
  for (int i = 0; i < 3; ++i) {
    // Centred pivots: a filler is put at its group's origin.
    NodeBuilder group = root.Child("Group" + std::to_string(i)).Anchor(AnchorPreset::Left, {i * 220.0F + 110, 0});
    group.Pivot(0.5F, 0.5F).Size(200, 220);
    // The filler is made beside its group and not inside it, so the group's own children are not
    // mixed with the placeholder.
    NodeBuilder filler = root.Child("Filler" + std::to_string(i));
    BuildFiller(filler);
    strip.EventLayoutGroups.push_back({group.GetNode(), *filler.Get<LTOHUDWidget>()});
  }
}

// The strip on the feature bar: the first offer only, in the place of one of the bar's buttons; its empty place draws
// nothing, as the bar hides it then.
void BuildBarLTOHUD(NodeBuilder& root) {
  root.Size(170, 170);
  // Two components work together here: the bar button on the root and the strip on a child, joined
  // through Strip at the end. The bar deals with the root, and the offers appear inside the strip.
  auto& place = root.Add<LTOHUDBarButton>();
  NodeBuilder stripNode = root.Child("Strip").Stretch();
  auto& strip = stripNode.Add<LTOHUD>();
  // Only one group is built here, against three in BuildLTOHUD, so offers of every kind have to
  // share it.
  strip.AllInFirstGroup = true;
  strip.MaxOffers = 1;
  NodeBuilder group = stripNode.Child("Group0").Stretch();
  NodeBuilder filler = stripNode.Child("Filler0").Stretch();
  // The filler gets its widget without the panel that BuildFiller draws, which is what keeps an
  // empty place blank. An entry still needs a widget, so the filler cannot be left out.
  strip.EventLayoutGroups.push_back({group.GetNode(), filler.Add<LTOHUDWidget>()});
  place.Strip = strip;
}

void BuildProgressiveHUDButton(NodeBuilder& root) {
  // The height is the finger size itself, so the button needs no added touch area.
  root.Size(240, TemplateParts::kFingerSide);
  auto& button = root.Add<ProgressiveHUDButton>();
  NodeBuilder face = root.Child("Face").Stretch().Panel(kBlue, 30);
  button.label = Text(face.Child("Label").Stretch(10, 10, 10, 10), "", 36, Color::White());
  Button(root).onClick.Bind(button, &ProgressiveHUDButton::OnClicked);
}

void BuildPiggyBankHUDButton(NodeBuilder& root) {
  root.Size(240, TemplateParts::kFingerSide);
  auto& button = root.Add<PiggyBankHUDButton>();
  NodeBuilder face = root.Child("Face").Stretch().Panel(kPink, 30);
  NodeBuilder full = face.Child("Full").StretchTop(40, -14).Panel(Palette::Green, 16);
  TemplateParts::LocalizedText(full.Child("Text").Stretch(), "piggybank_full", 28, Color::White());
  // The green tag belongs to the "full" state and sticks out 14 above the face. In "default" there
  // is nothing to show.
  button.stateSwitch = Switch(face, {{"full", &full.GetNode()}, {"default", nullptr}});
  button.progressBar = Bar(face, "Bar", AnchorPreset::Bottom, {0, 16}, {200, 24}, false);
  // The bottom margin of 44 keeps the number above the bar, which takes up 16 to 40 from the
  // face's lower edge.
  button.coinAmountText = Text(face.Child("Amount").Stretch(10, 30, 10, 44), "", 40);
  Button(root).onClick.Bind(button, &PiggyBankHUDButton::OnClicked);
}

void BuildPiggyBankCarouselItem(NodeBuilder& root) {
  root.Size(900, 300);
  auto& item = root.Add<PiggyBankCarouselItem>();
  // The lobby carousel pools its pages by this name and lays them out at this width.
  item.cellIdentifier = "PiggyBankCarouselItem";
  item.cellSize = 900;
  NodeBuilder face = root.Child("Face").Stretch().Panel(kCard, 36, kPink, 6);
  TemplateParts::LocalizedText(face.Child("Title").StretchTop(70, 20), "piggybank_title", 48, Palette::Ink);
  item.bodyText = Text(face.Child("Body").StretchTop(60, 100), "", 36, Palette::Grey);
  // Shifted 80 to the left of the middle so that the amount has room at the right end of the page.
  item.progressBar = Bar(face, "Bar", AnchorPreset::Bottom, {-80, 50}, {600, 40}, false);
  item.coinAmountText = Text(face.Child("Amount").Anchor(AnchorPreset::BottomRight, {-40, 40}).Size(180, 60), "", 40);
  NodeBuilder open =
      face.Child("Open").Anchor(AnchorPreset::TopRight, {-20, -20}).Size(180, 50).Panel(Palette::Green, 25);
  TemplateParts::LocalizedText(open.Child("Text").Stretch(), "piggybank_ready", 30, Color::White());
  // Unlike the dialog, which has a badge for both cases, the page shows a badge when the bank is
  // open and nothing otherwise.
  item.stateSwitch = Switch(face, {{"open", &open.GetNode()}, {"default", nullptr}});
  Button(root).onClick.Bind(item, &PiggyBankCarouselItem::OnClicked);
}

// Makes six looks, one for each of three tiers with a plain and a full version, all stretched over
// the same square for the switch to choose from.
void BuildPiggyBankStateSwitch(NodeBuilder& root) {
  root.Size(160, 160);
  auto& widget = root.Add<PiggyBankStateSwitch>();
  std::vector<std::pair<std::string, Engine::Node*>> states;
  for (int tier = 1; tier <= 3; ++tier) {
    for (const bool full : {false, true}) {
      // The names run "1", "1_full", "2" and so on up to "3_full". They are the switch's state
      // names, so whoever selects a state has to compose the string in exactly this way.
      const std::string name = std::to_string(tier) + (full ? "_full" : "");
      NodeBuilder look = root.Child("Tier" + name).Stretch().Panel(full ? Palette::Green : kPink, 80);
      Text(look.Child("Text").Stretch(), name, 36, Color::White());
      states.emplace_back(name, &look.GetNode());
    }
  }
  // The switch sits on an empty node beside the looks. That works because its states refer to the
  // nodes directly and not by their place in the tree.
  NodeBuilder holder = root.Child("States");
  widget.stateSwitch = Switch(holder, states);
}

void BuildPiggyBankCelebration(NodeBuilder& root) {
  root.Size(300, 300);
  auto& animation = root.Add<PiggyBankCelebrationAnimation>();
  NodeBuilder pig = root.Child("Pig").Stretch().Panel(kPink, 150);
  animation.pigAnimator = pig.Add<Engine::Animator>();
  // Starts 60 above the pig's square and is 80 high, so the amount overlaps the top of the picture
  // by 20.
  animation.amountLabel = Text(root.Child("Amount").StretchTop(80, -60), "", 56, kGold);
}

}  // namespace

// Ties every builder above to the key its screen is requested by. The registry calls a builder
// with the root alone, so builders that also need texts are wrapped in lambdas that supply them.
void RegisterOfferTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  registry.Register(LTOPromptDialogParams::DefaultAsset, BuildSingleLTO<LTOPromptDialog>);
  registry.Register("UI/Dialogs/HolidayLTODialog", BuildSingleLTO<HolidayLTODialog>);
  registry.Register("UI/Dialogs/MultiOfferLTODialog", BuildMultiOfferLTO);
  registry.Register(StarterBundlePromptDialogParams::Asset,
                    [](NodeBuilder& root) { BuildStarterBundle(root, "shop_bundle_starter", game::Shop); });
  // The same component and layout as the entry before it; only the title and the sheet it is read
  // from differ.
  registry.Register(StarterBundlePromptDialogParams::Asset099, [](NodeBuilder& root) {
    BuildStarterBundle(root, "starterbundlepromptdialog_deal", game::General);
  });
  registry.Register(LowGemsDialogParams::Asset, BuildLowGems);
  registry.Register(NoAdsBundlePromptDialogParams::Asset, BuildNoAds);
  registry.Register(GenericPackageDialogParams::Asset, BuildGenericPackage);
  registry.Register(SkipItsInterruptDialogParams::Asset, BuildSkipItsInterrupt);
  registry.Register(SkipItsShopDialogParams::Asset, BuildSkipItsShop);
  registry.Register(SkipItsOfferDialogParams::Asset, BuildSkipItsOffer);
  // The builder looks for the player widget's template when the dialog is built and not here, so
  // that template may be registered after this call.
  registry.Register(HardBotOfferDialogParams::Asset, BuildHardBotOffer);
  registry.Register(SubscriptionSignupMultiDialogParams::Asset, BuildSubscriptionMulti);
  // The slim layout is registered under the single sign-up's key. As the builder also adds the
  // renewal component, a tree built from this key carries both.
  registry.Register(SubscriptionSignupSingleDialogParams::Asset, BuildSubscriptionSlim);
  registry.Register(SubscriptionCelebrationParams::Asset, BuildSubscriptionCelebration);
  registry.Register(PiggyBankDialogParams::Asset, BuildPiggyBankDialog);
  registry.Register(PiggyBankPurchasedDialogParams::Asset, [](NodeBuilder& root) {
    BuildPlainDialog<PiggyBankPurchasedDialog>(root, "piggybankpurchaseddialog_title", "piggybankpurchaseddialog_body");
  });
  registry.Register(PiggyBankTutorialDialogParams::Asset, [](NodeBuilder& root) {
    BuildPlainDialog<PiggyBankTutorialDialog>(root, "piggybank_title", "piggybanktutorialdialog_body");
  });
  registry.Register(PiggyBankPurchaseDialogParams::Asset, [](NodeBuilder& root) {
    BuildPlainDialog<PiggyBankPurchaseDialog>(root, "piggybankpurchasedialog_title", "piggybankpurchasedialog_body");
  });
  registry.Register(ProgressiveIAPDialogParams::Asset, BuildProgressiveDialog);
  registry.Register(LTOHUD::DefaultButtonAsset, BuildLTOHUDButton);
  registry.Register(LTOHUD::ProgressiveButtonAsset, BuildProgressiveHUDButton);
  // The bar's strip and the full one below are separate templates that both contain an LTOHUD; the
  // key decides between one place and three groups.
  registry.Register(LTOHUDBarButton::Asset, BuildBarLTOHUD);
  registry.Register("UI/LTO/LTOHUD", BuildLTOHUD);
  registry.Register("UI/PiggyBank/PiggyBankHUDButton", BuildPiggyBankHUDButton);
  registry.Register(PiggyBankCarouselItem::Asset, BuildPiggyBankCarouselItem);
  registry.Register("UI/PiggyBank/PiggyBankStateSwitch", BuildPiggyBankStateSwitch);
  registry.Register("UI/PiggyBank/PiggyBankCelebrationAnimation", BuildPiggyBankCelebration);
}

}  // namespace Vevidu::Game
