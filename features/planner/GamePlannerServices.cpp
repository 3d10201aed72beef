/*
 * Connects the interstitial planner to the running game by filling its table of service callbacks.
 * Bind installs small functions that answer the planner's questions about player, pacing, ads,
 * leagues and store, and others that record results; BindPresentations then maps feature ids to
 * the dialogs that present them. Most callbacks look their service up when called and fall back to
 * a neutral answer such as false, 0 or null when it is absent. The planner, and the ad manager and
 * SDK if given, are captured by reference or pointer, so they must outlive the callbacks.
 */
#include "features/planner/GamePlannerServices.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/Guid.h"
#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/view/IProfileManager.h"
#include "engine/core/Clock.h"
#include "features/ads/AdMediationManager.h"
#include "features/ads/ForcedPromptCommands.h"
#include "features/ads/PlayerAdPrompt.h"
#include "features/ads/SpawnInterstitial.h"
#include "features/analytics/AdjustManager.h"
#include "features/analytics/AnalyticsManager.h"
#include "features/events/EventRewardsDialog.h"
#include "features/events/GameEventManager.h"
#include "features/ladders/dueljourney/DuelJourneyManager.h"
#include "features/ladders/dueljourney/DuelJourneyReminderDialog.h"
#include "features/leagues/GameLeagueManager.h"
#include "features/leagues/LeagueRewardsDialog.h"
#include "features/leagues/LeagueTutorialDialog.h"
#include "features/planner/ATTBackgroundPromptDialog.h"
#include "features/planner/ATTSoftPromptDialog.h"
#include "features/planner/AdInterruptDialog.h"
#include "features/planner/InterstitialPlanner.h"
#include "features/planner/LeagueReminderSelection.h"
#include "features/planner/VipAdInterstitialDialog.h"
#include "features/rateapp/IRateAppManager.h"
#include "features/rewards/prizewheel/PrizeWheelDialog.h"
#include "features/shop/LTOPromptDialog.h"
#include "features/shop/LowGemsDialog.h"
#include "features/shop/NoAdsBundlePromptDialog.h"
#include "features/shop/SkipItsOfferDialog.h"
#include "features/shop/StarterBundlePromptDialog.h"
#include "features/shop/SubscriberRewardsDialog.h"
#include "features/shop/SubscriptionSignupFlow.h"
#include "features/softprompts/FacebookConnectPromptDialog.h"
#include "features/softprompts/PushNotificationPromptDialog.h"
#include "features/store/lto/LTOManager.h"
#include "features/xpromo/XPromoManager.h"
#include "platform/ads/IAdMediation.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IExperimentManager.h"
#include "player/ports/IIAPManager.h"
#include "player/ports/IStats.h"
#include "player/rules/Feature.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/SocialNetworkManager.h"
#include "services/social/events/EventInstance.h"
#include "services/social/leagues/LeagueManager.h"
#include "services/social/push/PushNotificationManager.h"
#include "ui/core/IUXScriptManager.h"
#include "ui/widgets/ResourceWidget.h"

namespace Vevidu::Game {
namespace {

using Presentation = InterstitialPlannerServices::Presentation;

// The attribution event of an interstitial watched to its end.
constexpr const char* InterstitialCompletedToken = "itcp01";

// Null both when no league service is installed and when the installed one is of another type, so
// callers test the result before use.
GameLeagueManager* Leagues() { return dynamic_cast<GameLeagueManager*>(ServiceLocator::Leagues()); }

// Adapts a dialog opener without arguments to the Presentation signature and ignores the planner's
// result. What the opener returns must convert to Engine::Task<bool>, because the lambda returns
// it directly and does not await it.
template <class TAwaitable>
Presentation Answering(TAwaitable (*open)()) {
  return [open](const InterstitialResult&) -> Engine::Task<bool> { return open(); };
}

// Fixes the product id when the table is built. This lets one dialog serve several entries: the
// starter bundle prompt and the no-ads prompt each appear twice below, with different ids.
Presentation WithProduct(Engine::Task<bool> (*open)(std::int32_t), std::int32_t etid) {
  return [open, etid](const InterstitialResult&) { return open(etid); };
}

// Waits for the dialog to finish and then answers true whatever happened in it.
Engine::Task<bool> DuelJourneyReminder(const InterstitialResult& /*res*/) {
  co_await DuelJourneyReminderDialog::Display();
  co_return true;
}

// Bound to the planner, which the dialog shows the ad through.
Engine::Task<bool> OfferVipAd(InterstitialPlanner& planner, std::shared_ptr<InterstitialResult> chained) {
  (void)co_await VipAdInterstitialDialog::Display(planner, std::move(chained));
  // The dialog's own answer is dropped; having offered it counts as presented.
  co_return true;
}

// Looks the reward up again at display time, because the one that made LeagueRewardDue true may
// have been claimed since. With nothing left to claim it answers false and opens no dialog.
Engine::Task<bool> LeagueRewards(const InterstitialResult& /*res*/) {
  GameLeagueManager* leagues = Leagues();
  const auto* reward = leagues != nullptr ? leagues->GetFirstUnclaimedReward() : nullptr;
  if (reward == nullptr) co_return false;
  co_return co_await LeagueRewardsDialog::Display(*reward, true);
}

// Picks a few members of the league board around the player's situation, loads their profiles and
// shows them. A missing league service, tier, board, player or selection ends it with false before
// anything is displayed.
Engine::Task<bool> LeagueReminder(const InterstitialResult& /*res*/) {
  GameLeagueManager* leagues = Leagues();
  if (leagues == nullptr || leagues->CurrentTier() == nullptr) co_return false;
  const auto board = leagues->Service().LeagueLeaderboard();
  const Player* player = GameState::Player();
  if (board == nullptr || player == nullptr) co_return false;
  std::vector<std::int64_t> ids;
  for (const auto& member : board->Members) ids.push_back(member.PlayerId);
  // Copied by value because it is still needed after the await below, by which time the current
  // tier may have changed.
  const Services::Social::LeagueTier tier = *leagues->CurrentTier();
  // Pick works on ids alone and returns positions in that list. The ids were added in board order,
  // so a position of 3 also means board->Members[3]; filtering or sorting ids on its own would
  // break that match.
  const auto selection = LeagueReminderSelection::Pick(ids, player->Record().id(), tier.StayCount);
  if (!selection) co_return false;
  std::vector<Services::Social::EventLeaderboardMember> shown;
  std::vector<std::int64_t> shownIds;
  // Keeps the members and their ids in step: the members go to the dialog, the ids to the profile
  // request.
  for (const std::size_t index : selection->Members) {
    shown.push_back(board->Members[index]);
    shownIds.push_back(board->Members[index].PlayerId);
  }
  // Awaited before the dialog opens so that the profiles have been requested and answered by then.
  // The returned value is ignored, so the reminder is shown either way, and also when there is no
  // profile manager.
  if (Common::IProfileManager* profiles = ServiceLocator::Profiles())
    (void)co_await profiles->LoadPlayerProfiles(std::move(shownIds));
  (void)co_await LeagueReminderDialog::Display(std::move(shown), selection->State, tier);
  co_return true;
}

// Presents one event per call, the first in the claimable list; with several waiting, the others
// are left for later calls. An empty list or a missing event manager gives false.
Engine::Task<bool> EventRewards(const InterstitialResult& /*res*/) {
  const auto* events = dynamic_cast<GameEventManager*>(ServiceLocator::Events());
  const std::vector<std::int64_t> claimable =
      events != nullptr ? events->CheckForRewardsDialogEvents() : std::vector<std::int64_t>{};
  if (claimable.empty()) return Engine::Task<bool>::FromResult(false);
  return EventRewardsDialog::Display(claimable.front());
}

Engine::Task<bool> SubscriptionOffer(const InterstitialResult& /*res*/) {
  return SubscriptionSignupFlow::Begin(true, "");
}

Engine::Task<bool> PrizeWheel(const InterstitialResult& /*res*/) { return PrizeWheelDialog::BeginDisplay(); }

// Passes the planner's result on to the promotion manager, and answers false at once when there is
// none.
Engine::Task<bool> XPromoPrompt(const InterstitialResult& res) {
  XPromoManager* promotions = ServiceLocator::XPromo();
  if (promotions == nullptr) return Engine::Task<bool>::FromResult(false);
  return promotions->Display(res);
}

// The offer to show comes from the planner's result, not from a new lookup, so the dialog matches
// the offer that was chosen.
Engine::Task<bool> LimitedTimeOffer(const InterstitialResult& res) {
  return LTOPromptDialog::Display(res.AdPrompt.LTOId);
}

Services::Social::SocialManager* Social() {
  return dynamic_cast<Services::Social::SocialManager*>(ServiceLocator::Social());
}

// True only when push is enabled and the player's profile holds no token. Any missing link in the
// chain gives false, so an unknown state does not lead to a prompt.
bool PushTokenMissing() {
  const Services::Social::SocialManager* social = Social();
  if (social == nullptr || social->Profiles() == nullptr) return false;
  const Services::Social::PushNotificationManager* push = social->PushNotifs();
  return push != nullptr && push->Enabled() && social->Profiles()->Me().PushNotificationTokens.empty();
}

// Empty when offers are not installed, disabled or none is active; otherwise the template id of
// the first active offer in the manager's order.
std::optional<std::int32_t> FirstActiveOffer() {
  LTOManager* offers = LTOManager::Installed();
  if (offers == nullptr || !offers->IsEnabled()) return std::nullopt;
  const std::vector<const game::EntityTemplate*> active = offers->GetActiveLtos(true);
  if (active.empty()) return std::nullopt;
  return active.front()->entity_template_id();
}

// Needs an unlocked feature and a current event that has neither ended nor been completed. The
// pointer test comes first because the journey may have no event at all.
bool DuelJourneyDue() {
  auto* journey = dynamic_cast<DuelJourneyManager*>(ServiceLocator::DuelJourney());
  if (journey == nullptr || !journey->IsUnlocked()) return false;
  const Services::Social::EventInstance* event = journey->GetCurDuelJourneyEvent();
  return event != nullptr && !event->HasEnded() && !journey->IsCurDuelJourneyComplete();
}

// False while offline or without a network manager, where a sign-in could not be carried out, and
// false when Facebook is already connected.
bool SocialSignInPossible() {
  const Services::Social::SocialManager* social = Social();
  if (social == nullptr || social->IsOffline() || social->SocialNetworks() == nullptr) return false;
  return !social->SocialNetworks()->IsConnected(Services::Social::SocialNetwork::Facebook);
}

// Replaces the whole presentation table, so entries set before this call are lost. Keys are
// template ids, and an id should appear once, since a map keeps a single entry per key. Three
// callbacks set up here capture the planner by reference.
void BindPresentations(InterstitialPlanner& planner, InterstitialPlannerServices& s) {
  s.Presentations = {
      {KnownETs::FeatureXPromo, XPromoPrompt},
      {KnownETs::FeatureLeaguesTutorialPrompt, Answering(&LeagueTutorialDialog::Display)},
      {KnownETs::FeatureLeagues, LeagueRewards},
      {KnownETs::FeatureRateApp,
       [](const InterstitialResult&) -> Engine::Task<bool> {
         // Answers true even when there is no rating manager and no prompt was shown.
         if (IRateAppManager* rateApp = ServiceLocator::RateApp()) (void)co_await rateApp->PromptForRating();
         co_return true;
       }},
      {KnownETs::FeaturePushNotifications, Answering(&PushNotificationPromptDialog::Display)},
      {KnownETs::FeatureStarterBundlePrompt,
       WithProduct(&StarterBundlePromptDialog::Display, InterstitialPlanner::StartBundleIapEtid)},
      {KnownETs::FeatureLTO, LimitedTimeOffer},
      {KnownETs::FeatureFacebookConnect, Answering(&FacebookConnectPromptDialog::Display)},
      {KnownETs::FeatureSubscriptionsInterstitial, SubscriptionOffer},
      {KnownETs::FeatureEvents, EventRewards},
      {KnownETs::SubscriberGrantList, Answering(&SubscriberRewardsDialog::Display)},
      {KnownETs::FeatureDJReminderDialog, DuelJourneyReminder},
      {KnownETs::FeatureIttInterrupt, Answering(&AdInterruptDialog::Display)},
      {KnownETs::FeatureLeaguesReminder, LeagueReminder},
      {KnownETs::FeatureLowGemsOfferPrompt, WithProduct(&LowGemsDialog::Display, InterstitialPlanner::LowGemsIapEtid)},
      {KnownETs::FeaturePrizeWheel, PrizeWheel},
      {KnownETs::FeatureStarterBundle099Prompt,
       WithProduct(&StarterBundlePromptDialog::Display, InterstitialPlanner::StarterBundle099IapEtid)},
      {KnownETs::AdFreeIapBundle, WithProduct(&NoAdsBundlePromptDialog::Display, KnownETs::AdFreeIapBundle)},
      {KnownETs::AdFreeIapBundle02, WithProduct(&NoAdsBundlePromptDialog::Display, KnownETs::AdFreeIapBundle02)},
      {KnownETs::IapSkipItsOffer, Answering(&SkipItsOfferDialog::Display)},
      {KnownETs::VipAdInterstitial,
       [&planner](const InterstitialResult& res) {
         // The result arrives by reference, while the dialog may stay open long after this call
         // returns, so it gets a shared copy of its own.
         return OfferVipAd(planner, std::make_shared<InterstitialResult>(res));
       }},
  };
  s.SoftTrackingPrompt = &ATTSoftPromptDialog::Display;
  // Control passes through the dialog and back: the planner asks for the backdrop, the dialog
  // draws it and then calls the inner function, which runs the planner's own native prompt with
  // the same context. The answer returns through the dialog's task.
  s.BackgroundTrackingPrompt = [&planner](std::string context) {
    return ATTBackgroundPromptDialog::Display(
        std::move(context), [&planner](std::string c) { return planner.DoAdjustNativeAttPrompt(std::move(c)); });
  };
}

}  // namespace

// Null is accepted for ads and sdk; the callbacks that depend on them then keep the values they
// already had, so the planner must be able to do without them.
void GamePlannerServices::Bind(InterstitialPlanner& planner, AdMediationManager* ads,
                               Platform::Ads::IAdMediation* sdk) {
  InterstitialPlannerServices& s = planner.Services();
  s.RealTime = [] { return Engine::Clock::Main().RealtimeSinceStartupPrecise(); };
  s.GameNow = [] { return GameTime::Now(); };
  // Asked for on each call instead of captured here, so a player that is created or replaced after
  // Bind is picked up.
  s.CurrentPlayer = [] { return GameState::Player(); };
  s.FeatureUnlocked = [](std::int32_t etid) { return Feature::IsUnlocked(etid); };
  // Without a player the verdict is a default-constructed result. Otherwise the decision combines
  // the game's date with real time since startup, two different clocks that must not be swapped.
  s.Pacing = [](std::int32_t etid) {
    Player* player = GameState::Player();
    if (player == nullptr) return game::AdPromptResult{};
    return PlayerAdPrompt::ShouldShow(*player, etid, GameTime::Now(), Engine::Clock::Main().RealtimeSinceStartup());
  };
  // Tells whether the template carries ad tuning at all, which is a separate question from the
  // verdict given by Pacing. An unknown id or a missing player counts as no tuning.
  s.HasPacing = [](std::int32_t etid) {
    Player* player = GameState::Player();
    const game::EntityTemplate* et = player != nullptr ? player->GetEntityTemplateById(etid) : nullptr;
    return et != nullptr && et->components().has_ad_tuning();
  };
  // Variant 0 stands for both the default group and the absence of a player or experiment manager,
  // so callers cannot tell these apart.
  s.Experiment = [](const std::string& name) {
    Player* player = GameState::Player();
    return player != nullptr && player->Experiments() != nullptr ? player->Experiments()->GetVariant(name, 0, true) : 0;
  };
  s.ScriptRunning = [] {
    IUXScriptManager* scripts = ServiceLocator::UXScripts();
    return scripts != nullptr && scripts->IsScriptActive();
  };
  if (ads != nullptr) {
    s.InterstitialReady = [ads] { return ads->IsInterstitialReady(); };
    s.HighCpmInterstitialReady = [ads] { return ads->IsHighCPMInterstitialReady(); };
    s.RewardedVideoAvailable = [ads] { return ads->IsRewardedVideoAvailable(); };
    s.HighCpmRewardedSlotReady = [ads] { return ads->IsHighCPMRewardedAdSlotReady(); };
    // An empty result means that this rule has no say, either because it is switched off or
    // because the player has no tuning bucket. That differs from a verdict that carries a refusal,
    // so the planner should test for a value first. The description travels along with the
    // verdict.
    s.RuntimeFrequency = [ads]() -> std::optional<RuntimeAdVerdict> {
      if (!ads->RunTimeFrequencyEnabled()) return std::nullopt;
      const std::optional<AdTuning> bucket = ads->GetPlayerAdTuning();
      if (!bucket) return std::nullopt;
      return RuntimeAdVerdict{ads->ShouldShowRuntimeAd(), bucket->Describe()};
    };
    // Unlike the callback above it has no switch or bucket to check and returns a verdict on each
    // call.
    s.HighCpmRuntimeFrequency = [ads]() -> std::optional<RuntimeAdVerdict> {
      return RuntimeAdVerdict{ads->ShouldShowHighCPMRuntimeAd(),
                              AdMediationManager::GetPlayerHighCPMAdTuning().Describe()};
    };
    // The prompt and both strings are taken by value and moved on, so the spawned ad owns them and
    // does not depend on the caller's copies.
    s.ShowInterstitial = [ads](game::AdPromptResult prompt, std::string id, std::string trigger) {
      return SpawnInterstitial::Spawn(*ads, std::move(prompt), std::move(id), std::move(trigger));
    };
  }
  if (sdk != nullptr) s.SetAdvertiserTracking = [sdk](bool enabled) { sdk->SetAdvertiserTrackingEnabled(enabled); };
  // Needs the concrete analytics class; with another implementation, or none, the event is
  // dropped.
  s.LogInterstitial = [](const std::string& context) {
    if (auto* analytics = dynamic_cast<AnalyticsManager*>(ServiceLocator::Analytics()))
      analytics->LogInterstitial(context);
  };
  s.LeagueRegistered = [] {
    GameLeagueManager* leagues = Leagues();
    return leagues != nullptr && leagues->IsEnabled() && leagues->IsRegistered();
  };
  s.LeagueRewardDue = [] {
    GameLeagueManager* leagues = Leagues();
    return leagues != nullptr && leagues->GetFirstUnclaimedReward() != nullptr;
  };
  // The reminder needs at least three members: a board of 2 fails the test and one of 3 passes.
  // LeagueReminder repeats the null checks and can still answer false if no selection is found.
  s.LeagueReminderBoardReady = [] {
    GameLeagueManager* leagues = Leagues();
    if (leagues == nullptr || leagues->CurrentTier() == nullptr) return false;
    const auto& board = leagues->Service().LeagueLeaderboard();
    return board != nullptr && board->Members.size() > 2;
  };
  s.CurrentXPromo = []() -> std::shared_ptr<const XPromo> {
    XPromoManager* promotions = ServiceLocator::XPromo();
    return promotions != nullptr ? promotions->GetXPromo() : nullptr;
  };
  // False also covers a store that does not exist yet, so product prompts can wait on this one
  // answer.
  s.StoreLoaded = [] {
    IIAPManager* store = ServiceLocator::IapManager();
    return store != nullptr && store->HasCompletedLoading();
  };
  s.SkipItsOfferCanShow = [] { return SkipItsOfferDialog::CanShow(); };
  s.PushTokenMissing = PushTokenMissing;
  s.FirstActiveOffer = FirstActiveOffer;
  s.DuelJourneyDue = DuelJourneyDue;
  s.SocialSignInPossible = SocialSignInPossible;
  s.Count = [](StatsAction action, const StatsProperties& properties) {
    if (IStats* stats = ServiceLocator::Stats()) stats->Count(action, properties);
  };
  // This and the two callbacks below start a player command without waiting for it. The planner
  // goes on before the command has finished, and WrapErrors takes the task because nothing else
  // holds it.
  s.RecordViewed = [](const std::string& placementId, std::int32_t etid) {
    Common::TaskExtensions::WrapErrors(game::Enqueue(RecordForcedInterstitialViewedCommand::Create(placementId, etid)));
  };
  s.RecordResult = [](std::int32_t etid, bool result) {
    Common::TaskExtensions::WrapErrors(game::Enqueue(RecordForcedInterstitialResultCommand::Create(etid, result)));
  };
  s.SetFlag = [](const std::string& name, std::int32_t value) {
    Common::TaskExtensions::WrapErrors(game::Enqueue(SetFlagCommand::Create(name, value)));
  };
  s.NewViewId = [] { return Common::Guid::NewGuid(); };
  s.LogCompletedInterstitial = [] {
    if (IAdjustManager* adjust = ServiceLocator::Adjust()) adjust->LogEvent(InterstitialCompletedToken);
  };
  s.GrantInterruptReward = [] { return ResourceWidget::GrantRewardWithDoober(KnownETs::Coins, 1, "itt_reward"); };
  // Requires the concrete AdjustManager, because DoATTPrompt is called on that type. If the
  // installed service is missing or of another type, the answer is false and no request is made.
  s.RequestTracking = []() -> Engine::Task<bool> {
    auto* adjust = dynamic_cast<AdjustManager*>(ServiceLocator::Adjust());
    if (adjust == nullptr) co_return false;
    co_return co_await adjust->DoATTPrompt();
  };
  BindPresentations(planner, s);
}

}  // namespace Vevidu::Game
