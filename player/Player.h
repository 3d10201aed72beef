#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/DateTime.h"
#include "content/IPlayer.h"
#include "engine/core/Signal.h"
#include "game/player.pb.h"
#include "game/tuning_global.pb.h"
#include "schema/game/ModelEventRegistry.h"

namespace Vevidu::Game {

class EntityTemplateManager;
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
// where they are made.
class Player : public ModelEventRegistry, public IPlayer {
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

  // Raised with whether a premium subscription is active / the new gratis flag.
  Engine::Signal<bool>& SubscriptionStatusChanged() { return subscriptionStatusChanged_; }
  Engine::Signal<bool>& GratisStatusChanged() { return gratisStatusChanged_; }

  // Template lookups through the bound manager; before Init, none of them finds anything.
  const game::EntityTemplate* GetEntityTemplateById(std::int32_t etid) override;
  const game::EntityTemplate* GetEntityTemplateByNameThisIsExpensive(const std::string& etname) override;
  bool EntityTemplateExists(const std::string& etname) override;
  std::vector<const game::EntityTemplate*> GetEntityTemplatesByTag(game::EntityTag tag, bool includeAbstract) override;
  // A new instance of the template for this player, numbered from its
  // `last_entity_id`, which it advances; returned, not filed. A template the
  // content does not hold is an argument error, and nothing changes.
  game::EntityInstance CreateEntityInstance(std::int32_t etid) override;

  // The value of one requirement for this player. The combining types are
  // answered by the requirement manager; the player's own types are answered
  // by the requirement evaluation as it lands, and until then read 0 with an
  // error log.
  std::int32_t GetCurrentRequirementsValue(const game::Requirement& requirement,
                                           const Common::DateTime& currentTime) override;

  // The price of buying a missing amount of a resource in another one. The
  // resource conversion of the player model answers it as it lands; until then
  // nothing can be bought, with an error log.
  std::optional<ResourceConversionOffer> GetResourceOffer(std::int32_t resourceDesired, std::int32_t amountDesired,
                                                          const Common::DateTime& time,
                                                          std::int32_t currencyToUse) override;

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

 private:
  game::Player record_;
  Common::DateTime commandTime_;
  const Environment* currentEnvironment_ = nullptr;
  EntityTemplateManager* templates_ = nullptr;
  const game::GlobalTuningComponent* tuning_ = nullptr;
  std::unique_ptr<RandomManager> random_;
  std::unique_ptr<LootTableManager> loot_;
  Engine::Signal<bool> subscriptionStatusChanged_;
  Engine::Signal<bool> gratisStatusChanged_;
};

}  // namespace Vevidu::Game
