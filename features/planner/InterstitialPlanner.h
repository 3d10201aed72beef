/*
 * Splits a prompt's life into a synchronous choice, handed back as a shared InterstitialResult,
 * and an asynchronous Display, which takes that result and answers through a Task. The two halves
 * meet in lastPromptTime_: Display stamps it, and the cooldown holds back later choices by it.
 * Display reaches the game through the functions held in services_ and tests each for being set
 * before it calls it, so a partly filled services struct still runs. Prompts chain through
 * NestedResult, which Display follows when a recorded outcome was a refusal.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FlowScope.h"
#include "engine/core/Logger.h"
#include "engine/core/Task.h"
#include "features/planner/InterstitialPlannerServices.h"
#include "features/planner/InterstitialResult.h"
#include "match/screen/IInterstitialPlanner.h"

namespace Vevidu::Game {

// Picks the one full-screen prompt (a forced ad or one of the game's own
// offers, rewards and reminders) for each moment of the game, and shows it.
// Each moment walks its own ordered candidates; the first that qualifies wins.
// Besides the prompt time that Display stamps, it keeps no state.
class InterstitialPlanner : public IInterstitialPlanner {
 public:
  // The contexts travel as plain strings. Display reports a result's context with the prompt
  // statistic, and the ad path sends it as the ad's trigger, so changing a value changes what the
  // statistics are filed under.
  static constexpr const char* InterstitialContext_LobbyAuto = "lobby_auto_pop";
  static constexpr const char* InterstitialContext_LobbyToLevel = "lobby_to_level";
  static constexpr const char* InterstitialContext_LevelAuto = "level_auto";
  static constexpr const char* InterstitialContext_LevelPlay = "level_play";
  static constexpr const char* InterstitialContext_LevelOver = "level_over";
  static constexpr const char* InterstitialContext_BuyPageClosed = "buy_page_closed";
  static constexpr const char* InterstitialContext_TurnSubmitted = "turn_submit";

  static constexpr std::int32_t StartBundleIapEtid = 107655;
  static constexpr std::int32_t StarterBundle099IapEtid = 111875;
  static constexpr std::int32_t LowGemsIapEtid = 111806;
  static constexpr std::int32_t LowBalanceCoins = 19;
  static constexpr std::int32_t LowBalancePromptsBeforeTimer = 3;
  static constexpr std::int32_t LowBalanceTimerHours = 24;
  static constexpr const char* LowBalanceCounter = "lg_sb_prompt";
  static constexpr const char* LowBalanceTimer = "lg_sb_timer";

  // The planner holds its own services struct: a function replaced later in the caller's struct
  // does not reach it, one replaced through Services() does.
  explicit InterstitialPlanner(InterstitialPlannerServices services);

  // Context entries: the prompt for that moment, or none.
  std::shared_ptr<InterstitialResult> GetAutoHomeScenePrompt() override;
  std::shared_ptr<InterstitialResult> GetMatchPrompt(const std::string& context) override;
  std::shared_ptr<InterstitialResult> GetMatchMiddlePrompt(const std::string& context) override;
  std::shared_ptr<InterstitialResult> GetHomeSceneToLevelPrompt();
  std::shared_ptr<InterstitialResult> GetBuyPageClosedPrompt();
  std::shared_ptr<InterstitialResult> GetLevelAutoPrompt();
  std::shared_ptr<InterstitialResult> GetLevelOverPrompt();
  std::shared_ptr<InterstitialResult> GetLevelClickPrompt();
  std::shared_ptr<InterstitialResult> GetEarlyATTPrompt(const std::string& context);
  std::shared_ptr<InterstitialResult> GetAttPrompt(const std::string& context);
  std::shared_ptr<InterstitialResult> GetEventRewards(const std::string& context);
  std::shared_ptr<InterstitialResult> TestForceInterstitial(const std::string& context);
  // A result for any template; its verdict may be false.
  std::shared_ptr<InterstitialResult> GetCustomIntersitialResult(std::int32_t etid, const std::string& context);

  // Candidates.
  std::shared_ptr<InterstitialResult> GetSubscriberRewardInterstitial(const std::string& context);
  std::shared_ptr<InterstitialResult> GetLeagueRewardsPrompt(const std::string& context);
  std::shared_ptr<InterstitialResult> GetRVWheelPrompt(const std::string& context);
  std::shared_ptr<InterstitialResult> GetXPromo(const std::string& context);
  std::shared_ptr<InterstitialResult> GetPushNotificationInterstitial(const std::string& context);
  std::shared_ptr<InterstitialResult> GetLeagueRewardsTutorialPrompt(const std::string& context);
  std::shared_ptr<InterstitialResult> GetLeagueReminderPrompt(const std::string& context);
  std::shared_ptr<InterstitialResult> GetNoAdsBundlePrompt(const std::string& context);
  std::shared_ptr<InterstitialResult> GetLTOBundleInterstitial(const std::string& context);
  std::shared_ptr<InterstitialResult> GetSkipItsOffer(const std::string& context);
  std::shared_ptr<InterstitialResult> GetSubscriptionPrompt(const std::string& context);
  std::shared_ptr<InterstitialResult> GetStartBundlePrompt(const std::string& context);
  std::shared_ptr<InterstitialResult> GetStarterBundleInterstitial(const std::string& context);
  std::shared_ptr<InterstitialResult> GetLowGemsPrompt(const std::string& context);
  std::shared_ptr<InterstitialResult> GetDJReminder(const std::string& context);
  std::shared_ptr<InterstitialResult> GetRateApp(const std::string& context);
  std::shared_ptr<InterstitialResult> GetAdPrompt(const std::string& context);
  std::shared_ptr<InterstitialResult> GetHighCpmAdPrompt(const std::string& context);
  std::shared_ptr<InterstitialResult> GetFacebookConnectInterstitial(const std::string& context);

  bool OnGlobalCooldown() const;
  bool ShouldShowRateApp() const;
  bool DidPassAdPromptSharedChecks(const std::string& context) const;
  bool IsEligibleForItt() const;
  // Static because it needs no planner state: DoAdPrompt uses it for the VIP offer, and the tests
  // build results with it before a planner exists. Callers set PlacementId, DoBlur or NestedResult
  // on the result afterwards.
  static std::shared_ptr<InterstitialResult> Wrap(game::AdPromptResult prompt, const std::string& context,
                                                  std::int32_t etid);
  std::shared_ptr<InterstitialResult> WrapItt(game::AdPromptResult prompt, const std::string& context,
                                              std::int32_t etid) const;

  // Showing (InterstitialPlannerDisplay.cpp): true when the prompt ended with success.
  Engine::Task<bool> Display(std::shared_ptr<InterstitialResult> res, bool record) override;
  // Returns nothing, and Display answers false for an ad even when it played to its end. The
  // shared pointer is taken by value so that the coroutine's frame keeps the result alive across
  // its waits.
  Engine::Task<void> DoAdPrompt(std::shared_ptr<InterstitialResult> res);
  Engine::Task<bool> DoAttPrompt(std::shared_ptr<InterstitialResult> res);
  // The string is taken by value: the frame owns it and can still read it once the tracking
  // request has been answered.
  Engine::Task<bool> DoAdjustNativeAttPrompt(std::string context);
  // Accepts null, and then sends the count without a type and context.
  void LogInterstitialPlannerPromptStat(const InterstitialResult* res);
  void RecordInterstitialSeen(const InterstitialResult& res);
  void RecordInterstitialResult(const InterstitialResult& res, bool result);

  double LastPromptTime() const { return lastPromptTime_; }
  double GlobalCoolDownSeconds() const { return globalCoolDownSeconds_; }
  // In seconds of the RealTime clock. With 30 set, the display test finds the home prompt held
  // back 29 seconds after a Display and back at 30.
  void SetGlobalCoolDownSeconds(double seconds) { globalCoolDownSeconds_ = seconds; }
  InterstitialPlannerServices& Services() { return services_; }
  // Binds the planner's own flows to it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  using Candidate = std::shared_ptr<InterstitialResult> (InterstitialPlanner::*)(const std::string&);
  // A member pointer instead of a bound function, so a list of steps is plain data that holds no
  // planner. It also ties the candidates to one signature: a context string in, a result out.
  struct Step {
    Candidate candidate;  // null: the cooldown gate
    const char* context;  // null: the entry's own context
  };

  std::shared_ptr<InterstitialResult> Walk(const std::vector<Step>& steps, const std::string& context);
  bool Feature(std::int32_t etid) const;
  // Empty means that the template may not be shown now; DoAdPrompt then goes on to the ad itself.
  std::optional<game::AdPromptResult> PacedBy(std::int32_t etid) const;
  static game::AdPromptResult Plain(const std::string& reason);
  // Testing the probe first matters, since calling an empty std::function throws
  // std::bad_function_call.
  bool Ask(const std::function<bool()>& probe) const { return probe && probe(); }
  Common::DateTime Now() const;
  bool IsAdFree() const;
  bool IsGratis() const;
  bool LowBalanceRule(std::int32_t featureEtid) const;
  // The caller must pass outcome as false, because the ad branch returns without writing it. Both
  // references point to what Display holds while it waits here.
  Engine::Task<bool> Present(const InterstitialResult& res, bool& outcome);

  InterstitialPlannerServices services_;
  // A very low start, not zero: real time counts from start-up, so zero would look like a prompt
  // shown at launch and could hold back the first one. Kept in a double, which has ample room for
  // the difference to the current time.
  double lastPromptTime_ = std::numeric_limits<float>::lowest();
  double globalCoolDownSeconds_ = 0;
  Engine::Logger& log_;
  // Last: a planner torn down while a prompt is out (a restart) ends its flows there, and they read none of it.
  Engine::FlowScope flows_;
};

}  // namespace Vevidu::Game
