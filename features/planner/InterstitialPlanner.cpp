/*
 * Picks the next prompt to put before the player, or null when there is none. Entry methods for
 * places such as the home scene, a match or the end of a level each hand an ordered step list to
 * Walk, and the first candidate with a result wins, so list order is priority. Candidates read the
 * game through the callbacks in services_, combine feature unlocks, player state and pacing, and
 * pack a yes into an InterstitialResult. Nothing is presented here, and these methods read
 * lastPromptTime_ without setting it, so asking for a prompt does not start the cooldown.
 */
#include "features/planner/InterstitialPlanner.h"

#include <utility>

#include "common/time/TimeSpan.h"
#include "player/Player.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {

// The services may still be empty at this point: callbacks are looked up on each use, not cached,
// so a planner can be built first and bound afterwards through its services.
InterstitialPlanner::InterstitialPlanner(InterstitialPlannerServices services)
    : services_(std::move(services)), log_(Engine::Logger::Get("Vevidu.Game.InterstitialPlanner")) {}

// --- Context entries ---

std::shared_ptr<InterstitialResult> InterstitialPlanner::Walk(const std::vector<Step>& steps,
                                                              const std::string& context) {
  // A running script silences the whole walk, including the reward steps placed ahead of the
  // cooldown marker.
  if (Ask(services_.ScriptRunning)) return nullptr;
  for (const Step& step : steps) {
    // A step without a candidate is the cooldown marker. Steps before it run even during the
    // cooldown; if the cooldown is still on, the walk ends here and later steps are not asked.
    // Moving the marker therefore changes which prompts are exempt.
    if (step.candidate == nullptr) {
      if (OnGlobalCooldown()) return nullptr;
      continue;
    }
    // A step's own context replaces the walk's, and null means inherit. In GetMatchPrompt the
    // rate-app step gets the caller's context, while the bundle step after it gets
    // InterstitialContext_TurnSubmitted.
    if (auto result = (this->*step.candidate)(step.context != nullptr ? std::string(step.context) : context)) {
      return result;
    }
  }
  return nullptr;
}

// Subscriber and league rewards sit ahead of the cooldown marker, so a due reward can appear right
// after another prompt. The offers and reminders below it wait for the cooldown. A few steps carry
// a context other than the lobby's, and that context is what ends up in their result.
std::shared_ptr<InterstitialResult> InterstitialPlanner::GetAutoHomeScenePrompt() {
  const char* lobby = InterstitialContext_LobbyAuto;
  return Walk({{&InterstitialPlanner::GetSubscriberRewardInterstitial, lobby},
               {&InterstitialPlanner::GetLeagueRewardsPrompt, lobby},
               {nullptr, nullptr},
               {&InterstitialPlanner::GetRVWheelPrompt, InterstitialContext_LevelAuto},
               {&InterstitialPlanner::GetXPromo, InterstitialContext_LevelAuto},
               {&InterstitialPlanner::GetPushNotificationInterstitial, lobby},
               {&InterstitialPlanner::GetLeagueRewardsTutorialPrompt, lobby},
               {&InterstitialPlanner::GetLeagueReminderPrompt, lobby},
               {&InterstitialPlanner::GetNoAdsBundlePrompt, lobby},
               {&InterstitialPlanner::GetLTOBundleInterstitial, lobby},
               {&InterstitialPlanner::GetSkipItsOffer, lobby},
               {&InterstitialPlanner::GetSubscriptionPrompt, lobby},
               {&InterstitialPlanner::GetStartBundlePrompt, lobby},
               {&InterstitialPlanner::GetStarterBundleInterstitial, InterstitialContext_LobbyToLevel},
               {&InterstitialPlanner::GetLowGemsPrompt, lobby},
               {&InterstitialPlanner::GetDJReminder, lobby}},
              lobby);
}

// The marker comes first, so the cooldown holds back the entire list. Rate-app is asked before the
// ad, which means a rate-app prompt that is due takes the ad's place for this call.
std::shared_ptr<InterstitialResult> InterstitialPlanner::GetMatchPrompt(const std::string& context) {
  const char* lobby = InterstitialContext_LobbyAuto;
  return Walk({{nullptr, nullptr},
               {&InterstitialPlanner::GetRateApp, nullptr},
               {&InterstitialPlanner::GetAdPrompt, nullptr},
               {&InterstitialPlanner::GetRVWheelPrompt, nullptr},
               {&InterstitialPlanner::GetLTOBundleInterstitial, InterstitialContext_TurnSubmitted},
               {&InterstitialPlanner::GetSkipItsOffer, lobby},
               {&InterstitialPlanner::GetSubscriptionPrompt, InterstitialContext_TurnSubmitted},
               {&InterstitialPlanner::GetStartBundlePrompt, lobby},
               {&InterstitialPlanner::GetLowGemsPrompt, lobby}},
              context);
}

// Offers nothing but an ad, and that only once the cooldown has passed.
std::shared_ptr<InterstitialResult> InterstitialPlanner::GetMatchMiddlePrompt(const std::string& context) {
  return Walk({{nullptr, nullptr}, {&InterstitialPlanner::GetAdPrompt, nullptr}}, context);
}

// Subscriber rewards are again exempt from the cooldown. The subscription prompt outranks the
// starter bundle, which is reached when the former yields nothing.
std::shared_ptr<InterstitialResult> InterstitialPlanner::GetHomeSceneToLevelPrompt() {
  const char* toLevel = InterstitialContext_LobbyToLevel;
  return Walk({{&InterstitialPlanner::GetSubscriberRewardInterstitial, toLevel},
               {nullptr, nullptr},
               {&InterstitialPlanner::GetSubscriptionPrompt, toLevel},
               {&InterstitialPlanner::GetStarterBundleInterstitial, toLevel}},
              toLevel);
}

// There is no cooldown marker here, so subscriber rewards can follow a closed buy page
// immediately, unless a script is running.
std::shared_ptr<InterstitialResult> InterstitialPlanner::GetBuyPageClosedPrompt() {
  return Walk({{&InterstitialPlanner::GetSubscriberRewardInterstitial, InterstitialContext_BuyPageClosed}},
              InterstitialContext_BuyPageClosed);
}

std::shared_ptr<InterstitialResult> InterstitialPlanner::GetLevelAutoPrompt() {
  return Walk({{nullptr, nullptr},
               {&InterstitialPlanner::GetSubscriptionPrompt, nullptr},
               {&InterstitialPlanner::GetPushNotificationInterstitial, nullptr},
               {&InterstitialPlanner::GetFacebookConnectInterstitial, nullptr},
               {&InterstitialPlanner::GetRateApp, nullptr},
               {&InterstitialPlanner::GetStarterBundleInterstitial, nullptr}},
              InterstitialContext_LevelAuto);
}

std::shared_ptr<InterstitialResult> InterstitialPlanner::GetLevelOverPrompt() {
  return Walk({{nullptr, nullptr}, {&InterstitialPlanner::GetAdPrompt, nullptr}}, InterstitialContext_LevelOver);
}

// With the marker as its sole step this walk has no candidate to ask, so the answer is null
// whether or not the cooldown is on.
std::shared_ptr<InterstitialResult> InterstitialPlanner::GetLevelClickPrompt() {
  return Walk({{nullptr, nullptr}}, InterstitialContext_LevelPlay);
}

std::shared_ptr<InterstitialResult> InterstitialPlanner::GetEarlyATTPrompt(const std::string& /*context*/) {
  return nullptr;
}

std::shared_ptr<InterstitialResult> InterstitialPlanner::GetAttPrompt(const std::string& /*context*/) {
  return nullptr;
}

std::shared_ptr<InterstitialResult> InterstitialPlanner::GetEventRewards(const std::string& /*context*/) {
  return nullptr;
}

std::shared_ptr<InterstitialResult> InterstitialPlanner::TestForceInterstitial(const std::string& /*context*/) {
  return nullptr;
}

// Unlike the candidates, this returns a result even when the answer is no: callers must read
// AdPrompt.ShouldShow rather than test for null. It checks neither the cooldown nor the unlock of
// the given etid; the verdict rests on ad eligibility alone.
std::shared_ptr<InterstitialResult> InterstitialPlanner::GetCustomIntersitialResult(std::int32_t etid,
                                                                                    const std::string& context) {
  game::AdPromptResult verdict = Plain(context);
  verdict.ShouldShow = IsEligibleForItt();
  return Wrap(verdict, context, etid);
}

// --- Common rules ---

bool InterstitialPlanner::Feature(std::int32_t etid) const {
  // Without a bound FeatureUnlocked every feature counts as locked, which closes the candidates
  // that depend on one.
  return services_.FeatureUnlocked && services_.FeatureUnlocked(etid);
}

// Folds "no pacing bound" and "pacing says not now" into nullopt, so a caller that gets a value
// can go ahead without reading ShouldShow again. Candidates that use Plain instead skip pacing and
// can still answer when Pacing is unbound.
std::optional<game::AdPromptResult> InterstitialPlanner::PacedBy(std::int32_t etid) const {
  if (!services_.Pacing) return std::nullopt;
  game::AdPromptResult verdict = services_.Pacing(etid);
  if (!verdict.ShouldShow) return std::nullopt;
  return verdict;
}

// A ready-made yes for prompts that have no pacing of their own; the reason is the text carried in
// the verdict.
game::AdPromptResult InterstitialPlanner::Plain(const std::string& reason) {
  game::AdPromptResult verdict;
  verdict.ShouldShow = true;
  verdict.Reason = reason;
  return verdict;
}

std::shared_ptr<InterstitialResult> InterstitialPlanner::Wrap(game::AdPromptResult prompt, const std::string& context,
                                                              std::int32_t etid) {
  auto result = std::make_shared<InterstitialResult>();
  result->AdPrompt = std::move(prompt);
  result->Context = context;
  result->EntityTemplateId = etid;
  return result;
}

// When the interrupt feature is unlocked, the ad becomes the NestedResult of an outer result with
// the interrupt's template id. Code looking for the ad must then check one level down; with the
// feature locked the ad itself is the top-level result.
std::shared_ptr<InterstitialResult> InterstitialPlanner::WrapItt(game::AdPromptResult prompt,
                                                                 const std::string& context, std::int32_t etid) const {
  auto ad = Wrap(std::move(prompt), context, etid);
  if (!Feature(KnownETs::FeatureIttInterrupt)) return ad;
  auto interrupt = Wrap(Plain("ITT Interrupt"), context, KnownETs::FeatureIttInterrupt);
  interrupt->NestedResult = std::move(ad);
  return interrupt;
}

Common::DateTime InterstitialPlanner::Now() const {
  return services_.GameNow ? services_.GameNow() : Common::DateTime();
}

// Runs on the real-time clock in seconds, not on game time. The bound is exclusive: with a 30
// second cooldown and a last prompt at 100, a call at 129 is held back and one at 130 goes
// through.
bool InterstitialPlanner::OnGlobalCooldown() const {
  const double now = services_.RealTime ? services_.RealTime() : 0;
  return now - lastPromptTime_ < globalCoolDownSeconds_;
}

// The end date is compared strictly, so a player whose date equals the current game time is no
// longer ad free. A missing player or a missing date counts as not ad free.
bool InterstitialPlanner::IsAdFree() const {
  const Player* player = services_.CurrentPlayer ? services_.CurrentPlayer() : nullptr;
  if (player == nullptr || !player->Record().has_ad_free_date()) return false;
  return game::ToDateTime(player->Record().ad_free_date()) > Now();
}

bool InterstitialPlanner::IsGratis() const {
  const Player* player = services_.CurrentPlayer ? services_.CurrentPlayer() : nullptr;
  return player != nullptr && player->Record().gratis_account();
}

// A missing player, or one without the flag, counts as not asked yet.
bool InterstitialPlanner::ShouldShowRateApp() const {
  if (!services_.DoAppReview) return false;
  const Player* player = services_.CurrentPlayer ? services_.CurrentPlayer() : nullptr;
  if (player == nullptr) return true;
  const auto& flags = player->Record().flags();
  const auto found = flags.find("has_done_rate_app_prompt");
  return found == flags.end() || found->second <= services_.RateAppVersion;
}

// A missing player does not fail these checks, since ad-free and disabled-ads state are read from
// the player. IsEligibleForItt adds its own demand for a player. The context has no influence on
// the outcome.
bool InterstitialPlanner::DidPassAdPromptSharedChecks(const std::string& /*context*/) const {
  const Player* player = services_.CurrentPlayer ? services_.CurrentPlayer() : nullptr;
  return Feature(KnownETs::InterstitialAdEtid) && !IsAdFree() && services_.AdsEnabledForBuild &&
         (player == nullptr || !player->AreAdsDisabled());
}

bool InterstitialPlanner::IsEligibleForItt() const {
  const Player* player = services_.CurrentPlayer ? services_.CurrentPlayer() : nullptr;
  return player != nullptr && DidPassAdPromptSharedChecks("") && Ask(services_.InterstitialReady);
}

// Shared gate of the starter-bundle and low-gems prompts. Both read the same counter and timer, so
// prompts counted for one use up the allowance of the other. The gate reads this state without
// advancing it.
bool InterstitialPlanner::LowBalanceRule(std::int32_t featureEtid) const {
  if (!Feature(featureEtid)) return false;
  Player* player = services_.CurrentPlayer ? services_.CurrentPlayer() : nullptr;
  if (player == nullptr) return false;
  const Common::DateTime now = Now();
  // A balance exactly at the limit still counts as low: were LowBalanceCoins 50, a player with 50
  // coins would pass and one with 51 would not.
  if (player->GetResourceValue(KnownETs::Coins, now, true) > LowBalanceCoins) return false;
  // The first prompts need no wait. Once the counter reaches LowBalancePromptsBeforeTimer, the
  // timer must exist and be at least LowBalanceTimerHours old; a player at the limit with no timer
  // gets no prompt.
  if (player->GetCounterValue(LowBalanceCounter) < LowBalancePromptsBeforeTimer) return true;
  Common::DateTime timer;
  if (!player->TryGetTimerDateTime(LowBalanceTimer, timer)) return false;
  return now - timer >= Common::TimeSpan::FromHours(LowBalanceTimerHours);
}

// --- Candidates ---

std::shared_ptr<InterstitialResult> InterstitialPlanner::GetSubscriberRewardInterstitial(const std::string& context) {
  Player* player = services_.CurrentPlayer ? services_.CurrentPlayer() : nullptr;
  // Goes by the grants due at the current game time, with no feature unlock or pacing involved.
  if (player == nullptr || !player->CheckForSubscriberGrants(Now())) return nullptr;
  return Wrap(Plain("Subscriber rewards"), context, KnownETs::SubscriberGrantList);
}

std::shared_ptr<InterstitialResult> InterstitialPlanner::GetLeagueRewardsPrompt(const std::string& context) {
  // The unlock is tested first, then registration, then a due reward, so the later questions are
  // not asked while leagues are locked.
  if (!Feature(KnownETs::FeatureLeagues) || !Ask(services_.LeagueRegistered) || !Ask(services_.LeagueRewardDue))
    return nullptr;
  return Wrap(Plain("League rewards"), context, KnownETs::FeatureLeagues);
}

std::shared_ptr<InterstitialResult> InterstitialPlanner::GetRVWheelPrompt(const std::string& context) {
  if (!Feature(KnownETs::FeaturePrizeWheel)) return nullptr;
  const bool defaultRv = services_.Experiment && services_.Experiment("default_rv_roulette") > 0;
  // A ready high-CPM slot is enough by itself. An ordinary rewarded video counts only when the
  // "default_rv_roulette" experiment is above 0: with the value 0 and just an ordinary video
  // available, the wheel stays hidden.
  if (!Ask(services_.HighCpmRewardedSlotReady) && !(Ask(services_.RewardedVideoAvailable) && defaultRv)) return nullptr;
  auto verdict = PacedBy(KnownETs::FeaturePrizeWheel);
  return verdict ? Wrap(*verdict, context, KnownETs::FeaturePrizeWheel) : nullptr;
}

std::shared_ptr<InterstitialResult> InterstitialPlanner::GetXPromo(const std::string& context) {
  std::shared_ptr<const XPromo> promotion = services_.CurrentXPromo ? services_.CurrentXPromo() : nullptr;
  if (promotion == nullptr) return nullptr;
  auto result = Wrap(Plain("Xpromo"), context, KnownETs::FeatureXPromo);
  // The promotion travels with the result through shared ownership, so it stays alive as long as
  // the result does.
  result->XPromo = std::move(promotion);
  return result;
}

std::shared_ptr<InterstitialResult> InterstitialPlanner::GetPushNotificationInterstitial(const std::string& context) {
  const Player* player = services_.CurrentPlayer ? services_.CurrentPlayer() : nullptr;
  // A "soft_prompt_pn" flag above 0 rules the prompt out for good as long as it stays set; an
  // absent flag reads as 0 and lets it through.
  if (!Ask(services_.PushTokenMissing) || player == nullptr || player->GetFlag("soft_prompt_pn", 0) > 0 ||
      !Feature(KnownETs::FeaturePushNotifications))
    return nullptr;
  auto verdict = PacedBy(KnownETs::FeaturePushNotifications);
  return verdict ? Wrap(*verdict, context, KnownETs::FeaturePushNotifications) : nullptr;
}

std::shared_ptr<InterstitialResult> InterstitialPlanner::GetLeagueRewardsTutorialPrompt(const std::string& context) {
  const Player* player = services_.CurrentPlayer ? services_.CurrentPlayer() : nullptr;
  // An absent flag reads as -1, and values below 1 still allow the tutorial, so a stored 0 does
  // not suppress it.
  if (!Feature(KnownETs::FeatureLeagues) || !Feature(KnownETs::FeatureLeaguesTutorialPrompt) ||
      !Ask(services_.LeagueRegistered) || player == nullptr || player->GetFlag("LeaguesTutorialAutoPrompt", -1) >= 1)
    return nullptr;
  return Wrap(Plain("League Tutorial Prompt"), context, KnownETs::FeatureLeaguesTutorialPrompt);
}

std::shared_ptr<InterstitialResult> InterstitialPlanner::GetLeagueReminderPrompt(const std::string& context) {
  if (!Feature(KnownETs::FeatureLeaguesReminder) || !Ask(services_.LeagueReminderBoardReady)) return nullptr;
  auto verdict = PacedBy(KnownETs::FeatureLeaguesReminder);
  return verdict ? Wrap(*verdict, context, KnownETs::FeatureLeaguesReminder) : nullptr;
}

std::shared_ptr<InterstitialResult> InterstitialPlanner::GetNoAdsBundlePrompt(const std::string& context) {
  if (!Ask(services_.StoreLoaded) || IsGratis() || IsAdFree()) return nullptr;
  std::int32_t etid = 0;
  // The first unlocked bundle is the one used. If its pacing refuses, the second is not tried,
  // unlike the loop in GetStarterBundleInterstitial.
  if (Feature(KnownETs::AdFreeIapBundle)) {
    etid = KnownETs::AdFreeIapBundle;
  } else if (Feature(KnownETs::AdFreeIapBundle02)) {
    etid = KnownETs::AdFreeIapBundle02;
  } else {
    return nullptr;
  }
  auto verdict = PacedBy(etid);
  return verdict ? Wrap(*verdict, context, etid) : nullptr;
}

std::shared_ptr<InterstitialResult> InterstitialPlanner::GetLTOBundleInterstitial(const std::string& context) {
  if (!Ask(services_.StoreLoaded) || !services_.FirstActiveOffer) return nullptr;
  const std::optional<std::int32_t> offer = services_.FirstActiveOffer();
  if (!offer) return nullptr;
  // An offer with pacing of its own is paced by it, and others share the pacing of FeatureLTO.
  // Either way the result's template id is FeatureLTO, and the concrete offer is found in LTOId.
  const bool ownPacing = services_.HasPacing && services_.HasPacing(*offer);
  auto verdict = PacedBy(ownPacing ? *offer : KnownETs::FeatureLTO);
  if (!verdict) return nullptr;
  verdict->LTOId = *offer;
  return Wrap(*verdict, context, KnownETs::FeatureLTO);
}

std::shared_ptr<InterstitialResult> InterstitialPlanner::GetSkipItsOffer(const std::string& context) {
  if (!Ask(services_.SkipItsOfferCanShow)) return nullptr;
  return Wrap(Plain("Skip Its Offer"), context, KnownETs::IapSkipItsOffer);
}

std::shared_ptr<InterstitialResult> InterstitialPlanner::GetSubscriptionPrompt(const std::string& context) {
  const Player* player = services_.CurrentPlayer ? services_.CurrentPlayer() : nullptr;
  if (player == nullptr || IsGratis() || player->IsSubscriptionActive()) return nullptr;
  // Players with a lapsed subscription are tried for the renewal prompt first. If that feature is
  // locked or its pacing refuses, they fall through to the general subscription prompt below.
  if (player->Record().subscriptions().inactive_subscriptions_size() > 0 &&
      Feature(KnownETs::FeatureSubscriptionsRenewalInterstitial)) {
    if (auto verdict = PacedBy(KnownETs::FeatureSubscriptionsRenewalInterstitial))
      return Wrap(*verdict, context, KnownETs::FeatureSubscriptionsRenewalInterstitial);
  }
  if (!Feature(KnownETs::FeatureSubscriptionsInterstitial)) return nullptr;
  auto verdict = PacedBy(KnownETs::FeatureSubscriptionsInterstitial);
  return verdict ? Wrap(*verdict, context, KnownETs::FeatureSubscriptionsInterstitial) : nullptr;
}

// Low-balance route to the starter bundle. It uses the same template id, and so the same pacing
// key, as the first entry tried by GetStarterBundleInterstitial, which does not look at the
// balance.
std::shared_ptr<InterstitialResult> InterstitialPlanner::GetStartBundlePrompt(const std::string& context) {
  if (!LowBalanceRule(KnownETs::FeatureStarterBundlePrompt)) return nullptr;
  auto verdict = PacedBy(KnownETs::FeatureStarterBundlePrompt);
  return verdict ? Wrap(*verdict, context, KnownETs::FeatureStarterBundlePrompt) : nullptr;
}

std::shared_ptr<InterstitialResult> InterstitialPlanner::GetStarterBundleInterstitial(const std::string& context) {
  if (!Ask(services_.StoreLoaded)) return nullptr;
  // Order is preference: the second bundle gets its turn when the first is locked or refused by
  // its pacing.
  for (const std::int32_t etid : {KnownETs::FeatureStarterBundlePrompt, KnownETs::FeatureStarterBundle099Prompt}) {
    if (!Feature(etid)) continue;
    if (auto verdict = PacedBy(etid)) return Wrap(*verdict, context, etid);
  }
  return nullptr;
}

std::shared_ptr<InterstitialResult> InterstitialPlanner::GetLowGemsPrompt(const std::string& context) {
  if (!LowBalanceRule(KnownETs::FeatureLowGemsOfferPrompt)) return nullptr;
  auto verdict = PacedBy(KnownETs::FeatureLowGemsOfferPrompt);
  return verdict ? Wrap(*verdict, context, KnownETs::FeatureLowGemsOfferPrompt) : nullptr;
}

std::shared_ptr<InterstitialResult> InterstitialPlanner::GetDJReminder(const std::string& context) {
  if (!Feature(KnownETs::FeatureDJReminderDialog) || !Ask(services_.DuelJourneyDue)) return nullptr;
  auto verdict = PacedBy(KnownETs::FeatureDJReminderDialog);
  return verdict ? Wrap(*verdict, context, KnownETs::FeatureDJReminderDialog) : nullptr;
}

std::shared_ptr<InterstitialResult> InterstitialPlanner::GetRateApp(const std::string& context) {
  if (!Feature(KnownETs::FeatureRateApp) || !ShouldShowRateApp()) return nullptr;
  auto verdict = PacedBy(KnownETs::FeatureRateApp);
  if (!verdict) return nullptr;
  auto result = Wrap(*verdict, context, KnownETs::FeatureRateApp);
  // Switched off for this prompt alone among the candidates here; the others keep the result's
  // default.
  result->DoBlur = false;
  return result;
}

std::shared_ptr<InterstitialResult> InterstitialPlanner::GetAdPrompt(const std::string& context) {
  if (!DidPassAdPromptSharedChecks(context) || !Ask(services_.InterstitialReady)) return nullptr;
  const std::optional<RuntimeAdVerdict> runtime =
      services_.RuntimeFrequency ? services_.RuntimeFrequency() : std::nullopt;
  // A runtime verdict, when there is one, overrides pacing in both directions: its no ends the
  // matter and its yes skips PacedBy. Pacing decides only when no runtime verdict is given.
  if (runtime) {
    if (!runtime->ShouldShow) return nullptr;
    return WrapItt(Plain(runtime->Reason), context, KnownETs::InterstitialAdEtid);
  }
  auto verdict = PacedBy(KnownETs::InterstitialAdEtid);
  return verdict ? WrapItt(*verdict, context, KnownETs::InterstitialAdEtid) : nullptr;
}

// Stricter than GetAdPrompt: without a runtime verdict there is no ad, as there is no fallback to
// pacing. The result is also never wrapped in the interrupt.
std::shared_ptr<InterstitialResult> InterstitialPlanner::GetHighCpmAdPrompt(const std::string& context) {
  if (!DidPassAdPromptSharedChecks(context) || !Ask(services_.HighCpmInterstitialReady) ||
      !services_.HighCpmRuntimeFrequency)
    return nullptr;
  const std::optional<RuntimeAdVerdict> runtime = services_.HighCpmRuntimeFrequency();
  if (!runtime || !runtime->ShouldShow) return nullptr;
  return Wrap(Plain(runtime->Reason), context, KnownETs::HighCpmInterstitialAdEtid);
}

std::shared_ptr<InterstitialResult> InterstitialPlanner::GetFacebookConnectInterstitial(const std::string& context) {
  if (!Ask(services_.SocialSignInPossible) || !Feature(KnownETs::FeatureFacebookConnect)) return nullptr;
  auto verdict = PacedBy(KnownETs::FeatureFacebookConnect);
  return verdict ? Wrap(*verdict, context, KnownETs::FeatureFacebookConnect) : nullptr;
}

}  // namespace Vevidu::Game
