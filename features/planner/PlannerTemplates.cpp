/*
 * Builds the node trees of five planner dialogs and registers each builder under its dialog's
 * asset path. A builder adds the dialog component to the root, lays out the children, hands the
 * dialog references to the nodes it changes later and binds the buttons to the dialog's methods.
 * Four of the layouts sit on an outlined card; the background prompt fills the whole root instead.
 * Alternative contents are built together with only the first one active, so that the dialog can
 * switch between them without building anything.
 */
#include "features/planner/PlannerTemplates.h"

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/NodeBuilder.h"
#include "features/planner/ATTBackgroundPromptDialog.h"
#include "features/planner/ATTSoftPromptDialog.h"
#include "features/planner/AdInterruptDialog.h"
#include "features/planner/SkipItIntroDialog.h"
#include "features/planner/VipAdInterstitialDialog.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
using TemplateParts::DialogPanel;
using TemplateParts::Label;
using TemplateParts::Localized;
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
namespace Palette = TemplatePalette;

constexpr const char* kSkipItsIcon = "UI/Icons/Resource/SkipIts";

const Color kGold = Color::FromBytes(246, 190, 60);
const Color kBlue = TemplatePalette::Blue;

// The root is stretched and later carries the dialog component, while the returned panel is the
// fixed-size card. Callers add visible children to the card, so their offsets count from its edges
// and not from the screen's.
NodeBuilder Card(NodeBuilder& root, float width, float height, Color outline = kGold) {
  root.Stretch();
  return DialogPanel(root, width, height, {.outline = outline, .outlineWidth = 6});
}

// A coloured button with a localized caption, `bottom` above the card's bottom edge, a finger's tap high.
GameButton& LabelledButton(NodeBuilder& card, const char* name, const char* key, float x, float bottom,
                           Color color = Palette::Green, float width = 420) {
  NodeBuilder node = card.Child(name)
                         .Anchor(AnchorPreset::Bottom, {x, bottom})
                         .Size(width, TemplateParts::kFingerSide)
                         .Panel(color, 36);
  Localized(node.Child("Label").Stretch(), key, 44, Color::White());
  node.Button<GameButton>();
  // Returning the button and not its builder lets a caller bind onClick in the same statement.
  return *node.Get<GameButton>();
}

void BuildAdInterrupt(NodeBuilder& root) {
  NodeBuilder card = Card(root, 900, 860, kBlue);
  auto& dialog = root.Add<AdInterruptDialog>();
  Localized(card.Child("Title").StretchTop(100, 50), "ad_interrupt_title", 60);
  NodeBuilder timer = card.Child("Timer").Anchor(AnchorPreset::Top, {0, -180}).Size(160, 160).Panel(Palette::Ink, 80);
  dialog.timerLabel = Label(timer.Child("Seconds").Stretch(), 80, Color::White());

  // The three contents below are alternatives for the same card. Just this one starts active, so
  // the dialog looks right before its state switch has been used.
  NodeBuilder noSkip = card.Child("NoSkip").StretchTop(200, 380);
  Localized(noSkip.Child("Body").Stretch(60, 0, 60, 0), "ad_interrupt_no_skip", 40, Palette::Grey);
  NodeBuilder reward = card.Child("NoSkipReward").StretchTop(200, 380).Active(false);
  Localized(reward.Child("Body").Stretch(60, 0, 60, 0), "ad_interrupt_reward", 40, Palette::Grey);
  NodeBuilder skip = card.Child("SkipWithSub").StretchBottom(440, 0).Active(false);
  Localized(skip.Child("Body").StretchTop(100, 20), "ad_interrupt_skip_body", 40, Palette::Grey);
  dialog.subCostLabel = Label(skip.Child("Price").StretchTop(60, 130), 40, kBlue);
  // The button is a child of the skip_with_sub node and not of the card, so it appears and
  // disappears with that state.
  LabelledButton(skip, "SubscribeButton", "ad_interrupt_subscribe", 0, 60)
      .onClick.Bind(dialog, &AdInterruptDialog::OnSkipWithSubscription);

  auto& states = card.Add<StateSwitch>();
  // These strings are the names of the states. Renaming one means changing the code that selects
  // it as well.
  states.Objects.push_back({"no_skip", {noSkip.GetNode()}});
  states.Objects.push_back({"no_skip_reward", {reward.GetNode()}});
  states.Objects.push_back({"skip_with_sub", {skip.GetNode()}});
  dialog.stateSwitch = states;
}

// Adds one subscription period and appends its price label to `prices`, the dialog's own list,
// which Show fills in later. Rows are 110 high and placed 130 apart by the caller, which leaves
// gaps of 20.
NodeBuilder PriceRow(NodeBuilder& parent, const char* name, const char* key, float top,
                     std::vector<Engine::Ref<TextLabel>>& prices) {
  NodeBuilder row = parent.Child(name).StretchTop(110, top);
  row.Child("Back").Stretch(40, 0, 40, 0).Panel(Color::White(), 24, kGold, 3);
  // The insets split the row into two columns that meet without overlapping: on a 960-wide row the
  // period runs from 80 to 480 and the price from 480 to 880.
  Localized(row.Child("Period").Stretch(80, 0, 480, 0), key, 42);
  prices.emplace_back(Label(row.Child("Price").Stretch(480, 0, 80, 0), 40, kBlue));
  return row;
}

void BuildVipAdInterstitial(NodeBuilder& root) {
  NodeBuilder card = Card(root, 960, 1240);
  auto& dialog = root.Add<VipAdInterstitialDialog>();
  Localized(card.Child("Title").StretchTop(100, 40), "vip_ad_title", 60);
  Localized(card.Child("Subtitle").StretchTop(70, 140), "vip_ad_subtitle", 38, Palette::Grey);

  NodeBuilder subscription = card.Child("SubscriptionContainer").StretchTop(640, 230);
  PriceRow(subscription, "Weekly", "vip_ad_weekly", 0, dialog.WeeklyPrices);
  PriceRow(subscription, "Monthly", "vip_ad_monthly", 130, dialog.MonthlyPrices);
  PriceRow(subscription, "Annual", "vip_ad_annual", 260, dialog.AnnualPrices);
  LabelledButton(subscription, "SubscribeButton", "vip_ad_subscribe", 0, 60)
      .onClick.Bind(dialog, &VipAdInterstitialDialog::OnTrySubClicked);
  dialog.SubscriptionContainer = subscription.GetNode();

  // Takes exactly the place of the subscription container, 640 high and 230 from the top, so only
  // one of the two may be active at a time. VipAdInterstitialDialog::Show makes that choice.
  NodeBuilder bundle = card.Child("IapBundleContainer").StretchTop(640, 230).Active(false);
  NodeBuilder coins = bundle.Child("Coins").StretchTop(90, 20);
  // The label sits on the same node that serves as the coin container, so hiding the container
  // hides the amount too.
  dialog.IapBundleCoinReward = Label(coins, 48, kGold);
  dialog.IapBundleCoinContainer = coins.GetNode();
  dialog.IapBundleAdFreeReward = Label(bundle.Child("AdFree").StretchTop(80, 130), 44);
  // Built by hand because LabelledButton takes a localization key, while this caption is the
  // store's price, which the dialog writes through IapBundlePriceLabel.
  NodeBuilder buy =
      bundle.Child("BuyButton").Anchor(AnchorPreset::Bottom, {0, 60}).Size(420, TemplateParts::kFingerSide);
  buy.Panel(Palette::Green, 36);
  dialog.IapBundlePriceLabel = Label(buy.Child("Price").Stretch(), 48, Color::White());
  buy.Button<GameButton>();
  buy.Get<GameButton>()->onClick.Bind(dialog, &VipAdInterstitialDialog::OnIapBundleClicked);
  dialog.IapBundleContainer = bundle.GetNode();

  // A child of the card and not of either container, so the player can choose the ad whichever
  // offer is showing.
  LabelledButton(card, "WatchButton", "vip_ad_watch", 0, 60, Palette::Grey)
      .onClick.Bind(dialog, &VipAdInterstitialDialog::OnWatchClicked);
}

void BuildSkipItIntro(NodeBuilder& root) {
  NodeBuilder card = Card(root, 900, 820, kBlue);
  auto& dialog = root.Add<SkipItIntroDialog>();
  Localized(card.Child("Title").StretchTop(100, 50), "skip_it_intro_title", 60);
  NodeBuilder ticket = card.Child("Ticket").Anchor(AnchorPreset::Top, {0, -190}).Size(320, 150).Panel(kGold, 30);
  // The skip-its' own badge beside the count, so the gift names what it gives.
  NodeBuilder icon = ticket.Child("Icon").Anchor(AnchorPreset::Left, {20, 0}).Pivot(0, 0.5F).Size(110, 110);
  const Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  // The badge is a template of its own. If it is not registered, the icon node stays empty and the
  // rest of the dialog is still built.
  if (registry.Has(kSkipItsIcon))
    NodeBuilder(Engine::Node::Clone(*registry.Build(kSkipItsIcon), &icon.GetNode())).Stretch();
  // The left inset of 140 clears the icon, which covers 20 to 130. The count comes from the
  // constant that Close also uses for the celebration, so both show the same number, here "x2".
  Label(ticket.Child("Amount").Stretch(140, 0, 10, 0), 64, Palette::Ink)
      .SetText("x" + std::to_string(SkipItIntroDialog::ShownSkipIts));
  // The second stretch keeps the vertical band and adds side insets of 60: on a card 820 high, 370
  // above and 230 below leave the same 220.
  Localized(card.Child("Body").StretchTop(220, 370).Stretch(60, 370, 60, 230), "skip_it_intro_body", 40, Palette::Grey);
  // The cast makes the object match the type of the member pointer. Close is virtual, so the click
  // still runs SkipItIntroDialog::Close with its celebration.
  LabelledButton(card, "OkButton", "skip_it_intro_ok", 0, 60)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

void BuildATTSoftPrompt(NodeBuilder& root) {
  NodeBuilder card = Card(root, 900, 900, kBlue);
  auto& dialog = root.Add<ATTSoftPromptDialog>();
  Localized(card.Child("Title").StretchTop(100, 50), "att_soft_title", 60);
  // On the 900-high card this leaves 360 for the text, ending above both buttons, which are
  // stacked from 50 and 200.
  Localized(card.Child("Body").Stretch(60, 180, 60, 360), "att_soft_body", 40, Palette::Grey);
  LabelledButton(card, "ConfirmButton", "att_soft_confirm", 0, 200)
      .onClick.Bind(dialog, &ATTSoftPromptDialog::OnConfirmClicked);
  LabelledButton(card, "CancelButton", "att_soft_cancel", 0, 50, Palette::Grey)
      .onClick.Bind(dialog, &ATTSoftPromptDialog::OnCancelClicked);
}

void BuildATTBackgroundPrompt(NodeBuilder& root) {
  root.Stretch();
  root.Child("Backdrop").Stretch().Image(Color::FromBytes(30, 40, 70)).Touchable(true);
  auto& dialog = root.Add<ATTBackgroundPromptDialog>();
  NodeBuilder plain = root.Child("Variant0").StretchBottom(400, 160);
  Localized(plain.Child("Body").Stretch(80, 0, 80, 0), "att_background_body", 44, Color::White());
  NodeBuilder free = root.Child("Variant1").StretchBottom(400, 160).Active(false);
  Localized(free.Child("Body").Stretch(80, 0, 80, 0), "att_background_body_free", 44, Color::White());
  // Both variants share one strip at the bottom. The states are named by the strings "0" and "1",
  // matching the numbers in the node names.
  auto& variants = root.Add<StateSwitch>();
  variants.Objects.push_back({"0", {plain.GetNode()}});
  variants.Objects.push_back({"1", {free.GetNode()}});
  dialog.variantSwitch = variants;
}

}  // namespace

void RegisterPlannerTemplates() {
  // The keys are the constants the dialogs themselves use as asset names, so a changed path stays
  // in step on both sides. The skip-it intro has no parameter class of its own and keeps its path
  // on the dialog.
  auto& registry = Engine::TemplateRegistry::Main();
  registry.Register(AdInterruptDialogParams::Asset, BuildAdInterrupt);
  registry.Register(VipAdInterstitialDialogParams::Asset, BuildVipAdInterstitial);
  registry.Register(SkipItIntroDialog::Asset, BuildSkipItIntro);
  registry.Register(ATTSoftPromptDialogParams::Asset, BuildATTSoftPrompt);
  registry.Register(ATTBackgroundPromptDialogParams::Asset, BuildATTBackgroundPrompt);
}

}  // namespace Vevidu::Game
