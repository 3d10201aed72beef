/*
 * Opens a wheel dialog, sells a spin for an ad, presents the prize and tells the opener whether
 * the player spun. Display builds the parameters around a shared promise and hands them to the UI
 * manager; Show then sets the wheel up from those parameters. Close goes through BeginClose, which
 * may ask first, to BaseClose, which answers the promise with didSpin_. The work runs in
 * coroutines, so paying_ and closing_ are raised before a wait on an ad or a question, and taps
 * that arrive meanwhile are turned away.
 */
#include "features/rewards/prizewheel/PrizeWheelDialog.h"

#include <optional>
#include <utility>
#include <vector>

#include "common/Guid.h"
#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "content/grants/GrantContextType.h"
#include "engine/scene/Node.h"
#include "features/rewards/presentation/ChestOverlayDialog.h"
#include "features/rewards/prizewheel/IapPrizeWheelDialog.h"
#include "features/rewards/prizewheel/PrizeWheel.h"
#include "features/shop/IAPCelebrationDialog.h"
#include "features/store/shop/ShopChestCommand.h"
#include "match/screen/IRewardedVideoAds.h"
#include "player/Player.h"
#include "player/commands/RewardGrantsCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IStats.h"
#include "player/rules/Feature.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/LocalizationSheet.h"
#include "ui/core/UIManager.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dialogs/ConfirmDialog.h"

namespace Vevidu::Game {
namespace {

using Params = PrizeWheelDialog::PrizeWheelDialogParams;

std::string General(const char* key) { return Common::Loc::alize(game::General, key); }

}  // namespace

Params::PrizeWheelDialogParams(std::shared_ptr<Engine::Promise<bool>> promise, std::int32_t prizeWheelEtid,
                               std::string source, bool shouldShowAbandonWarning, bool isShopWheel,
                               std::string assetName)
    : Promise(std::move(promise)),
      PrizeWheelEtid(prizeWheelEtid),
      source(std::move(source)),
      shouldShowAbandonWarning(shouldShowAbandonWarning),
      isShopPrizeWheel(isShopWheel) {
  // AssetName and IsSystemDialog are inherited, so they are assigned in the body; an initializer
  // list can name only this class's own members.
  AssetName = std::move(assetName);
  IsSystemDialog = true;
}

std::shared_ptr<Params> Params::Deluxe(std::shared_ptr<Engine::Promise<bool>> promise, std::int32_t prizeWheelEtid,
                                       std::string source, bool shouldShowAbandonWarning, bool isShopWheel) {
  return std::make_shared<Params>(std::move(promise), prizeWheelEtid, std::move(source), shouldShowAbandonWarning,
                                  isShopWheel, DeluxeAsset);
}

std::shared_ptr<Params> Params::Infinite(std::shared_ptr<Engine::Promise<bool>> promise, std::int32_t prizeWheelEtid,
                                         std::string source, bool shouldShowAbandonWarning, bool isShopWheel) {
  return std::make_shared<Params>(std::move(promise), prizeWheelEtid, std::move(source), shouldShowAbandonWarning,
                                  isShopWheel, InfiniteAsset);
}

std::shared_ptr<Params> Params::Iap(std::shared_ptr<Engine::Promise<bool>> promise, std::int32_t prizeWheelEtid,
                                    std::string source, bool shouldShowAbandonWarning, bool isShopWheel) {
  return std::make_shared<Params>(std::move(promise), prizeWheelEtid, std::move(source), shouldShowAbandonWarning,
                                  isShopWheel, IapAsset);
}

// The warning follows the ad slot alone, while the deluxe wheel needs the unlock too: a ready slot
// with the feature locked opens the normal wheel, still with the warning. Without an ad service
// ready is false, and the normal wheel opens with no warning.
Engine::Task<bool> PrizeWheelDialog::Display(bool isShopWheel) {
  IRewardedVideoAds* ads = ServiceLocator::RewardedVideos();
  const bool ready = ads != nullptr && ads->IsHighCPMRewardedAdSlotReady();
  if (ready && Feature::IsUnlocked(KnownETs::FeaturePrizeWheelHighCpm)) {
    return Display(KnownETs::FeaturePrizeWheelHighCpm, true, false, true, false, isShopWheel);
  }
  return Display(KnownETs::FeaturePrizeWheel, ready, false, false, false, isShopWheel);
}

Engine::Task<bool> PrizeWheelDialog::Display(std::int32_t prizeWheelEtid, bool shouldShowAbandonWarning, bool infinite,
                                             bool deluxe, bool iap, bool isShopWheel) {
  auto promise = std::make_shared<Engine::Promise<bool>>();
  std::shared_ptr<Params> parameters;
  // The first flag set wins, in the order deluxe, infinite, iap. With none set, the constructor's
  // default asset gives the normal wheel.
  if (deluxe) {
    parameters = Params::Deluxe(promise, prizeWheelEtid, "", shouldShowAbandonWarning, isShopWheel);
  } else if (infinite) {
    parameters = Params::Infinite(promise, prizeWheelEtid, "", shouldShowAbandonWarning, isShopWheel);
  } else if (iap) {
    parameters = Params::Iap(promise, prizeWheelEtid, "", shouldShowAbandonWarning, isShopWheel);
  } else {
    parameters = std::make_shared<Params>(promise, prizeWheelEtid, "", shouldShowAbandonWarning, isShopWheel);
  }
  Engine::Task<bool> answer = promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) {
    manager->ShowDialog(parameters);
  } else {
    // With no UI manager there is no dialog whose closing could answer, so the promise is settled
    // here; otherwise the caller would wait for ever.
    promise->TrySetResult(false);
  }
  return answer;
}

Engine::Task<bool> PrizeWheelDialog::BeginDisplay() {
  if (co_await Display(false)) co_return true;
  if (!IapPrizeWheelDialog::CanShow()) co_return false;
  // Looked up after the first wheel has closed rather than held across that wait. A missing player
  // counts as a non-payer.
  const Player* player = GameState::Player();
  const bool payer = player != nullptr && player->GetTotalLifetimeSpendCents() > 0;
  co_return co_await Display(payer ? KnownETs::PrizeWheelIapPayer : KnownETs::PrizeWheelIapNonPayer, false, false,
                             false, true, false);
}

PrizeWheelDialog::PrizeWheelDialogParams* PrizeWheelDialog::DialogParams() const {
  return dynamic_cast<PrizeWheelDialogParams*>(BaseParameters().get());
}

void PrizeWheelDialog::SetupWheel() {
  const PrizeWheelDialogParams* parameters = DialogParams();
  if (prizeWheel && parameters != nullptr) prizeWheel->Setup(parameters->PrizeWheelEtid);
  // The shop's roulette starts its cooldown in the prize's own command: a kill mid-spin keeps both or neither.
  if (prizeWheel && parameters != nullptr && parameters->isShopPrizeWheel)
    prizeWheel->SetPrizeCommand(&ShopChestCommand::CreateRouletteSpin);
  if (testSpinButton) testSpinButton->SetActive(false);
}

void PrizeWheelDialog::Show() {
  SetupWheel();
  if (!skipItsContent) return;
  Player* player = GameState::Player();
  // A missing player leaves this false, which hides the hint. It appears only to a player who has
  // the feature unlocked and holds none: at 0 it shows, at 1 it does not.
  const bool noSkipIts =
      player != nullptr && player->GetResourceValue(KnownETs::ResourceSkipIts, GameTime::Now(), true) == 0;
  skipItsContent->SetActive(Feature::IsUnlocked(KnownETs::FeatureSkipIts) && noSkipIts);
}

bool PrizeWheelDialog::IsWheelSpinning() const { return prizeWheel && prizeWheel->IsSpinning(); }

// Returns at once while the coroutine goes on, so the task is handed to WrapErrors: no caller is
// left to receive an exception.
void PrizeWheelDialog::SpinWheel() { Common::TaskExtensions::WrapErrors(BeginSpinWheel()); }

Engine::Task<void> PrizeWheelDialog::BeginSpinWheel() {
  // The flags cover the stages of one spin in turn: paying_ while the ad is up, the wheel's own
  // flag while it turns, didSpin_ from then on.
  if (IsWheelSpinning() || didSpin_ || paying_ || !prizeWheel) co_return;
  IRewardedVideoAds* ads = ServiceLocator::RewardedVideos();
  if (ads == nullptr) co_return;
  // Named first: g++ 12 mishandles a braced temporary argument inside a coroutine.
  AdPromptResult prompt{true, SOURCE};
  paying_ = true;
  VideoAdDisplayResult result;
  try {
    result = co_await ads->Spawn(prompt, SOURCE, RewardedCurrency, 1, true);
  } catch (...) {
    // Without this reset an ad call that throws would leave paying_ set, and later taps in this
    // dialog would all be turned away.
    paying_ = false;
    throw;
  }
  paying_ = false;
  // Without a reward didSpin_ stays false, so the player can try again. An ad that failed raises
  // an alert; one that finished unrewarded, such as a skipped video, ends silently.
  if (!result.ShouldReward) {
    if (!result.FinishedSuccessfully) Alert("ad_failed_title", "ad_failed_body");
    co_return;
  }
  if (AlertDialog::ShowsSkipItRefusal(result.SkipItSource)) co_return;
  // The zeros ask for an ordinary draw, with no prize forced or avoided. The skip-it's source
  // travels into the spin because it is spent with the prize's grant, not here.
  const std::optional<game::PrizeWheelItem> prize = co_await prizeWheel->Spin(0, 0, 0, 0, result.SkipItSource);
  // Set before the delay, and even when the spin completes with nothing, so that a tap or a close
  // during the wait finds the wheel already spun.
  didSpin_ = true;
  co_await Engine::Delay(CelebrationDelayMs);
  if (prize) co_await PresentGrant(prize->grant());
  Close();
}

Engine::Task<bool> PrizeWheelDialog::PresentGrant(const game::Grant& grant) {
  std::vector<game::Grant> grants;
  grants.push_back(grant);
  return IAPCelebrationDialog::Display(std::move(grants), true);
}

// Unlike BeginSpinWheel this does not check didSpin_, so a wheel can call it again for another
// spin in the same opening. With neither kind of ad ready it returns false and raises no alert.
Engine::Task<bool> PrizeWheelDialog::ShowAdFor(std::string source) {
  IRewardedVideoAds* ads = ServiceLocator::RewardedVideos();
  if (ads == nullptr || paying_) co_return false;
  bool loadFailed = false;
  bool result = false;
  // Named first: g++ 12 mishandles a braced temporary argument inside a coroutine.
  AdPromptResult prompt{true, source};
  paying_ = true;
  try {
    if (ads->IsRewardedVideoAvailable()) {
      const VideoAdDisplayResult shown = co_await ads->Spawn(prompt, source, source, 1, false);
      result = shown.ShouldReward;
      loadFailed = !shown.FinishedSuccessfully;
    } else if (ads->IsInterstitialReady()) {
      const VideoAdDisplayResult shown = co_await ads->SpawnInterstitial(prompt, Common::Guid::NewGuid(), source);
      // An interstitial earns the spin by finishing, not through ShouldReward. loadFailed stays
      // false on this branch, so a failed one returns false without an alert.
      result = shown.FinishedSuccessfully;
    }
  } catch (...) {
    paying_ = false;
    throw;
  }
  paying_ = false;
  if (!result && loadFailed) Alert("ad_failed_title", "ad_failed_body");
  // Set as soon as the ad has earned the spin, before the caller turns the wheel, so a later close
  // does not ask and answers true.
  if (result) didSpin_ = true;
  co_return result;
}

Engine::Task<void> PrizeWheelDialog::ClaimAndClose(game::Grant grant, std::string chestType,
                                                   std::optional<game::PlayerCommand> price) {
  const std::vector<game::Grant> prize{grant};
  // The command's answer is kept because the presentation shows the grants it lists, not the grant
  // that was asked for.
  game::PlayerCommandResult granted =
      co_await game::Enqueue(RewardGrantsCommand::Create(prize, GrantContextType::Roulette));
  if (price) co_await game::Enqueue(std::move(*price));
  co_await PresentAndClose(std::move(granted), std::move(chestType));
}

Engine::Task<void> PrizeWheelDialog::PresentAndClose(game::PlayerCommandResult granted, std::string chestType) {
  // If the result is of another kind, the protobuf accessor yields an empty message and this list
  // is empty.
  std::vector<game::Grant> grants(granted.generic_grants_command_result().grants().begin(),
                                  granted.generic_grants_command_result().grants().end());
  co_await PresentGrants(std::move(grants), chestType);
  Close();
}

Engine::Task<bool> PrizeWheelDialog::PresentGrants(std::vector<game::Grant> grants, const std::string& chestType) {
  if (chestType.empty()) return IAPCelebrationDialog::Display(std::move(grants), true);
  return ChestOverlayDialog::Display(chestType, std::move(grants), true);
}

void PrizeWheelDialog::Alert(const std::string& headerKey, const std::string& bodyKey) {
  Common::TaskExtensions::WrapErrors(
      AlertDialog::Display(General(headerKey.c_str()), General(bodyKey.c_str()), "", true));
}

void PrizeWheelDialog::Close() {
  if (IsWheelSpinning() || closing_) return;
  Common::TaskExtensions::WrapErrors(BeginClose());
}

Engine::Task<void> PrizeWheelDialog::BeginClose() {
  const PrizeWheelDialogParams* parameters = DialogParams();
  const bool warn = parameters != nullptr && parameters->shouldShowAbandonWarning;
  if (warn) {
    if (!didSpin_) {
      sawReminder_ = true;
      // Raised while the question is open, so that a second close cannot stack another one, and
      // lowered before the answer is acted on, so that a player who stays can close later.
      closing_ = true;
      const bool leave = co_await ConfirmDialog::DisplayAsync(
          ConfirmDisposition::Warning, General("prize_wheel_abandon_header"), General("prize_wheel_abandon_body"),
          General("prize_wheel_abandon_close"), General("prize_wheel_abandon_cancel"), true);
      closing_ = false;
      // Staying returns before either event is counted. sawReminder_ keeps its value, so the close
      // that finally goes through reports the reminder.
      if (!leave) co_return;
    }
    if (IStats* stats = ServiceLocator::Stats()) {
      stats->Count(StatsAction::view_high_cpm_rv, {{StatsProp::type, std::string("roulette")},
                                                   {StatsProp::accepted, didSpin_ ? 1 : 0},
                                                   {StatsProp::could_show_reminder, warn ? 1 : 0},
                                                   {StatsProp::saw_reminder, sawReminder_ ? 1 : 0}});
    }
  }
  CountClose();
  BaseClose();
}

void PrizeWheelDialog::CountClose() {
  const PrizeWheelDialogParams* parameters = DialogParams();
  if (IStats* stats = ServiceLocator::Stats()) {
    // The normal wheel's id, not the deluxe one's, is the one counted as "highcpm".
    const bool normal = parameters != nullptr && parameters->PrizeWheelEtid == KnownETs::FeaturePrizeWheel;
    stats->Count(StatsAction::view_roulette_popup, {{StatsProp::type, std::string(normal ? "highcpm" : "default")},
                                                    {StatsProp::accepted, didSpin_ ? 1 : 0}});
  }
}

void PrizeWheelDialog::BaseClose() {
  const PrizeWheelDialogParams* parameters = DialogParams();
  // The promise and the flag are copied out before BaseDialog::Close. The lines after it touch
  // only these locals, so they do not depend on the dialog or its parameters outliving the close.
  const std::shared_ptr<Engine::Promise<bool>> promise = parameters != nullptr ? parameters->Promise : nullptr;
  const bool spun = didSpin_;
  BaseDialog::Close();
  // Answered once closed, so that the caller's next dialog never finds this one still open.
  if (promise) promise->TrySetResult(spun);
}

}  // namespace Vevidu::Game
