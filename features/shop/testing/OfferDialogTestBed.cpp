/*
 * Builds the offer dialogs' world on top of the shop's and gives tests short ways to drive it. The
 * constructor loads the offer content, registers the two extra managers, sets the clock and adds
 * the texts that the content's keys refer to. The remaining methods send player commands, find and
 * close live dialogs, or move time, and several run frames afterwards so that the interface
 * catches up before the test looks at it.
 */
#include "features/shop/testing/OfferDialogTestBed.h"

#include "common/hub/ServiceLocator.h"
#include "common/time/DateTimeExtensions.h"
#include "common/view/EngineAssetManager.h"
#include "common/view/UIUtils.h"
#include "engine/scene/Node.h"
#include "features/shop/IAPCelebrationDialog.h"
#include "features/shop/testing/OfferDialogTestContent.h"
#include "features/store/ApplyTrustedPurchaseCommand.h"
#include "features/store/lto/LTOCommands.h"
#include "features/store/progressive/ClaimNextProgressiveIapRewardsCommand.h"
#include "game/templates/content_localization.pb.h"
#include "match/screen/CardTemplates.h"
#include "player/Player.h"
#include "player/rules/ExperimentManager.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

namespace Content = OfferDialogTestContent;

// The shop bed takes loadStore before raster, the reverse of this constructor. Both are bool, so a
// swap would compile without complaint.
OfferDialogTestBed::OfferDialogTestBed(bool raster, bool loadStore, bool fixedPlans)
    : shop(ShopDialogTestBed::Content{fixedPlans ? Content::PackWithFixedPlans() : Content::Pack(),
                                      Content::AddProducts},
           loadStore, raster) {
  // The chest overlays show tile cards.
  RegisterCardTemplates();
  ServiceLocator::SetPiggyBank(&piggyBank);
  ServiceLocator::SetProgressiveIap(&progressive);
  // One hour after the ladder's start. The shop bed has already been built by now, store loading
  // included, so that part ran on the earlier clock.
  SetUnixTime(Content::LadderStart + 3600);
  Common::FakeLocalizer& texts = shop.localizer;
  // These names must match the ones the content passes to its Offer helper, which derives the same
  // "_title" and "_discount" keys.
  for (const char* offer : {"single", "holiday", "multi", "empty_multi", "pair"}) {
    texts.SetPhrase(game::IAPLocalizationSheet, std::string(offer) + "_title", std::string("Offer ") + offer);
    texts.SetPhrase(game::IAPLocalizationSheet, std::string(offer) + "_discount", "50% OFF");
  }
  texts.SetPhrase(game::IAPLocalizationSheet, "single_details", "Twice the coins");
  texts.SetPhrase(game::Shop, "package_title", "Gem Pile");
  texts.SetPhrase(game::Shop, "package_description", "Just what you were missing");
  texts.SetPhrase(game::Shop, OfferDialogTestContent::HardBotDiscountKey, "40% OFF");
  for (const auto& [resource, one, many] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"e_resource_130001", "Coin", "Coins"}, {"e_resource_130002", "Gem", "Gems"}}) {
    texts.SetPhrase(game::Resources, resource, one);
    texts.SetPhrase(game::Resources, resource + "_plural", many);
  }
}

void OfferDialogTestBed::ClimbLadder() {
  const game::ProgressiveIapState state = progressive.GetState(nullptr);
  const std::vector<game::ProgressiveIapItem> steps = progressive.GetItems();
  // An index outside the list counts as unpaid and goes to the claim. In the test ladder index 2
  // is the paid step, so it is bought under the id "ladder-2".
  const bool paid = state.index() >= 0 && state.index() < static_cast<int>(steps.size()) &&
                    steps[static_cast<std::size_t>(state.index())].iap_etid() != 0;
  if (paid) {
    const std::int32_t product = steps[static_cast<std::size_t>(state.index())].iap_etid();
    Bed().Run(ApplyTrustedPurchaseCommand::Create(product, true, nullptr, "ladder-" + std::to_string(state.index())));
  } else {
    Bed().Run(ClaimNextProgressiveIapRewardsCommand::Create(state));
  }
}

bool OfferDialogTestBed::StartOffer(std::int32_t ltoEtid) {
  return Bed().Run(StartLTOCommand::Create(ltoEtid)).successful();
}

// A missing label adds an empty string, so a live alert without labels gives " / ", which still
// differs from the "" of no alert.
std::string OfferDialogTestBed::AlertText() const {
  for (AlertDialog* alert : shop.ui.Bindings.UI.Root->GetComponentsInChildren<AlertDialog>()) {
    if (alert->GetNode().IsPendingDestroy() || alert->IsDestroyed()) continue;
    return (alert->HeaderText ? alert->HeaderText->Text() : "") + " / " +
           (alert->BodyText ? alert->BodyText->Text() : "");
  }
  return {};
}

bool OfferDialogTestBed::CloseAlert() {
  AlertDialog* alert = Live<AlertDialog>();
  if (alert == nullptr) return false;
  alert->Close();
  shop.Frames(2);
  return true;
}

bool OfferDialogTestBed::CloseCelebration() {
  IAPCelebrationDialog* celebration = shop.Celebration();
  if (celebration == nullptr) return false;
  celebration->Close();
  shop.Frames(2);
  return true;
}

void OfferDialogTestBed::Advance(double seconds) {
  Bed().Time.Advance(Common::TimeSpan::FromSeconds(seconds));
  shop.Frames(2);
}

// Sets an absolute time and runs no frames, so nothing reacts until the test runs some; Advance
// does both.
void OfferDialogTestBed::SetUnixTime(std::int64_t unixSeconds) {
  Bed().Time.Set(Common::DateTimeExtensions::FromUnixTime(unixSeconds));
}

Engine::Node* OfferDialogTestBed::Instantiate(const char* path) {
  Common::EngineAssetManager assets;
  Engine::Node* created = assets.CreateAsset(path, "", false);
  if (created != nullptr) Common::UIUtils::SetParent(*created, *shop.ui.Bindings.UI.SceneCanvas, false);
  return created;
}

// The order matters: the experiments must exist before the cast, which throws if they are of
// another type, and the empty configuration must arrive before the offer manager updates.
void OfferDialogTestBed::MakeOffersReady() {
  Bed().Player().InitializeExperiments();
  dynamic_cast<ExperimentManager&>(*Bed().Player().Experiments()).ReceiveRemoteConfig({});
  shop.offers.Update();
  shop.Frames(2);
}

}  // namespace Vevidu::Game
