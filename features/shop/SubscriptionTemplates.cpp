/*
 * Builds three subscription dialogs in code and registers the builders by asset name. Each builder
 * adds the dialog component to the root node, creates the child widgets and stores pointers to
 * them in the dialog's fields. The texts fixed at build time are localized here, while the labels
 * created empty are left for the dialog to fill.
 */
#include "features/shop/SubscriptionTemplates.h"

#include <string>

#include "engine/scene/TemplateRegistry.h"
#include "features/shop/OfferTemplateParts.h"
#include "features/shop/SubscriberChestOverlayDialog.h"
#include "features/shop/SubscriberRewardsDialog.h"
#include "features/shop/SubscriptionInformationDialog.h"
#include "match/screen/TurnProgressChestOverlay.h"
#include "match/screen/TurnProgressChestTemplates.h"
#include "ui/widgets/TemplateParts.h"

namespace Vevidu::Game {
namespace {

using namespace OfferTemplateParts;  // NOLINT(google-build-using-namespace): the shared builders

void BuildInformation(NodeBuilder& root) {
  NodeBuilder card = Card(root, 980, 1640, kGold);
  auto& dialog = root.Add<SubscriptionInformationDialog>();
  TemplateParts::LocalizedText(card.Child("Title").StretchTop(100, 40), "subscriptioninformationdialog_title", 64,
                               TemplatePalette::Ink);
  CloseButton(card, dialog);
  TextLabel* text = Text(card.Child("Body").Stretch(50, 170, 50, 50), "", 26);
  // Long text reads from the top left corner down.
  text->alignment = Engine::Label::Alignment::UpperLeft;
  // The body takes no taps itself.
  text->SetRaycastTarget(false);
  dialog.MainTextLabel = text;
}

void BuildChestOverlay(NodeBuilder& root) {
  root.Stretch();
  auto& dialog = root.Add<SubscriberChestOverlayDialog>();
  // The overlay comes from the same builder as the turn progress chest, so a change there shows
  // here too.
  dialog.ChestOverlay = TurnProgressChestTemplates::AddOverlay(root.GetNode());
}

void BuildRewardsList(NodeBuilder& root) {
  NodeBuilder card = Card(root, 960, 1000, kGold);
  auto& dialog = root.Add<SubscriberRewardsDialog>();
  dialog.HeaderText = Line(card, "Header", 40, 110, 60);
  dialog.BodyText = Line(card, "Body", 160, 80, 36, Palette::Grey);
  CloseButton(card, dialog);
  dialog.Rewards = Rows(card, 3, 420);
  // Set by BuyButton through its pointer argument in the next statement, so the click can be bound
  // only after that.
  GameButton* collect = nullptr;
  TemplateParts::Localize(NodeBuilder(BuyButton(card, "CollectButton", &collect)->GetNode()),
                          "turnprogresschest_collect");
  // Collecting only closes the dialog; nothing is granted by this handler. The cast makes the
  // receiver match the type of the member pointer, and as Close is virtual, an override in the
  // dialog would still be the one called.
  collect->onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

}  // namespace

// The keys are the Asset constants of the parameter classes, the same names the dialogs are opened
// by, so a renamed asset needs no change here.
void RegisterSubscriptionTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  registry.Register(SubscriptionInformationDialogParams::Asset, BuildInformation);
  registry.Register(SubscriberChestOverlayDialogParameters::Asset, BuildChestOverlay);
  registry.Register(SubscriberRewardsDialogParams::Asset, BuildRewardsList);
}

}  // namespace Vevidu::Game
