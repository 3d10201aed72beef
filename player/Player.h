#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Json.h"
#include "common/time/DateTime.h"
#include "content/IPlayer.h"
#include "content/grants/GrantContext.h"
#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "game/commands/commands_words.pb.h"
#include "game/minigames/player_words.pb.h"
#include "game/player/content_resources.pb.h"
#include "game/player/player.pb.h"
#include "game/player/tuning_global.pb.h"
#include "game/templates/content.pb.h"
#include "player/PendingSubscriberGrant.h"
#include "player/ports/ISubscriptionStatus.h"
#include "player/ports/IWordProgress.h"
#include "schema/game/events/ModelEventRegistry.h"
#include "schema/game/player/ExpiringResource.h"
#include "schema/game/player/IEngagementModifier.h"
#include "schema/game/shop/ISubscriptionOwner.h"
#include "schema/game/shop/SubscriptionLinks.h"
#include "schema/game/templates/EntityLinks.h"

namespace Vevidu::Game {

class EntityTemplateManager;
class IDailyBonusManager;
class IExperimentManager;
class ISubscriptionStatus;
class IWordProgress;
class LootTableManager;
class RandomManager;
struct Environment;

// The player model: the saved record (`Record`, the message the save holds)
// together with what exists only while the game runs: the model-event queue
// and subscriptions, the content it answers template lookups from, the time
// of the batch being executed and the caches of its companions. None of the
// run-time part is saved, compared or copied: a clone is a fresh model around
// an equal record. The command pipeline owns the current model and changes its
// record through commands; the few changes made outside commands are named
// where they are made. The member bodies are split by facet over the Player*.cpp
// files; each section below names the file that holds its bodies.
class Player : public ModelEventRegistry,
               public IPlayer,
               public ISubscriptionOwner,
               public ISubscriptionStatus,
               public IWordProgress,
               public game::IEngagementModifier {
 public:
  static constexpr std::int64_t FirstEntityId = 1000;
  static constexpr const char* Flag_RateApp = "has_done_rate_app_prompt";
  static constexpr const char* Flag_WatchedRV = "watched_rv";
  static constexpr const char* COUNTER_PURCHASED_PREFIX = "purchased_";
  static constexpr const char* Counter_MatchesStarted = "matches_started";
  static constexpr const char* DefaultMatchMakingScore = "DefaultMatchmaking";
  static constexpr std::int32_t DefaultMatchmakingScoreValue = 1200;
  // Exclusive bound of a new player's random seed.
  static constexpr std::uint32_t RandomSeedBound = 2147483646;

  // The record and its life cycle, batch time, environment, template lookups,
  // tuning, random streams, loot, counters, flags and timers (bodies in Player.cpp).

  Player();
  explicit Player(game::Player record);
  ~Player() override;

  // A new model around a copy of the record: no handlers, no queued events, no
  // caches, no content or environment, a zero command time.
  std::unique_ptr<Player> Clone() const;

  game::Player& Record() override { return record_; }
  const game::Player& Record() const { return record_; }

  // A brand-new player: the id, the install date, the first entity id, an
  // empty history and subscription state and a random seed in 1 to
  // RandomSeedBound - 1 (never 0, which the seeded streams refuse). No
  // resources, counters, flags or timers.
  static std::unique_ptr<Player> Create(Common::DateTime currentTime, std::int64_t userId);

  // Binds a new or freshly loaded record to the content before any command runs
  // on it: empties the per-case subscriptions and the event queue, keeps the
  // template manager and gives the record a subscription state when it has
  // none. Entity instances find their templates through the player by id when
  // they need them. May run again; the cached companions stay. `currentTime`
  // is not read.
  void Init(EntityTemplateManager* etm, Common::DateTime currentTime);

  // Counts one more run and stamps `last_seen_date` with the device's UTC time.
  // Runs outside any command and does not save.
  void BeginSession();

  // The batch's game time, set by the pipeline before each batch's commands run.
  Common::DateTime CommandTime() const override { return commandTime_; }
  void SetCommandTime(Common::DateTime time) { commandTime_ = time; }

  // The build environment, set by the start-up step that identifies the player.
  const Environment* CurrentEnvironment() const { return currentEnvironment_; }
  void SetCurrentEnvironment(const Environment* environment) { currentEnvironment_ = environment; }

  // The content this player answers template lookups from; null before Init.
  EntityTemplateManager* Templates() const { return templates_; }
  void SetTemplates(EntityTemplateManager* templates);

  // Template lookups through the bound manager; before Init, none of them finds anything.
  const game::EntityTemplate* GetEntityTemplateById(std::int32_t etid) override;
  const game::EntityTemplate* GetEntityTemplateByNameThisIsExpensive(const std::string& etname) override;
  bool EntityTemplateExists(const std::string& etname) override;
  std::vector<const game::EntityTemplate*> GetEntityTemplatesByTag(game::EntityTag tag, bool includeAbstract) override;
  // A new instance of the template for this player, numbered from its
  // `last_entity_id`, which it advances; returned, not filed. A template the
  // content does not hold is an argument error, and nothing changes.
  std::optional<game::EntityInstance> CreateEntityInstance(std::int32_t etid) override;

  // A new map each call: "DefaultMatchmaking" = 1200.
  static std::map<std::string, std::int32_t> GetDefaultMatchmakingScores();

  // The global tuning of the content, looked up once and kept for the life of
  // the model. Content without it is a fault of the content: an error is logged
  // and std::runtime_error thrown, and the next read looks again.
  const game::GlobalTuningComponent& Tuning();
  // The player's named seeded random streams, seeded from the record on first use.
  RandomManager& Random() override;
  // The loot-table roller of this player.
  LootTableManager& Loot();

  // Counters: an absent counter reads 0. Sums wrap around as 32-bit numbers do.
  std::int32_t GetCounterValue(const std::string& counterName) const;
  std::int32_t IncrementCounter(const std::string& counterName, std::int32_t amount);
  std::int32_t DecrementCounter(const std::string& counterName, std::int32_t amount);
  void SetCounter(const std::string& counterName, std::int32_t amount);

  // Flags: an absent flag reads as the default the reader names.
  std::int32_t GetFlag(const std::string& name, std::int32_t defaultValue) const;
  // Present: whether the value is above `checkVal`; absent: `defaultValue`.
  bool CheckFlag(const std::string& name, bool defaultValue, std::int32_t checkVal) const;
  bool HasCompletedTutorial() const;
  bool IsUXScriptComplete(const game::EntityTemplate& et) const;
  bool IsUXScriptComplete(std::int32_t entityTemplateId) const;
  void MarkUXScriptComplete(const game::EntityTemplate& et);

  // Timers hold Unix seconds; an absent timer reads 0.
  std::int64_t GetTimer(const std::string& timerName) const;
  // Present: the UTC moment of the timer and true; absent: the zero date-time and false.
  bool TryGetTimerDateTime(const std::string& timerName, Common::DateTime& timer) const;
  // Whole Unix seconds of the game clock now minus the timer (0 when absent).
  std::int64_t GetTimeSinceTimer(const std::string& timerName) const;

  // The name of the flag that marks a UX script as done: "UXScript_" and its id.
  static std::string UXScriptFlagName(std::int32_t entityTemplateId);

  // Resources and the wallet (bodies in PlayerResources.cpp).

  // The amount of a resource is its plain wallet value (the initial value
  // while it was never set) plus, when asked, its expiring units still live
  // at the time. A missing template reads 0; one without a resource component
  // reads 0 with an error log. Every change goes through GrantResource, whose
  // charges take the soonest-expiring units first and whose plain values stay
  // within the resource's bounds; changes are made inside commands.
  std::int32_t GetResourceValue(std::int32_t etid, Common::DateTime currTime, bool includeExpiring);
  std::int32_t GetResourceValue(const game::EntityTemplate* et, Common::DateTime currTime, bool includeExpiring);
  // The premium currency with its expiring units.
  std::int32_t GetCash(Common::DateTime currTime);
  std::int32_t GetCoins();
  std::int32_t GetCoins(Common::DateTime currTime);
  // Live expiring units and the earliest and latest of their moments (both
  // `currTime` when there are none). Expired units are skipped, not removed.
  std::int32_t GetExpiringResourceValue(const game::EntityTemplate* et, Common::DateTime currTime,
                                        Common::DateTime& firstExpiration, Common::DateTime& lastExpiration);
  std::int32_t GetExpiringResourceValue(std::int32_t etid, Common::DateTime currTime, Common::DateTime& firstExpiration,
                                        Common::DateTime& lastExpiration);
  std::int32_t GetExpiringResourceValue(const game::EntityTemplate* et, Common::DateTime currTime);
  std::int32_t GetExpiringResourceValue(std::int32_t etid, Common::DateTime currTime);
  // At the game clock's now.
  std::int32_t GetExpiringResourceValue(std::int32_t etid);
  std::int32_t GetResourceMaxValue(std::int32_t etid);
  std::int32_t GetResourceMaxValue(const game::EntityTemplate* et);
  // `regenerate_resource_max_amount` when 1 or more, else `max_value`.
  std::int32_t GetRegeneratingResourceMaxValue(std::int32_t etid);
  std::int32_t GetRegeneratingResourceMaxValue(const game::EntityTemplate* et);
  // Adds `amount` (negative to charge) and answers the new amount, expiring
  // units included. A charge beyond what is held stops at the lower bound.
  // Lapsed units of every resource are flushed first.
  std::int32_t GrantResource(std::int32_t etid, std::int32_t amount, Common::DateTime currTime,
                             const GrantContext& grantContext);
  std::int32_t GrantResource(const game::EntityTemplate* et, std::int32_t amount, Common::DateTime currTime,
                             const GrantContext& grantContext);
  // `amount` units that lapse `expirationSeconds` after `commandTime`, never
  // clamped and never counted as experience; answers the live units after.
  std::int32_t GrantExpiringResource(std::int32_t etid, std::int32_t amount, Common::DateTime commandTime,
                                     std::int32_t expirationSeconds, const GrantContext& grantContext);
  std::int32_t GrantExpiringResource(const game::EntityTemplate* et, std::int32_t amount, Common::DateTime commandTime,
                                     std::int32_t expirationSeconds, const GrantContext& grantContext);
  // Stores the initial value of every concrete template tagged ResourceWithIv
  // that has no wallet entry yet. Runs outside commands, at start-up.
  void AssertAllResourceInitialValues();

  // Discounts, tile parts, letter coins and streak costs (bodies in PlayerResourceRules.cpp).

  // A discount of `percentage` for `expirationSeconds`, queued behind the
  // resource's discounts that are at least as strong and pushing weaker ones
  // back; lapsed discounts of every resource go first. Counted in analytics
  // when a context is given.
  void GrantResourceDiscount(std::int32_t etid, std::int32_t percentage, Common::DateTime commandTime,
                             std::int32_t expirationSeconds, const GrantContext* grantContext);
  void GrantResourceDiscount(const game::EntityTemplate* et, std::int32_t percentage, Common::DateTime commandTime,
                             std::int32_t expirationSeconds, const GrantContext* grantContext);
  // The highest running percentage at the game time; 0 when none runs.
  std::int32_t GetResourceDiscount(std::int32_t resourceEtid) const;
  // The running discounts, strongest first, equal ones with less time left first.
  std::vector<game::DiscountedResource> GetResourceDiscounts(std::int32_t etid) const;
  // Parts of a tile style; enough parts make a style not yet owned owned at
  // level 1 and raise the collection level by `firstCollectionIncrease`.
  void GrantTilePart(std::int32_t tileEtid, std::int32_t numParts, std::int32_t firstCollectionIncrease,
                     Common::DateTime currTime, const GrantContext& grantContext);
  // A default coin pays 1 premium currency; any other type is an error
  // (std::runtime_error) that fails the calling command.
  void RedeemCoin(const game::CoinLetter& letter, Common::DateTime commandTime);
  // The coins that keep a win streak, and the streak widget's state; 0 and
  // an empty state when no band holds the streak.
  std::int32_t GetKeepWinStreakCoinCost(std::int32_t streak, std::string& state);
  std::int32_t GetKeepDailyStreakCoinCost(std::int32_t streak);

  // Resource conversion (bodies in PlayerResourceConversion.cpp).

  // The price of buying an amount of a resource in another one, by the
  // service locator's conversion manager; none when it cannot be bought.
  std::optional<ResourceConversionOffer> GetResourceOffer(std::int32_t resourceDesired, std::int32_t amountDesired,
                                                          const Common::DateTime& time,
                                                          std::int32_t currencyToUse) override;
  // The price in the premium currency; 0 when there is no offer.
  std::int32_t GetPremiumPrice(std::int32_t resourceDesired, std::int32_t amountDesired, Common::DateTime time);

  // Requirement values, the record values they read and their other sources
  // (bodies in PlayerRequirementsValue.cpp).

  // The value of one requirement for this player at `currentTime`: the
  // combining types through the requirement manager, every other type from its
  // source (the record, the content, the running game). Tests read 1 or 0. A
  // type the player does not measure reads 0 with an error log.
  std::int32_t GetCurrentRequirementsValue(const game::Requirement& requirement,
                                           const Common::DateTime& currentTime) override;

  // --- Single-time rewards: claimed once the counter "st_reward_" + id is above 0 ---
  bool HasClaimedSingleTimeReward(std::int32_t requirementCheckSubjectId) const;
  void MarkSingleRewardClaimed(std::int32_t requirementCheckSubjectId);
  static std::string SingleTimeRewardCounterName(std::int32_t entityTemplateId);

  // --- Levels of the main ladder, at the game clock's now (1 without a level state) ---
  std::int32_t PlayerLevel();
  std::int32_t PlayerLevelZeroIndexed();

  // --- Record values that requirements read ---
  // "BonusWords" and "AdsSeen" of the history; another name reads 0 with an error log.
  std::int32_t GetHistoryValue(const std::string& name) const;
  // The mean observed CPM of the oldest `maxSamples` records kept for the category; 0 without records.
  float GetAverageCPM(const std::string& categoryName, std::int32_t maxSamples) const;
  // The mean of the recorded days' turns, halves to even; today's turns while none is recorded.
  std::int32_t GetAverageDailyTurns() const;

  // --- Sources of requirement values that other parts of the game provide ---
  // The daily-bonus logic of this player; null until set.
  IDailyBonusManager* DailyBonusManager() const { return dailyBonusManager_.get(); }
  void SetDailyBonusManager(std::unique_ptr<IDailyBonusManager> dailyBonusManager);
  // Word progress and the bound subscription state; not owned, null until set.
  IWordProgress* WordProgress() const { return wordProgress_; }
  void SetWordProgress(IWordProgress* wordProgress) { wordProgress_ = wordProgress; }
  ISubscriptionStatus* SubscriptionStatus() const { return subscriptionStatus_; }
  void SetSubscriptionStatus(ISubscriptionStatus* subscriptionStatus) { subscriptionStatus_ = subscriptionStatus; }

  // Word progress (bodies in PlayerWords.cpp).

  // Filled by Init from `level_progression_state`, kept up to date by the start operations.
  const EntityLinks& WordLinks() const { return wordLinks_; }
  EntityLinks& WordLinks() { return wordLinks_; }

  // What a bonus-word reward would pay, with its caps; nothing is changed.
  struct BonusWordGrantResult {
    std::optional<game::Grant> Grant;
    bool AtLevelCap = false;
    bool ExceededLevelCap = false;
    bool AtDailyCap = false;
    bool ExceededDailyCap = false;
  };

  // A new stage instance, filed under its number and its stage id.
  game::EntityInstance& StartStage(const game::EntityTemplate& stage);
  // A new level record in progress, appended to the stage and filed under its level id.
  game::WordLevelPersistentState& StartLevel(const game::EntityTemplate& et, game::EntityInstance& stage,
                                             Common::DateTime currentTime);
  // The run begins again; attempts, first attempt, all-time words, completion and layouts stay.
  game::WordLevelPersistentState& RestartLevel(const game::EntityTemplate& et, game::EntityInstance& stage,
                                               Common::DateTime currentTime, game::WordLevelPersistentState& state);
  bool IsStageCompleted(std::int32_t entityTemplateId) override;
  bool IsStageCompleted(const game::EntityTemplate& et) const;
  bool IsLevelCompleted(std::int32_t levelId) override;
  bool IsLevelCompleted(const game::EntityTemplate& et) const;
  game::EntityInstance* GetStageState(std::int32_t levelId);
  game::EntityInstance* GetStageState(const game::EntityTemplate& et) const;
  // The level type and the puzzle index are not used.
  game::WordLevelPersistentState* GetLevelState(std::int32_t entityTemplateId, game::LevelType levelType,
                                                std::int32_t dailyPuzzleIndex);
  game::WordLevelPersistentState* GetLevelState(const game::EntityTemplate& et) const;
  // The entry with the greatest length not above the word's (in UTF-16 units), the first of equals.
  static const game::WordGrant* GetWordGrant(const google::protobuf::RepeatedPtrField<game::WordGrant>& list,
                                             const std::string& word);
  BonusWordGrantResult PeekBonusWordGrant(const game::WordLevelPersistentState& state, Common::DateTime now);
  // Counts the rewarded words in the running window, which it starts anew once it is over.
  std::optional<game::Grant> GetBonusWordGrant(const game::WordLevelPersistentState& state, Common::DateTime now);
  // The daily puzzle's times, by the device's UTC clock and the player's offset from UTC.
  Common::DateTime NextPuzzleDate() const;
  Common::DateTime CurrPuzzleDate() const;
  Common::DateTime NextLocalHour(std::int32_t i) const;

  // Subscriptions and subscriber rewards (bodies in PlayerSubscriptions.cpp).

  // "Active" always means the first running subscription of the premium group
  // (BuildConstants::MainSubscriptionGroupId) that has not expired at the game
  // clock's now (at the time asked, for the rewards due).

  // Binds the subscription record to this player; run by Init and again by
  // the start-up step that identifies the player.
  void InitSubscriptionState();
  const SubscriptionLinks& Subscriptions() const { return subscriptionLinks_; }
  SubscriptionLinks& Subscriptions() { return subscriptionLinks_; }

  // Raised with whether a premium subscription is active / the new gratis flag.
  Engine::Signal<bool>& SubscriptionStatusChanged() { return subscriptionStatusChanged_; }
  Engine::Signal<bool>& GratisStatusChanged() { return gratisStatusChanged_; }

  bool IsSubscriptionActive() const;
  // A running subscription belongs to the store group.
  bool HasActiveSubscription(std::string_view groupId) override;
  // The active subscription is inside its free trial, by the device's UTC clock.
  bool IsTrialActive() const;
  void NotifySubscriptionStatusChanged();
  // Only a complimentary account makes one reward cycle due at `currentTime`.
  void SetGratis(bool isGratis, Common::DateTime currentTime);
  // The whole cycles due at `asOf` and the reward of one; none when nothing is
  // due or the player is neither a subscriber nor gratis.
  std::optional<PendingSubscriberGrant> CheckForSubscriberGrants(Common::DateTime asOf);
  // Moves the reward date past `cycleCount` cycles of the length in force
  // (the active subscription's details, else the global default).
  void ApplySubscriberRewards(std::int32_t cycleCount, Common::DateTime now);
  void SetPreviousSubscriberRewardDate(Common::DateTime toDate);
  void SetSubscriberRewardClaimableOnDate(Common::DateTime claimableDate) override;
  // Null for an empty key, or (with an error log) a key the tuning lacks.
  const game::SubscriberRewardGrantDetails* GetSubscriberRewardGrantDetails(const std::string& subscriptionDetailsKey);
  const game::SubscriberRewardGrantDetails* GetActiveSubscriberRewardGrantDetails();
  // What the sign-up dialogs offer: always the global defaults.
  const game::SubscriberRewardGrantDetails* GetSubscriptionRewardsOffered();
  std::string GetSubscriptionDetailsOfferedKey() const { return ""; }
  std::int32_t GetSubscriberRewardGrantFrequencySeconds();
  // The cycle length that due cycles are counted with and dates move by.
  std::int32_t SubscriberRewardCycleSeconds();
  std::int32_t GetSubscriberRewardGrantFrequencySecondsFromDetails(
      const game::SubscriberRewardGrantDetails* subscriberRewardGrantDetails);
  std::int32_t GetSubscriberRewardGrantFrequencySecondsOffered();
  const game::EntityTemplate* GetSubscriberRewardGrantListEntityTemplate();
  std::int32_t GetSubscriberRewardGrantListEntityTemplateId(
      const game::SubscriberRewardGrantDetails* subscriberRewardGrantDetails);
  const game::EntityTemplate* GetSubscriberRewardGrantListOfferedEntityTemplate();
  // The reward of one cycle: the grant list's grants, resource grants summed
  // per resource and then the others. Nothing for a missing template or one
  // without a grant list.
  static std::vector<game::Grant> GetSubscriberGrants(const game::EntityTemplate* subscriberRewardGrantList);
  std::vector<game::Grant> GetSubscriberGrants();
  std::vector<game::Grant> GetSubscriptionOfferedGrants();
  // Records the active subscription's price facts, or only clears the active mark.
  void LogSubscriptionDetails() override;

  // Spending, ad revenue and ad state (bodies in PlayerSpending.cpp).

  // A granted store product: its purchase counter and its list price.
  void TrackPurchase(const game::EntityTemplate& et);
  // One subscription payment, by the current player's templates.
  void TrackSubscriptionPurchase(std::int32_t etid) override;
  // Reported ad revenue, and one milestone per half-dollar mark crossed.
  // Called outside commands; the change reaches storage with the next save.
  void TrackAdsRevenue(double rev, const std::string& currency);
  // The attribution events of an earned rewarded video. Called outside commands.
  void LogRvAdjust();
  // The sum of every "purchased_" counter.
  std::int32_t GetIAPPurchaseCount() const;
  // "(" purchase dollars "-" subscription dollars, "s" while subscribed, ")",
  // dollars rounded up; of the game state's current player.
  static std::string GetRevCode();
  // One CPM observation under the category and, but for banners, under its
  // "_high" or "_default" variant.
  void RecordAdRevenue(const std::string& categoryName, float observedCPM, Common::DateTime currentTime,
                       bool isHighCPM);
  void RecordAdRevenueDetailed(const std::string& categoryName, float observedCPM, Common::DateTime currentTime);
  std::int32_t GetTotalLifetimeSpendCents() const;
  float GetTotalLifetimeSpendDollars() const;
  float GetTotalLifetimeIapSpendDollars() const;
  float GetTotalLifetimeSubscriptionSpendDollars() const;
  double GetTotalLifetimeAdsRevDollars() const { return record_.lifetime_ads_rev_dollars(); }
  float GetTotalLifetimeValueDollars() const;
  // The social profile's metadata, keys in this order: "ProgressionScore",
  // "Coins", "XpLevel" and, with match statistics, "MatchStats" (their JSON text).
  Common::JsonValue GenerateMetadata(Common::DateTime currTime);
  bool AreAdsDisabled() const;
  // Null while ads are on.
  std::optional<std::string> AreAdsDisabledReason() const;
  // The pacing components of the forced interstitial (KnownETs::InterstitialAdEtid)
  // and of the ad bar (KnownETs::MainAdBarEtid), looked up once; null when the
  // content lacks them.
  const game::AdTuningComponent* ForcedInterstitialTuning();
  const game::AdTuningComponent* AdBarTuning();
  // Null when the player has no progress on that ladder.
  const game::AdLadderState* GetAdLadderState(std::int32_t entityTemplateId) const;
  // +4 on success, -2 otherwise, within 0 to 100; the first feedback starts from 100.
  void LogIttFeedback(bool success);
  bool HasEverLoadedHighCPM() const;

  // Experiments (bodies in PlayerExperiments.cpp).

  // The experiment variants; null, with an error log, until set.
  IExperimentManager* Experiments();
  // Whether the variants are set yet; asks without the error log.
  bool HasExperiments() const { return experiments_ != nullptr; }
  void SetExperiments(std::unique_ptr<IExperimentManager> experiments);
  // With overrides allowed; the default, with an error log, before InitializeExperiments.
  std::int32_t GetExperimentVariant(const std::string& expName, std::int32_t defaultValue) const;
  // A new experiment manager for this player (an earlier one is dropped),
  // bound to the game state's instrumentation payload; Experiments() answers it.
  void InitializeExperiments();

  // Engagement modifiers (bodies in PlayerEngagement.cpp).

  // The base value scaled by the modifier cached under `uniqueValueId`, or
  // computed from the template and cached by a command; the base value when
  // there is none. The integer form rounds halves to even.
  std::int32_t GetValueModifiedByEngagement(std::int32_t baseValue, std::int32_t engagementModEtid,
                                            const std::string& uniqueValueId) const override;
  float GetValueModifiedByEngagement(float baseValue, std::int32_t engagementModEtid,
                                     const std::string& uniqueValueId) const;
  // Recomputes and re-caches one entry; an entry stays when the template yields none.
  void ForceRefreshEngagementModValue(std::int32_t engagementModEtid, const std::string& uniqueValueId);
  // Enqueues the removal of one entry and waits for it.
  Engine::Task<void> ClearEngagementModValue(const std::string& uniqueValueId);

  // Push notifications: stand-ins that complete at once with true and do
  // nothing (bodies in PlayerPushNotifications.cpp).

  Engine::Task<bool> SchedulePushNotificationForTime(const std::string& title, const std::string& body,
                                                     std::int32_t hourOfDay, const std::string& pushNotifId);
  Engine::Task<bool> SendPushNotif(const std::string& title, const std::string& body,
                                   std::optional<Common::DateTime> sendOn, const std::string& pushNotifId);
  Engine::Task<bool> ClearBadgeCount();

 private:
  // Helpers, by the file that holds them, in the order of the sections above.
  // PlayerResources.cpp
  const game::ResourceComponent* ResourceOf(const game::EntityTemplate& et) const;
  std::int32_t GetInitialResourceValue(const game::ResourceComponent& rsc);
  void AssertResourceInitialValue(const game::EntityTemplate* et);
  void LogExpiredUnits(const std::vector<game::ExpiredUnits>& expired);
  std::int32_t SetResourceValue(const game::EntityTemplate& et, std::int64_t newVal, Common::DateTime currTime,
                                const GrantContext& grantContext);
  void OnCollectionLevelsReached(std::int32_t oldLevel, std::int32_t newLevel, Common::DateTime currTime,
                                 const GrantContext& grantContext);
  // PlayerRequirementsValue.cpp
  std::int32_t MeasureRequirement(const game::Requirement& requirement, Common::DateTime currentTime);
  std::int32_t FeatureUnlockedValue(std::int32_t etid, Common::DateTime currentTime);
  std::int32_t SingleTimeRewardAvailableValue(std::int32_t etid, Common::DateTime currentTime);
  std::int32_t PremiumAccountValue();
  std::int32_t EngagementModValue(const game::Requirement& requirement) const;
  // PlayerWords.cpp
  void BuildLevelAndStageMaps();
  std::optional<game::Grant> SumBonusWordGrants(const game::WordLevelPersistentState& state, std::int32_t count,
                                                std::int32_t* rewardedWords);
  // PlayerSubscriptions.cpp
  const game::Subscription* ActiveSubscription() const;
  // PlayerSpending.cpp
  const game::AdTuningComponent* AdTuningOf(std::int32_t etid, const game::AdTuningComponent*& cache);
  // PlayerEngagement.cpp
  // Reads the cache or computes the value; a computed value is stored by an enqueued command.
  bool TryGetEngagementModValue(std::int32_t engagementModEtid, const std::string& uniqueValueId, float& value,
                                bool forceRefresh) const;

  // Data members. Only the record is saved; the rest lives as long as the model.
  game::Player record_;
  Common::DateTime commandTime_;
  const Environment* currentEnvironment_ = nullptr;
  EntityTemplateManager* templates_ = nullptr;
  const game::GlobalTuningComponent* tuning_ = nullptr;
  std::unique_ptr<RandomManager> random_;
  std::unique_ptr<LootTableManager> loot_;
  Engine::Signal<bool> subscriptionStatusChanged_;
  Engine::Signal<bool> gratisStatusChanged_;
  const game::AdTuningComponent* forcedInterstitialTuning_ = nullptr;
  const game::AdTuningComponent* adBarTuning_ = nullptr;
  SubscriptionLinks subscriptionLinks_;
  EntityLinks wordLinks_;
  std::unique_ptr<IExperimentManager> experiments_;
  std::unique_ptr<IDailyBonusManager> dailyBonusManager_;
  IWordProgress* wordProgress_ = nullptr;
  ISubscriptionStatus* subscriptionStatus_ = nullptr;
  // How deep requirement values that judge further requirements are nested.
  int requirementDepth_ = 0;
};

}  // namespace Vevidu::Game