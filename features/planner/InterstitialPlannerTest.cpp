// The planner's walks: for each moment, a player and content state against
// the prompt chosen and the context it was chosen for.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/hub/GameTime.h"
#include "common/time/DateTimeExtensions.h"
#include "common/time/TimeSpan.h"
#include "features/planner/InterstitialPlanner.h"
#include "features/planner/testing/PlannerTestWorld.h"
#include "player/Player.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

using Testing::PlannerTestWorld;

// One row of a walk: `arrange` turns a fresh world into the state under test, and `etid` with
// `context` is the prompt expected from it. The context is read only when `etid` is not 0, so rows
// that expect nothing leave it empty.
struct Case {
  const char* name;
  std::function<void(PlannerTestWorld&)> arrange;
  std::int32_t etid;  // 0: none
  const char* context = "";
};

// Writes a planned prompt and what is nested in it as one line, such as "105208 (level_over)", so
// a single string comparison checks the template, the context and the chain. It calls itself for
// the nested result, and a null result reads "none".
std::string Describe(const std::shared_ptr<InterstitialResult>& result) {
  if (result == nullptr) return "none";
  std::string text = std::to_string(result->EntityTemplateId) + " (" + result->Context + ")";
  if (result->NestedResult != nullptr) text += " then " + Describe(result->NestedResult);
  return text;
}

// Must spell a prompt just as Describe does. It knows one id and one pair of parentheses, so a row
// that expects a chain writes the join inside its context: "a) then 7 (a" comes out as "id (a)
// then 7 (a)".
std::string Expected(const Case& c) { return c.etid == 0 ? "none" : std::to_string(c.etid) + " (" + c.context + ")"; }

void Subscriber(PlannerTestWorld& w) { w.Bed.Player().SetGratis(true, GameTime::Now()); }

// What the rows take as enough for a forced ad: its template opened and an interstitial loaded.
// Rows that expect no prompt start from here and change one thing, so the missing ad has one
// cause.
void AdReady(PlannerTestWorld& w) {
  w.Open({KnownETs::InterstitialAdEtid});
  w.InterstitialReady = true;
}

// Leaves the planner inside its cooldown. Display starts the 60 seconds even though it is given no
// prompt, and 10 of them pass, so 50 are left when the row is asked. A row that wants the cooldown
// over has to advance past those 50.
void PromptedAMomentAgo(PlannerTestWorld& w) {
  w.Planner.SetGlobalCoolDownSeconds(60);
  (void)w.Planner.Display(nullptr, false);
  w.Advance(10);
}

// The start bundle depends on coins, a counter and a timer, and the rows pin the limits. 19 coins
// qualify and 20 do not. With the counter at 0 or 2 a timer set just now is no obstacle, while at
// 3 a timer 23 hours old is refused and one 24 hours old is accepted.
void LowBalance(PlannerTestWorld& w, std::int32_t coins, std::int32_t counter, double timerHoursAgo) {
  w.Open({KnownETs::FeatureStarterBundlePrompt});
  w.SetCoins(coins);
  (*w.Bed.Record().mutable_counters())[InterstitialPlanner::LowBalanceCounter] = counter;
  const auto now = static_cast<std::int64_t>(Common::DateTimeExtensions::ToUnixTime(GameTime::Now()));
  (*w.Bed.Record().mutable_client_timers())[InterstitialPlanner::LowBalanceTimer] =
      now - static_cast<std::int64_t>(timerHoursAgo * 3600);
}

// Sets the end of the ad-free time, counted from the game clock. A negative number gives a date
// already past: -1 is an hour ago, and the ad-free bundle is offered again.
void AdFreeFor(PlannerTestWorld& w, double hours) {
  *w.Bed.Record().mutable_ad_free_date() = game::ToTimestamp(GameTime::Now() + Common::TimeSpan::FromHours(hours));
}

// Runs each row in a world of its own, so a cooldown, counter or flag from one row cannot reach
// the next. `ask` is the planner call under test, the same for the whole table.
void ExpectWalks(const std::vector<Case>& cases,
                 const std::function<std::shared_ptr<InterstitialResult>(PlannerTestWorld&)>& ask) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlannerTestWorld world;
    // Set before `arrange` so that a row may override it. 500 coins are well over the 20 at which
    // the start bundle already stays away.
    world.SetCoins(500);
    c.arrange(world);
    EXPECT_EQ(Describe(ask(world)), Expected(c));
  }
}

// Most rows make one candidate due by itself, so they prove when it is due and in which context.
// The order shows where two things meet: the script gate stands before the subscriber rewards, and
// the subscriber and league rewards stand before the cooldown gate, which holds back the skip-its
// offer.
TEST(InterstitialPlannerTest, TheHomeSceneWalksItsCandidatesInOrder) {
  const std::vector<Case> cases = {
      {"nothing due", [](PlannerTestWorld&) {}, 0},
      {"subscriber rewards", Subscriber, KnownETs::SubscriberGrantList, "lobby_auto_pop"},
      {"a running script hides even subscriber rewards",
       [](PlannerTestWorld& w) {
         Subscriber(w);
         w.ScriptRunning = true;
       },
       0},
      {"league rewards",
       [](PlannerTestWorld& w) {
         w.Open({KnownETs::FeatureLeagues});
         // A reward that is due makes the league feature itself the prompt. The tutorial row
         // further down is registered too but has no reward due, and there the walk goes on to the
         // tutorial.
         w.LeagueRegistered = w.LeagueRewardDue = true;
       },
       KnownETs::FeatureLeagues, "lobby_auto_pop"},
      {"subscriber rewards come before the cooldown gate",
       [](PlannerTestWorld& w) {
         PromptedAMomentAgo(w);
         Subscriber(w);
       },
       KnownETs::SubscriberGrantList, "lobby_auto_pop"},
      {"league rewards come before the cooldown gate",
       [](PlannerTestWorld& w) {
         PromptedAMomentAgo(w);
         w.Open({KnownETs::FeatureLeagues});
         w.LeagueRegistered = w.LeagueRewardDue = true;
       },
       KnownETs::FeatureLeagues, "lobby_auto_pop"},
      {"the raised cooldown blocks the later candidates",
       [](PlannerTestWorld& w) {
         PromptedAMomentAgo(w);
         w.SkipItsOffer = true;
       },
       0},
      {"the cooldown over, the later candidates are back",
       [](PlannerTestWorld& w) {
         PromptedAMomentAgo(w);
         // The 10 seconds already gone and these 60 make 70, which is past the 60-second cooldown.
         w.Advance(60);
         w.SkipItsOffer = true;
       },
       KnownETs::IapSkipItsOffer, "lobby_auto_pop"},
      {"prize wheel with a high-CPM video",
       [](PlannerTestWorld& w) {
         w.Open({KnownETs::FeaturePrizeWheel});
         // A high-CPM video is enough with no experiment set; the next two rows show that a plain
         // one is not. The wheel's context here is "level_auto".
         w.HighCpmRewardedReady = true;
       },
       KnownETs::FeaturePrizeWheel, "level_auto"},
      {"prize wheel with a plain video needs the experiment",
       [](PlannerTestWorld& w) {
         w.Open({KnownETs::FeaturePrizeWheel});
         w.RewardedReady = true;
       },
       0},
      {"prize wheel with a plain video and the experiment",
       [](PlannerTestWorld& w) {
         w.Open({KnownETs::FeaturePrizeWheel});
         w.RewardedReady = true;
         w.Experiments["default_rv_roulette"] = 1;
       },
       KnownETs::FeaturePrizeWheel, "level_auto"},
      {"push prompt without a token",
       [](PlannerTestWorld& w) {
         w.Open({KnownETs::FeaturePushNotifications});
         w.PushTokenMissing = true;
       },
       KnownETs::FeaturePushNotifications, "lobby_auto_pop"},
      {"push prompt after its soft prompt was answered",
       [](PlannerTestWorld& w) {
         w.Open({KnownETs::FeaturePushNotifications});
         w.PushTokenMissing = true;
         (*w.Bed.Record().mutable_flags())["soft_prompt_pn"] = 1;
       },
       0},
      {"league tutorial",
       [](PlannerTestWorld& w) {
         w.Open({KnownETs::FeatureLeagues, KnownETs::FeatureLeaguesTutorialPrompt});
         w.LeagueRegistered = true;
       },
       KnownETs::FeatureLeaguesTutorialPrompt, "lobby_auto_pop"},
      {"league reminder",
       [](PlannerTestWorld& w) {
         w.Open({KnownETs::FeatureLeaguesReminder});
         w.LeagueBoardReady = true;
       },
       KnownETs::FeatureLeaguesReminder, "lobby_auto_pop"},
      {"ad-free bundle, the second when the first is locked",
       [](PlannerTestWorld& w) {
         w.Open({KnownETs::AdFreeIapBundle02});
         w.StoreLoaded = true;
       },
       KnownETs::AdFreeIapBundle02, "lobby_auto_pop"},
      {"an active ad-free date: no ad-free bundle",
       [](PlannerTestWorld& w) {
         w.Open({KnownETs::AdFreeIapBundle});
         w.StoreLoaded = true;
         AdFreeFor(w, 5);
       },
       0},
      {"a lapsed ad-free date: the bundle again",
       [](PlannerTestWorld& w) {
         w.Open({KnownETs::AdFreeIapBundle});
         w.StoreLoaded = true;
         AdFreeFor(w, -1);
       },
       KnownETs::AdFreeIapBundle, "lobby_auto_pop"},
      {"limited-time offer",
       [](PlannerTestWorld& w) {
         w.Open({KnownETs::FeatureLTO});
         w.StoreLoaded = true;
         w.Offer = 130001;
       },
       KnownETs::FeatureLTO, "lobby_auto_pop"},
      {"subscription offer", [](PlannerTestWorld& w) { w.Open({KnownETs::FeatureSubscriptionsInterstitial}); },
       KnownETs::FeatureSubscriptionsInterstitial, "lobby_auto_pop"},
      {"a lapsed subscriber whose renewal is not paced gets the offer",
       [](PlannerTestWorld& w) {
         w.Open({KnownETs::FeatureSubscriptionsInterstitial});
         // Unlocked but not paced, so the renewal is passed over and the plain offer is chosen.
         // The next row opens both templates, and there the renewal wins.
         w.Unlocked.insert(KnownETs::FeatureSubscriptionsRenewalInterstitial);
         w.Bed.Record().mutable_subscriptions()->add_inactive_subscriptions();
       },
       KnownETs::FeatureSubscriptionsInterstitial, "lobby_auto_pop"},
      {"a lapsed subscriber whose renewal is paced gets the renewal",
       [](PlannerTestWorld& w) {
         w.Open({KnownETs::FeatureSubscriptionsInterstitial, KnownETs::FeatureSubscriptionsRenewalInterstitial});
         w.Bed.Record().mutable_subscriptions()->add_inactive_subscriptions();
       },
       KnownETs::FeatureSubscriptionsRenewalInterstitial, "lobby_auto_pop"},
      {"20 coins: no start bundle", [](PlannerTestWorld& w) { LowBalance(w, 20, 0, 0); }, 0},
      {"19 coins, counter at 2: the start bundle at once", [](PlannerTestWorld& w) { LowBalance(w, 19, 2, 0); },
       KnownETs::FeatureStarterBundlePrompt, "lobby_auto_pop"},
      {"19 coins, counter at 3, timer 23 h ago", [](PlannerTestWorld& w) { LowBalance(w, 19, 3, 23); }, 0},
      {"19 coins, counter at 3, timer 24 h ago", [](PlannerTestWorld& w) { LowBalance(w, 19, 3, 24); },
       KnownETs::FeatureStarterBundlePrompt, "lobby_auto_pop"},
      {"starter bundle with the store loaded and coins to spare",
       [](PlannerTestWorld& w) {
         w.Open({KnownETs::FeatureStarterBundle099Prompt});
         w.StoreLoaded = true;
       },
       KnownETs::FeatureStarterBundle099Prompt, "lobby_to_level"},
      {"low-currency offer",
       [](PlannerTestWorld& w) {
         w.Open({KnownETs::FeatureLowGemsOfferPrompt});
         w.SetCoins(3);
       },
       KnownETs::FeatureLowGemsOfferPrompt, "lobby_auto_pop"},
      {"duel-journey reminder",
       [](PlannerTestWorld& w) {
         w.Open({KnownETs::FeatureDJReminderDialog});
         w.DuelJourneyDue = true;
       },
       KnownETs::FeatureDJReminderDialog, "lobby_auto_pop"},
      {"the home scene never plans the forced ad", AdReady, 0},
  };
  ExpectWalks(cases, [](PlannerTestWorld& w) { return w.Planner.GetAutoHomeScenePrompt(); });
}

// The rate-app prompt, the ad and the wheel keep the caller's context, while the offers bring
// their own: "turn_submit" for the limited-time and subscription offers, "lobby_auto_pop" for the
// skip-its offer and the start bundle. Code that groups prompts by context meets both sorts.
TEST(InterstitialPlannerTest, ATurnSubmittedWalksRateAppAdWheelAndOffers) {
  const std::vector<Case> cases = {
      {"nothing due", [](PlannerTestWorld&) {}, 0},
      {"forced ad", AdReady, KnownETs::InterstitialAdEtid, "match_turn_finished"},
      {"rate app and an ad both due: the rate app",
       [](PlannerTestWorld& w) {
         AdReady(w);
         w.Open({KnownETs::FeatureRateApp});
       },
       KnownETs::FeatureRateApp, "match_turn_finished"},
      {"rate app asked at this version already",
       [](PlannerTestWorld& w) {
         w.Open({KnownETs::FeatureRateApp});
         (*w.Bed.Record().mutable_flags())["has_done_rate_app_prompt"] = 1;
       },
       0},
      {"a script running",
       [](PlannerTestWorld& w) {
         AdReady(w);
         w.ScriptRunning = true;
       },
       0},
      {"on cooldown",
       [](PlannerTestWorld& w) {
         AdReady(w);
         PromptedAMomentAgo(w);
       },
       0},
      {"the interrupt wraps the ad",
       [](PlannerTestWorld& w) {
         AdReady(w);
         // The interrupt is only unlocked, with no pacing of its own, and is still chosen around
         // an ad that is due. The ad is nested in it under the same context, and the expected
         // context below carries the join between the two.
         w.Unlocked.insert(KnownETs::FeatureIttInterrupt);
       },
       KnownETs::FeatureIttInterrupt, "match_turn_finished) then 105208 (match_turn_finished"},
      {"no interstitial loaded",
       [](PlannerTestWorld& w) {
         AdReady(w);
         w.InterstitialReady = false;
       },
       0},
      {"the ad not paced",
       [](PlannerTestWorld& w) {
         AdReady(w);
         w.Paced.clear();
       },
       0},
      {"runtime frequency says yes where the content pacing says no",
       [](PlannerTestWorld& w) {
         AdReady(w);
         w.Paced.clear();
         // A runtime verdict takes the place of the content pacing in both directions: here a yes
         // overrules the cleared pacing, and in the next row a no overrules an ad that is paced,
         // without ending the walk.
         w.Runtime = RuntimeAdVerdict{true, "Default_LowEngagement - 3 or 500s"};
       },
       KnownETs::InterstitialAdEtid, "match_turn_finished"},
      {"runtime frequency says no: the walk goes on to the prize wheel",
       [](PlannerTestWorld& w) {
         AdReady(w);
         w.Runtime = RuntimeAdVerdict{false, "Default_LowEngagement - 3 or 500s"};
         w.Open({KnownETs::FeaturePrizeWheel});
         w.HighCpmRewardedReady = true;
       },
       KnownETs::FeaturePrizeWheel, "match_turn_finished"},
      {"an active ad-free date: no forced ad",
       [](PlannerTestWorld& w) {
         AdReady(w);
         AdFreeFor(w, 2);
       },
       0},
      {"limited-time offer in the turn's own context",
       [](PlannerTestWorld& w) {
         w.Open({KnownETs::FeatureLTO});
         w.StoreLoaded = true;
         w.Offer = 130001;
       },
       KnownETs::FeatureLTO, "turn_submit"},
      {"skip-its offer", [](PlannerTestWorld& w) { w.SkipItsOffer = true; }, KnownETs::IapSkipItsOffer,
       "lobby_auto_pop"},
      {"subscription offer", [](PlannerTestWorld& w) { w.Open({KnownETs::FeatureSubscriptionsInterstitial}); },
       KnownETs::FeatureSubscriptionsInterstitial, "turn_submit"},
      {"start bundle", [](PlannerTestWorld& w) { LowBalance(w, 19, 0, 0); }, KnownETs::FeatureStarterBundlePrompt,
       "lobby_auto_pop"},
  };
  ExpectWalks(cases, [](PlannerTestWorld& w) { return w.Planner.GetMatchPrompt("match_turn_finished"); });
}

TEST(InterstitialPlannerTest, TheMiddleOfAMatchOnlyEverPlansTheForcedAd) {
  const std::vector<Case> cases = {
      {"forced ad", AdReady, KnownETs::InterstitialAdEtid, "after_6"},
      {"rate app due but not asked here", [](PlannerTestWorld& w) { w.Open({KnownETs::FeatureRateApp}); }, 0},
      {"on cooldown",
       [](PlannerTestWorld& w) {
         AdReady(w);
         PromptedAMomentAgo(w);
       },
       0},
      {"ads disabled for the build",
       [](PlannerTestWorld& w) {
         AdReady(w);
         // Switched off on a planner that is already built, so the switch has to be read when a
         // prompt is asked for.
         w.Planner.Services().AdsEnabledForBuild = false;
       },
       0},
  };
  ExpectWalks(cases, [](PlannerTestWorld& w) { return w.Planner.GetMatchMiddlePrompt("after_6"); });
}

TEST(InterstitialPlannerTest, TheRateAppPromptIsUnblurredAndTheOfferCarriesItsId) {
  PlannerTestWorld world;
  world.Open({KnownETs::FeatureRateApp});
  const auto rate = world.Planner.GetMatchPrompt("match_round_over");
  ASSERT_NE(rate, nullptr);
  EXPECT_FALSE(rate->DoBlur);

  PlannerTestWorld offers;
  offers.StoreLoaded = true;
  offers.Offer = 130001;
  offers.Open({KnownETs::FeatureLTO});
  auto paced = offers.Planner.GetAutoHomeScenePrompt();
  ASSERT_NE(paced, nullptr);
  EXPECT_EQ(paced->AdPrompt.LTOId, 130001);
  EXPECT_EQ(paced->AdPrompt.Reason, "paced 105239") << "an offer without pacing of its own is paced by 105239";
  // From here the offer has pacing of its own, so the feature's pacing, still open, no longer
  // counts. The offer is not paced yet, hence no prompt; pacing it below brings the prompt back,
  // with the offer's id in the reason.
  offers.OwnPacing.insert(130001);
  EXPECT_EQ(offers.Planner.GetAutoHomeScenePrompt(), nullptr) << "its own pacing says no";
  offers.Paced.insert(130001);
  paced = offers.Planner.GetAutoHomeScenePrompt();
  ASSERT_NE(paced, nullptr);
  EXPECT_EQ(paced->EntityTemplateId, KnownETs::FeatureLTO);
  EXPECT_EQ(paced->AdPrompt.Reason, "paced 130001");
}

// One world with the ad, the subscription offer and the rate app all opened serves these calls, so
// the null answers are not for want of candidates.
TEST(InterstitialPlannerTest, TheEntriesNoScreenCallsAnswerAsListed) {
  PlannerTestWorld world;
  AdReady(world);
  world.Open({KnownETs::FeatureSubscriptionsInterstitial, KnownETs::FeatureRateApp});
  EXPECT_EQ(world.Planner.GetLevelClickPrompt(), nullptr);
  EXPECT_EQ(world.Planner.GetEarlyATTPrompt("Loading"), nullptr);
  EXPECT_EQ(world.Planner.GetAttPrompt("x"), nullptr);
  EXPECT_EQ(world.Planner.GetEventRewards("x"), nullptr);
  EXPECT_EQ(world.Planner.TestForceInterstitial("x"), nullptr);
  EXPECT_EQ(Describe(world.Planner.GetLevelOverPrompt()), "105208 (level_over)");
  EXPECT_EQ(Describe(world.Planner.GetLevelAutoPrompt()), "105256 (level_auto)");
  EXPECT_EQ(Describe(world.Planner.GetHomeSceneToLevelPrompt()), "105256 (lobby_to_level)");
  EXPECT_EQ(world.Planner.GetBuyPageClosedPrompt(), nullptr);
  // No template is opened for 111111, and a result still comes back. Whether it may be shown is in
  // ShouldShow, which follows the loaded interstitial, so a caller has to read that and not test
  // for null.
  const auto custom = world.Planner.GetCustomIntersitialResult(111111, "custom");
  EXPECT_TRUE(custom->AdPrompt.ShouldShow);
  world.InterstitialReady = false;
  EXPECT_FALSE(world.Planner.GetCustomIntersitialResult(111111, "custom")->AdPrompt.ShouldShow);
}

}  // namespace
}  // namespace Vevidu::Game
