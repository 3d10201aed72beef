/*
 * Shows a cross-promotion and reports through a promise whether the player accepted it. Display
 * puts the promise into the dialog's parameters and returns its task; Show picks up the promise
 * and the promotion from there, records the impression and starts loading the splash picture with
 * the dialog hidden. The dialog appears once the picture has arrived and closes itself if it can't
 * be loaded. Accepting, a failed load and a missing promotion all end in Close, which settles the
 * promise with DidClickOk.
 */
#include "features/xpromo/XPromoDialog.h"

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/view/UIUtils.h"
#include "engine/core/Logger.h"
#include "engine/device/App.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "features/analytics/Stats.h"
#include "features/xpromo/XPromo.h"
#include "features/xpromo/XPromoCommands.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "ui/core/UIManager.h"
#include "ui/device/SoundManager.h"
#include "ui/loading/BusyOverlayHold.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/widgets/FlyUpText.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.XPromoDialog"); }

StatsProperties PromotionProperties(const XPromo& xPromo) {
  return {{StatsProp::id, xPromo.Id}, {StatsProp::for_app_id, xPromo.ToAppId}};
}

// Labels are optional: a dialog without one just doesn't show that text.
void SetText(const Engine::Ref<TextLabel>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

XPromoDialogParams::XPromoDialogParams(Game::InterstitialResult result, std::shared_ptr<Engine::Promise<bool>> promise)
    : InterstitialResult(std::move(result)), Promise(std::move(promise)) {
  PlayOpenSound = true;
  PlayCloseSound = true;
  DialogLayer = TOP_LAYER;
  // Reads the member, because the result argument has already been moved from. Each promotion
  // names its own dialog asset.
  if (InterstitialResult.XPromo != nullptr) AssetName = InterstitialResult.XPromo->DialogAssetPath;
}

void XPromoDialogParams::Abandon() {
  // The Try form matters because Close may already have settled the same promise.
  if (Promise != nullptr) Promise->TrySetResult(false);
}

// Not a coroutine: only the parameters own the promise.
Engine::Task<bool> XPromoDialog::Display(const InterstitialResult& res, XPromoPictureLoader loadPicture) {
  auto promise = std::make_shared<Engine::Promise<bool>>();
  // The task must be taken first, as the promise is moved into the parameters on the next line.
  Engine::Task<bool> closed = promise->GetTask();
  auto parameters = std::make_shared<XPromoDialogParams>(res, std::move(promise));
  parameters->LoadPicture = std::move(loadPicture);
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  return closed;
}

void XPromoDialog::Show() {
  Parameters = std::dynamic_pointer_cast<XPromoDialogParams>(BaseParameters());
  if (Parameters == nullptr) return;
  // Taken before the promotion is checked, so that the Close below can still answer the waiting
  // caller with false.
  _Promise = Parameters->Promise;
  xPromo_ = Parameters->InterstitialResult.XPromo;
  if (xPromo_ == nullptr) {
    Log().Error("No cross-promotion to show");
    Close();
    return;
  }
  // Runs before the picture is requested, so a promotion whose picture fails to load still counts
  // as seen.
  RecordXPromoImpression();
  Common::TaskExtensions::WrapErrors(BeginLoadSplash());
}

void XPromoDialog::RecordXPromoImpression() {
  Common::TaskExtensions::WrapErrors(game::Enqueue(RecordXPromoImpressionCommand::Create(xPromo_->Id)));
  Stats::Count(StatsAction::xpromo_viewed, PromotionProperties(*xPromo_));
}

Engine::Task<bool> XPromoDialog::BeginLoadSplash() {
  const Engine::Ref<XPromoDialog> self(*this);
  // The url and the loader are copied before the first co_await, so the load doesn't read them
  // from the dialog after a wait.
  const std::string url = xPromo_->SplashImage;
  const XPromoPictureLoader loadPicture = Parameters->LoadPicture;
  // Hidden until the picture is in; RenderXpromoDetails turns the node on again.
  GetNode().SetActive(false);
  BusyOverlayHold overlay;
  co_await overlay.Display("", 0, 0, LoadingScreen::DefaultAsset);
  std::shared_ptr<Engine::Texture> texture;
  // Without a loader the texture stays null and takes the same path as a failed load.
  if (loadPicture) texture = co_await loadPicture(url);
  if (answered_) {
    co_await overlay.Hide();
    co_return false;
  }
  if (texture != nullptr && Image) {
    Image->GetNode().SetActive(true);
    Image->SetSprite(Engine::Sprite::FromTexture(texture));
    Image->SetNativeSize();
    co_await overlay.Hide();
    // Hide suspended once more, so the dialog may have been closed or destroyed meanwhile. self is
    // tested first because answered_ is a member.
    if (!self || answered_) co_return false;
    RenderXpromoDetails();
    co_return true;
  }
  co_await overlay.Hide();
  if (self && !answered_) HandleImageLoadFailed();
  co_return false;
}

void XPromoDialog::RenderXpromoDetails() {
  GetNode().SetActive(true);
  SetText(TitleText, xPromo_->TitleText);
  SetText(HeaderText1, xPromo_->HeaderText1);
  SetText(HeaderText2, xPromo_->HeaderText2);
  SetText(RewardPrefix, xPromo_->RewardPrefix);
  SetText(RewardSuffix, xPromo_->RewardSuffix);
  SetText(RewardCTA, xPromo_->RewardCTA);
  SetText(ButtonText, xPromo_->ButtonText);
  // A promotion without grants shows no amount and no icon.
  if (xPromo_->Grants.empty()) {
    SetText(InlineRewardAmount, "");
    SetText(BadgeRewardAmount, "");
    return;
  }
  // Only the first grant is displayed: with grants of 50 and 20 the labels show 50, though the
  // claim sends both.
  const game::Grant& first = xPromo_->Grants.front();
  const std::string amount =
      Common::CultureInfo::CurrentCulture().FormatN0(static_cast<std::int64_t>(first.grant_amount()));
  SetText(InlineRewardAmount, amount);
  SetText(BadgeRewardAmount, amount);
  UIManager* ui = UIManager::Installed();
  // Without a UI manager the amounts stay and only the icons are left out.
  if (ui == nullptr) return;
  if (InlineIconContainer)
    Common::TaskExtensions::WrapErrors(ui->SetIcon(*InlineIconContainer, first.grant_subject_id()));
  if (BadgeIconContainer)
    Common::TaskExtensions::WrapErrors(ui->SetIcon(*BadgeIconContainer, first.grant_subject_id()));
}

void XPromoDialog::HandleImageLoadFailed() {
  Log().Error("Failed to load splash image for xpromo, auto closing");
  // DidClickOk is still false here, so the caller gets false and the promotion is counted as
  // dismissed.
  Close();
}

void XPromoDialog::OnOkClicked() {
  if (xPromo_ == nullptr || DidClickOk) return;
  // Set first: it turns a second click into a no-op, and Close reads it to choose the answer and
  // to leave out the dismissed statistic.
  DidClickOk = true;
  Common::TaskExtensions::WrapErrors(game::Enqueue(ClaimXPromoRewardCommand::Create(xPromo_->Id, xPromo_->Grants)));
  Common::TaskExtensions::WrapErrors(BeginFlyup(xPromo_));
  Stats::Count(StatsAction::xpromo_clicked, PromotionProperties(*xPromo_));
  Engine::App::OpenUrl(xPromo_->ActionUrl);
  Close();
}

// Takes shared ownership of the promotion, because it goes on running after OnOkClicked has closed
// the dialog.
Engine::Task<bool> XPromoDialog::BeginFlyup(std::shared_ptr<const Game::XPromo> xPromo) {
  co_await Engine::Delay(FlyupDelayMilliseconds);
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip(FlyupSound);
  int started = 0;
  for (const game::Grant& grant : xPromo->Grants) {
    if (grant.grant_type() != game::GrantType::ResourceGrant) continue;
    // Staggers the animations: three resource grants start after 0, 1 and 2 times the spacing.
    // Skipped grants don't advance the count, so they leave no gap.
    Common::TaskExtensions::WrapErrors(FlyUpText::Play(grant, FlyupSpacingMilliseconds * started++, false));
  }
  co_return true;
}

void XPromoDialog::Close() {
  BaseDialog::Close();
  // A second close (the back key in the frame the button closed it) answers nothing more.
  if (answered_) return;
  // Set before the promise is settled, so code that resumes from it already finds the dialog
  // answered.
  answered_ = true;
  if (xPromo_ != nullptr && !DidClickOk) Stats::Count(StatsAction::xpromo_dismissed, PromotionProperties(*xPromo_));
  if (_Promise != nullptr) _Promise->TrySetResult(DidClickOk);
}

void XPromoDialog::OnDestroy() {
  // The image is handed over before its reference is cleared; the other order would leave nothing
  // to release.
  if (Image) Common::UIUtils::DestroyImageRefs(Image.Get());
  Image = Engine::Ref<Engine::Image>();
}

}  // namespace Vevidu::Game
