/*
 * Runs RequirementManager against a real Player whose state is written straight into its record,
 * while fakes answer for the sources outside that record. The fixture builds a content pack, hands
 * it to the test bed and installs the fakes, so every test starts from the same templates and then
 * adds the counters, flags or balances it needs. Requirements are judged through the player for
 * measured values, or through a provider that records what it was asked when evaluation order
 * matters. Captured log lines serve as evidence as well, because several failures read as a plain
 * 0 and differ only in their message.
 */
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "player/rules/RequirementManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/time/DateTimeExtensions.h"
#include "content/requirements/DictionaryRequirementsValueProvider.h"
#include "engine/core/TestLogSink.h"
#include "player/Player.h"
#include "player/ports/IAdjustManager.h"
#include "player/ports/IDailyBonusManager.h"
#include "player/ports/IExperimentManager.h"
#include "player/ports/ILeagueManager.h"
#include "player/ports/IPlayerPreferencesManager.h"
#include "player/ports/ISocialManager.h"
#include "player/ports/ISubscriptionStatus.h"
#include "player/ports/IWordProgress.h"
#include "player/rules/Feature.h"
#include "player/testing/PlayerRulesTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/InitialValue.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/RequirementCheck.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

using Common::DateTime;
using game::EqualTo;
using game::GreaterThanOrEqualTo;
using game::LessThan;

// Resources, features, rewards, the tile, the engagement template and NoComponents are registered
// by Pack(). The level, stage, bonus and prompt ids have no template: they mean something only to
// the fakes below or to the player record.
constexpr std::int32_t Gold = 9101;
constexpr std::int32_t Xp = 9102;
constexpr std::int32_t Silver = 9103;
constexpr std::int32_t OpenFeature = 9201;
constexpr std::int32_t LockedFeature = 9202;
constexpr std::int32_t HiddenFeature = 9203;
constexpr std::int32_t SelfRequiringFeature = 9204;
constexpr std::int32_t FreeReward = 9301;
constexpr std::int32_t GatedReward = 9302;
constexpr std::int32_t OwnedTile = 9401;
constexpr std::int32_t EngagementTemplate = 9501;
constexpr std::int32_t CompletedLevel = 9601;
constexpr std::int32_t OpenLevel = 9602;
constexpr std::int32_t CompletedStage = 9611;
constexpr std::int32_t ReadyBonus = 9701;
constexpr std::int32_t Prompt = 9901;
// A template that exists but carries no component. It reaches the "component is missing" paths,
// whereas an id such as 123, absent from the pack, reaches the "template is missing" ones.
constexpr std::int32_t NoComponents = 9999;

game::Requirement Check(game::RequirementType type, game::RequirementCheckType check, std::int32_t amount,
                        const std::string& subject = "", std::int32_t subjectId = 0) {
  return TestResources::Check(type, check, amount, subject, subjectId);
}

// The amount defaults to 1 because a combining type reads 1 when it holds and 0 when it does not.
// Passing 0 therefore inverts the outcome: an And with a failing operand reads 0, and 0 == 0
// passes.
game::Requirement Composite(game::RequirementType type, std::vector<game::Requirement> operands,
                            std::int32_t amount = 1) {
  game::Requirement composite = Check(type, EqualTo, amount);
  for (auto& operand : operands) *composite.add_sub_requirements() = operand;
  return composite;
}

// Operands with a fixed outcome, so that a combining test depends on the combining rule and not on
// player state.
game::Requirement Passing() { return Check(game::TrueRequirement, EqualTo, 0); }
game::Requirement Failing() { return Check(game::Unachieveable, EqualTo, 0); }

// The version to compare with travels as text in the subject; the amount stays 0 and plays no part
// in the expected results.
game::Requirement Version(const std::string& subject, game::RequirementCheckType check) {
  return Check(game::ApplicationVersionRequirement, check, 0, subject);
}

// Calling mutable_feature() already creates the component, so ignoring the returned reference
// still leaves a valid feature, one without requirements, which reads as open. Pack() finishes
// with each reference before it adds the next template.
game::FeatureComponent& AddFeature(TestContentPack& pack, std::int32_t id) {
  return *pack.Add(id, "e_feature_" + std::to_string(id), {game::Feature}).mutable_components()->mutable_feature();
}

// Each feature stands for one outcome: no requirements at all, an unlock list the tests can
// satisfy through the counter "unlock", a visible list that fails beside an unlock list that
// passes, and an unlock list that asks about the feature itself.
TestContentPack Pack() {
  TestContentPack pack;
  TestResources::Add(pack, Gold, 0, 100000);
  TestResources::Add(pack, Xp, 0, 100000);
  TestResources::Add(pack, Silver, 0, 100000);
  TestResources::Add(pack, KnownETs::ScoreCurrency, 0, 100000);
  AddFeature(pack, OpenFeature);
  *AddFeature(pack, LockedFeature).mutable_requirements()->add_unlock() =
      Check(game::CounterRequirement, GreaterThanOrEqualTo, 1, "unlock");
  // The passing unlock entry matters: with it, the feature can only be closed by its visible list,
  // so a check that looked at unlocking alone would wrongly report it open.
  game::FeatureComponent& hidden = AddFeature(pack, HiddenFeature);
  *hidden.mutable_requirements()->add_visible() = Failing();
  *hidden.mutable_requirements()->add_unlock() = Passing();
  *AddFeature(pack, SelfRequiringFeature).mutable_requirements()->add_unlock() =
      Check(game::FeatureUnlockedRequirement, EqualTo, 1, "", SelfRequiringFeature);
  // An empty grant component has no claim requirements and is available at once. The gated reward
  // below needs the flag "gate" at 1 or more; no test sets it, and an unset flag reads -1, so it
  // stays unavailable.
  pack.Add(FreeReward, "e_free_reward").mutable_components()->mutable_single_time_grant();
  *pack.Add(GatedReward, "e_gated_reward")
       .mutable_components()
       ->mutable_single_time_grant()
       ->mutable_claim_requirements()
       ->add_unlock() = Check(game::FlagRequirement, GreaterThanOrEqualTo, 1, "gate");
  pack.Add(OwnedTile, "e_tile").mutable_components()->mutable_tile_style();
  pack.Add(EngagementTemplate, "e_engagement");
  pack.Add(NoComponents, "e_nothing");
  // The main ladder is a feature and a level config in one template. Stored level indexes count
  // from 0 while the measured level counts from 1: index 4 is expected to read as level 5, and a
  // ladder without state as level 1.
  auto& ladder = *pack.Add(KnownETs::FeaturePlayerLevel, "e_player_level", {game::LevelConfig}).mutable_components();
  ladder.mutable_feature();
  ladder.mutable_level_config()->set_xp_currency_id(Xp);
  for (int i = 0; i < 10; ++i) ladder.mutable_level_config()->add_levels()->set_threshold(100);
  return pack;
}

// One object plays six ports, so a single pointer can be installed in every slot. The public
// fields are read on each call, which lets a test change an answer after the fixture has installed
// the object.
class FakeSources : public IWordProgress,
                    public ISubscriptionStatus,
                    public ISocialManager,
                    public ILeagueManager,
                    public IPlayerPreferencesManager,
                    public IAdjustManager {
 public:
  bool IsLevelCompleted(std::int32_t id) override { return id == CompletedLevel; }
  bool IsStageCompleted(std::int32_t id) override { return id == CompletedStage; }
  // Both conditions must hold, so the premium case passes only if the evaluator asks about exactly
  // this group.
  bool HasActiveSubscription(std::string_view groupId) override { return Subscribed && groupId == "VipSubscription"; }
  ILeagueManager* Leagues() override { return this; }
  bool IsEnabled() const override { return LeaguesEnabled; }
  std::string CurrentLeague() const override { return "Gold"; }
  std::string Locale() const override { return PreferredLocale; }
  std::string InstallNetwork() const override { return "Organic"; }
  std::string InstallCampaign() const override { return Campaign; }
  void LogSubscriptionRevenue(double, const std::string&) override {}
  void LogAdsRevenue(double, const std::string&) override {}
  void LogEvent(const std::string&) override {}
  void LogMatchComplete() override {}
  std::string AdRevMilestoneToken() const override { return ""; }
  std::string FirstRewardedAdToken() const override { return ""; }
  std::string RewardedAdToken() const override { return ""; }

  bool Subscribed = false;
  bool LeaguesEnabled = true;
  // British English keeps two cases apart: it is found in the list "en-US,en-GB", yet the English
  // requirement reads 0 for it. That requirement reads 1 for en-US, as the test without
  // preferences shows.
  std::string PreferredLocale = "en-GB";
  // Mixed case and a middle word are deliberate. "summer" matches only if letter case is ignored,
  // and "sale" occurs in the text but not at its start, so a substring search would wrongly accept
  // it.
  std::string Campaign = "SUMMER_Sale_2";
};

class FakeExperiments : public IExperimentManager {
 public:
  // Variant 3 is returned only when overrides are allowed, so the experiment case also proves that
  // the evaluator asks with overrides switched on. Otherwise the caller's default comes back.
  std::int32_t GetVariant(const std::string& name, std::int32_t defaultVal, bool allowOverrides) override {
    return name == "exp_a" && allowOverrides ? 3 : defaultVal;
  }
};

class FakeDailyBonus : public IDailyBonusManager {
 public:
  // The time is ignored; readiness depends on the id alone.
  bool HasClaimableReward(std::int32_t id, DateTime) override { return id == ReadyBonus; }
};

// Counters named "one" read 1, all others 0; remembers which it was asked about.
class CountingProvider : public IGetRequirementsValue {
 public:
  std::int32_t GetCurrentRequirementsValue(const game::Requirement& requirement, const DateTime& time) override {
    // Combining types are resolved first, with this object passed along as the provider, so their
    // operands come back through this same method one by one. Recording before this step would put
    // the composites into the list too, and the order checks would no longer see operands alone.
    if (auto combined = ServiceLocator::Requirements()->GenericGetCurrentRequirementsValue(requirement, time, *this)) {
      return *combined;
    }
    asked.push_back(requirement.check_subject());
    return requirement.check_subject() == "one" ? 1 : 0;
  }
  // Subjects in the order they were asked. It grows over the provider's whole life, so a test
  // clears it before an evaluation it wants to observe separately.
  std::vector<std::string> asked;
};

class RequirementManagerTest : public ::testing::Test {
 protected:
  // The bed has to be complete before this body runs, since player() reaches into it. Social,
  // preferences and adjust go through the global locator, while the other four sources belong to
  // the player and are set on it.
  RequirementManagerTest() {
    ServiceLocator::SetSocial(&sources);
    ServiceLocator::SetPreferences(&sources);
    ServiceLocator::SetAdjust(&sources);
    player().SetWordProgress(&sources);
    player().SetSubscriptionStatus(&sources);
    player().SetExperiments(std::make_unique<FakeExperiments>());
    player().SetDailyBonusManager(std::make_unique<FakeDailyBonus>());
  }

  Player& player() { return bed.Player(); }
  game::Player& record() { return bed.Record(); }
  // Dereferenced without a null check, so it relies on the bed having installed a manager.
  RequirementManager& manager() { return *RequirementManager::Installed(); }
  // Judges the whole requirement, comparison included, with the player as provider and the bed's
  // clock as the time.
  bool Passes(const game::Requirement& requirement) {
    return manager().CheckRequirement(requirement, player(), bed.Now());
  }
  // Returns only the measured number. The check type and amount of the requirement do not
  // influence it, which is why the table below can leave them at EqualTo 0.
  std::int32_t Value(const game::Requirement& requirement) {
    return player().GetCurrentRequirementsValue(requirement, bed.Now());
  }

  // Member order matters: the sink is constructed before the bed and destroyed after it, and the
  // constructor body needs both the bed and the sources to exist already.
  Engine::TestLogSink log;
  PlayerRulesTestBed bed{Pack()};
  FakeSources sources;
};

// State for all types is written first and then measured through one table. A new type needs its
// state here and a row there; the loop derives the passing and failing checks itself.
TEST_F(RequirementManagerTest, EveryTypeIsMeasuredFromItsSourceAndPassesOrFailsOnIt) {
  const DateTime now = bed.Now();
  (*record().mutable_wallet())[Gold] = 7;
  // Of the two expiring units one has an hour left and one ran out a second ago. Only the live one
  // counts, so the resource reads 7 + 1 = 8.
  auto& expiring = (*record().mutable_expiring_wallet())[Gold];
  *expiring.add_expirations() = game::ToTimestamp(now.AddHours(1));
  *expiring.add_expirations() = game::ToTimestamp(now.AddSeconds(-1));
  player().SetCounter("wins", 4);
  // Opens LockedFeature for the "unlocked by a counter" row. Among the flags that follow,
  // UXScript_9801 is what the UX script row with id 9801 reads; 9802 has no such flag and reads 0.
  player().SetCounter("unlock", 1);
  (*record().mutable_flags())["f"] = 2;
  (*record().mutable_flags())["UXScript_9801"] = 1;
  auto* history = record().mutable_player_history();
  history->set_total_levels_completed(12);
  history->set_total_bonus_words_found(5);
  history->set_forced_interstitials_seen(3);
  history->set_session_count(6);
  // Lifetime spend adds both fields: 1998 + 500 = 2498.
  record().set_lifetime_spend_cents(1998);
  record().set_lifetime_spend_subscription_cents(500);
  *record().mutable_install_date() = game::ToTimestamp(now.AddDays(-3).AddSeconds(-1));
  // 2^31 is one more than a 32-bit signed integer can hold. The measured value keeps the low 32
  // bits and is therefore expected as INT_MIN, not clamped to the maximum.
  record().set_session_seconds(std::int64_t{1} << 31);
  // Four records, fewer than the five the row mentions, so all of them count: (1 + 2 + 3 + 4) / 4
  // = 2.5, expected as 2.
  for (float cpm : {1.f, 2.f, 3.f, 4.f}) {
    (*record().mutable_ad_revenue_records())["rv"].add_records()->set_observed_cpm(cpm);
  }
  auto* stats = record().mutable_player_stats();
  stats->set_games_played(212);
  stats->set_seconds_played(48200);
  stats->set_games_started(7);
  // Total turns is the sum over the indexes: 1 + 2 + 3 = 6.
  for (int rounds : {1, 2, 3}) stats->add_total_rounds_by_index(rounds);
  (*record().mutable_cosmetics_state()->mutable_tile_states())[OwnedTile].set_level(1);
  record().mutable_daily_challenge_state()->set_daily_challenge_index(3);
  // The mean of 3 and 4 is 3.5 and reads 4. Together with the engagement values set next, where
  // 2.5 reads 2 and 3.5 reads 4, this pins rounding of halves to the even neighbour; truncating or
  // always rounding up would break one of them.
  for (int turns : {3, 4}) record().add_recent_days_turns_played(turns);
  (*record().mutable_engagement_mod_values())["eng_x"] = 2.5f;
  (*record().mutable_engagement_mod_values())["e_engagement"] = 3.5f;
  (*record().mutable_forced_presentations())[Prompt].set_reject_streak(2);
  (*record().mutable_level_state())[KnownETs::FeaturePlayerLevel].set_level_index(4);
  // Off by default in the fake; without it the premium row would read 0, as the account is not
  // marked gratis here.
  sources.Subscribed = true;
  // The expected value is taken back from the record rather than written out. The date lies three
  // days and one second before now, so days since install must read 3 whole days.
  const auto installed =
      static_cast<std::int32_t>(Common::DateTimeExtensions::ToUnixTime(game::ToDateTime(record().install_date())));

  struct Case {
    std::string name;
    game::Requirement requirement;
    std::int32_t value;
  };
  using game::RequirementType;
  // EqualTo and 0 are placeholders; the loop below fills in the real comparison for each row.
  auto measure = [](RequirementType type, std::string subject = "", std::int32_t id = 0) {
    return Check(type, EqualTo, 0, subject, id);
  };
  // Rows come in pairs where a near miss matters. The platform name is compared with its letter
  // case while the install network ignores it, an unset flag reads -1 where an unset counter reads
  // 0, and a template id takes precedence over the subject when an engagement value is looked up.
  const std::vector<Case> cases = {
      {"resource with live expiring units", measure(game::ResourceRequirement, "", Gold), 8},
      {"counter", measure(game::CounterRequirement, "wins"), 4},
      {"counter never set", measure(game::CounterRequirement, "losses"), 0},
      {"word level completed", measure(game::WordLevelCompletedRequirement, "", CompletedLevel), 1},
      {"word level open", measure(game::WordLevelCompletedRequirement, "", OpenLevel), 0},
      {"word stage completed", measure(game::WordStageCompletedRequirement, "", CompletedStage), 1},
      {"total levels completed", measure(game::TotalLevelsCompletedRequirement), 12},
      {"premium by subscription", measure(game::PremiumAccountRequirement), 1},
      {"feature open", measure(game::FeatureUnlockedRequirement, "", OpenFeature), 1},
      {"feature unlocked by a counter", measure(game::FeatureUnlockedRequirement, "", LockedFeature), 1},
      {"feature hidden", measure(game::FeatureUnlockedRequirement, "", HiddenFeature), 0},
      {"history of bonus words", measure(game::PlayerHistoryRequirement, "BonusWords"), 5},
      {"history of ads seen", measure(game::PlayerHistoryRequirement, "AdsSeen"), 3},
      {"daily bonus ready", measure(game::DailyBonusUnlockedAndReadyRequirement, "", ReadyBonus), 1},
      {"daily bonus not ready", measure(game::DailyBonusUnlockedAndReadyRequirement, "", ReadyBonus + 1), 0},
      {"UX script complete", measure(game::UxScriptCompleteRequirement, "", 9801), 1},
      {"UX script not complete", measure(game::UxScriptCompleteRequirement, "", 9802), 0},
      {"single time reward available", measure(game::SingleTimeRewardAvailableRequirement, "", FreeReward), 1},
      {"single time reward gated", measure(game::SingleTimeRewardAvailableRequirement, "", GatedReward), 0},
      {"platform", measure(game::PlatformRequirement, "android"), 1},
      {"other platform", measure(game::PlatformRequirement, "Android"), 0},
      {"flag", measure(game::FlagRequirement, "f"), 2},
      {"flag never set", measure(game::FlagRequirement, "g"), -1},
      {"experiment variant", measure(game::ExperimentVariantRequirement, "exp_a"), 3},
      {"unix timestamp", measure(game::UnixTimestampRequirement), 1'717'243'200},
      {"lifetime spend", measure(game::LifetimeSpendRequirement), 2498},
      {"days since install", measure(game::DaysSinceInstallRequirement), 3},
      {"install date", measure(game::InstallDateRequirement), installed},
      {"league tier", measure(game::LeagueTierRequirement, "Gold"), 1},
      {"other league tier", measure(game::LeagueTierRequirement, "Silver"), 0},
      {"xp level of the main ladder", measure(game::XpLevelRequirement), 5},
      {"xp level of a ladder without state", measure(game::XpLevelRequirement, "", 123), 1},
      {"locale in a list", measure(game::LocaleRequirement, "en-US,en-GB"), 1},
      {"locale not in the list", measure(game::LocaleRequirement, "fr-FR"), 0},
      {"english", measure(game::EnglishRequirement), 0},
      {"install network, any letter case", measure(game::InstallNetworkRequirement, "organic"), 1},
      {"install campaign prefix", measure(game::InstallCampaignRequirement, "summer"), 1},
      {"install campaign not a prefix", measure(game::InstallCampaignRequirement, "sale"), 0},
      {"session seconds cut to 32 bits", measure(game::SessionSecondsRequirement), INT_MIN},
      {"average ad CPM of the oldest five", measure(game::AverageAdCpmRequirement, "rv"), 2},
      {"average ad CPM without records", measure(game::AverageAdCpmRequirement, "banner"), 0},
      {"games completed", measure(game::GamesCompletedRequirement), 212},
      {"seconds played", measure(game::SecondsPlayedRequirement), 48200},
      {"total turns", measure(game::TotalTurnsRequirement), 6},
      {"owns tile", measure(game::OwnsTileRequirement, "", OwnedTile), 1},
      {"owns other tile", measure(game::OwnsTileRequirement, "", OwnedTile + 1), 0},
      {"games started", measure(game::GamesStartedRequirement), 7},
      {"daily challenge index", measure(game::DailyChallengeIndexRequirement), 3},
      {"average daily turns, halves to even", measure(game::AverageDailyTurnsCompletedRequirement), 4},
      {"engagement value by name, 2.5 to even", measure(game::EngagementModValueRequirement, "eng_x"), 2},
      {"engagement value by template name, 3.5 to even",
       measure(game::EngagementModValueRequirement, "ignored", EngagementTemplate), 4},
      {"engagement value never stored", measure(game::EngagementModValueRequirement, "eng_y"), 0},
      {"forced prompt reject streak", measure(game::ForcedIttRejectStreakRequirement, "", Prompt), 2},
      {"session count", measure(game::SessionCountRequirement), 6},
  };
  // Each row is used three times: for the raw value, for a check that must pass and for one that
  // must fail.
  for (const Case& c : cases) {
    EXPECT_EQ(Value(c.requirement), c.value) << c.name;
    game::Requirement passing = c.requirement;
    passing.set_check_amount(c.value);
    EXPECT_TRUE(Passes(passing)) << c.name;
    // Comparing for greater than the very same value must fail: 8 > 8 is false. Reusing the value
    // instead of adding 1 also avoids any overflow at the ends of the range.
    game::Requirement failing = c.requirement;
    failing.set_check_type(game::GreaterThan);
    failing.set_check_amount(c.value);
    EXPECT_FALSE(Passes(failing)) << c.name;
  }
}

// An unmeasured type is no automatic failure. It reads 0, is logged by name, and the comparison
// then runs normally, so EqualTo 0 passes.
TEST_F(RequirementManagerTest, TypesThePlayerDoesNotMeasureReadZeroWithTheirName) {
  for (const auto type : {game::ReleaseBuildRequirement, game::EngagementLevelRequirement, game::EventActiveRequirement,
                          game::DictionaryCheckRequirement, game::UnknownRequirement}) {
    // Cleared in each round so that the count of one belongs to this type alone.
    log.Clear();
    EXPECT_TRUE(Passes(Check(type, EqualTo, 0, "subject"))) << "0 is then compared as usual";
    EXPECT_EQ(log.Matching("Unknown requirement type " + game::RequirementType_Name(type)).size(), 1u);
  }
  log.Clear();
  // History names are case-sensitive: "BonusWords" is measured in the test above, this spelling is
  // unknown and falls back to 0.
  EXPECT_EQ(Value(Check(game::PlayerHistoryRequirement, EqualTo, 0, "bonuswords")), 0);
  EXPECT_EQ(log.Matching("Unknown history value bonuswords").size(), 1u);
  EXPECT_EQ(Value(Check(game::FeatureUnlockedRequirement, EqualTo, 0, "", NoComponents)), 0);
  EXPECT_EQ(log.Matching("Couldn't find feature by id 9999").size(), 1u);
  EXPECT_EQ(Value(Check(game::SingleTimeRewardAvailableRequirement, EqualTo, 0, "", NoComponents)), 0);
  EXPECT_EQ(log.Matching("Entity template didn't have a single time grant component 9999").size(), 1u);
  // Id 123 is in no template, so the message differs from the one for 9999, whose template exists
  // without the component.
  EXPECT_EQ(Value(Check(game::SingleTimeRewardAvailableRequirement, EqualTo, 0, "", 123)), 0);
  EXPECT_EQ(log.Matching("Couldn't find entity template by to grant for single time reward 123").size(), 1u);
}

TEST_F(RequirementManagerTest, SourcesNotThereReadTheirNeutralValue) {
  // Takes away what the fixture installed. From here on every 0 has to come from the handling of a
  // missing source, not from a fake's answer.
  ServiceLocator::SetSocial(nullptr);
  ServiceLocator::SetPreferences(nullptr);
  ServiceLocator::SetAdjust(nullptr);
  player().SetExperiments(nullptr);
  player().SetSubscriptionStatus(nullptr);
  player().SetCurrentEnvironment(nullptr);
  EXPECT_EQ(Value(Check(game::LeagueTierRequirement, EqualTo, 0, "Gold")), 0);
  EXPECT_EQ(Value(Check(game::LocaleRequirement, EqualTo, 0, "en-US")), 1) << "without preferences, en-US";
  // The previous line shows en-US as the fallback locale, yet a list containing it reads 0.
  // Without preferences the subject is compared as a whole and not split at its commas.
  EXPECT_EQ(Value(Check(game::LocaleRequirement, EqualTo, 0, "en-US,en-GB")), 0);
  EXPECT_EQ(Value(Check(game::EnglishRequirement, EqualTo, 0)), 1);
  EXPECT_EQ(Value(Check(game::InstallCampaignRequirement, EqualTo, 0, "")), 0);
  EXPECT_EQ(Value(Check(game::PlatformRequirement, EqualTo, 0, "android")), 0);
  // The only lookup here whose missing source is expected to leave a log line, checked next.
  EXPECT_EQ(Value(Check(game::ExperimentVariantRequirement, EqualTo, 0, "exp_a")), 0);
  EXPECT_EQ(log.Matching("Requesting experiment manager before experiments has been setup!").size(), 1u);
  EXPECT_EQ(Value(Check(game::PremiumAccountRequirement, EqualTo, 0)), 0);
  // The subscription source is still missing, so the 1 can only come from the flag on the record.
  record().set_gratis_account(true);
  EXPECT_EQ(Value(Check(game::PremiumAccountRequirement, EqualTo, 0)), 1) << "the complimentary account counts";

  // The fake is put back first; otherwise the 0 would again be explained by the missing manager
  // and say nothing about the campaign text.
  ServiceLocator::SetAdjust(&sources);
  sources.Campaign = "";
  EXPECT_EQ(Value(Check(game::InstallCampaignRequirement, EqualTo, 0, "")), 0) << "an empty campaign never matches";
}

TEST_F(RequirementManagerTest, CombiningTypesReadOneOrZeroAndStopAsSoonAsTheOutcomeIsKnown) {
  struct Case {
    std::string name;
    game::Requirement requirement;
    bool passes;
  };
  // Not passes when none of its operands passes, so one passing operand among failing ones is
  // enough to make it fail. It is the exact opposite of Or even without operands: Or of nothing
  // passes, hence Not of nothing fails. The nested row mixes in a version check, 1.10.0 against
  // 1.9.0, to show that operands may be of any depth and kind.
  const std::vector<Case> cases = {
      {"and of nothing", Composite(game::AndRequirement, {}), true},
      {"or of nothing", Composite(game::OrRequirement, {}), true},
      {"not of nothing", Composite(game::NotRequirement, {}), false},
      {"and with a failing operand", Composite(game::AndRequirement, {Passing(), Failing()}), false},
      {"or with a passing operand", Composite(game::OrRequirement, {Failing(), Passing()}), true},
      {"or of failing operands", Composite(game::OrRequirement, {Failing(), Failing()}), false},
      {"not over a passing and a failing operand", Composite(game::NotRequirement, {Passing(), Failing()}), false},
      {"not over failing operands", Composite(game::NotRequirement, {Failing(), Failing()}), true},
      {"and compared with 0 passes when an operand fails", Composite(game::AndRequirement, {Passing(), Failing()}, 0),
       true},
      {"and compared with 0 fails when all pass", Composite(game::AndRequirement, {Passing()}, 0), false},
      {"nested, with a version operand",
       Composite(game::AndRequirement,
                 {Composite(game::OrRequirement, {Failing(), Version("1.9.0", GreaterThanOrEqualTo)}), Passing()}),
       true},
  };
  for (const Case& c : cases) EXPECT_EQ(Passes(c.requirement), c.passes) << c.name;

  CountingProvider provider;
  // Runs one combination and returns the subjects that were really evaluated. Every operand wants
  // its counter at 1, so with this provider "one" passes and any other name fails.
  const auto asked = [&](game::RequirementType type, std::vector<std::string> subjects) {
    provider.asked.clear();
    std::vector<game::Requirement> operands;
    for (const auto& subject : subjects) operands.push_back(Check(game::CounterRequirement, EqualTo, 1, subject));
    // The outcome is dropped on purpose; only the trail left in the provider is of interest.
    manager().CheckRequirement(Composite(type, operands), provider, bed.Now());
    return provider.asked;
  };
  // And stops at its first failing operand, Or and Not at their first passing one. "never" stands
  // behind the deciding operand each time and must not show up.
  EXPECT_EQ(asked(game::AndRequirement, {"one", "zero", "never"}), (std::vector<std::string>{"one", "zero"}));
  EXPECT_EQ(asked(game::OrRequirement, {"zero", "one", "never"}), (std::vector<std::string>{"zero", "one"}));
  EXPECT_EQ(asked(game::NotRequirement, {"zero", "one", "never"}), (std::vector<std::string>{"zero", "one"}));
}

TEST_F(RequirementManagerTest, ListsPassWhenAbsentOrEmptyAndStopAtTheirFirstFailure) {
  CountingProvider provider;
  const DateTime now = bed.Now();
  google::protobuf::RepeatedPtrField<game::Requirement> list;
  // The result converts to bool and also carries the first failed requirement, which is null when
  // the list passes.
  RequirementResult result = manager().CheckRequirements(list, provider, now);
  EXPECT_TRUE(result);
  EXPECT_EQ(result.FirstFailedRequirement, nullptr);

  *list.Add() = game::Requirement();
  *list.Add() = Check(game::CounterRequirement, EqualTo, 1, "one");
  EXPECT_TRUE(manager().CheckRequirements(list, provider, now)) << "an empty entry passes unasked";
  // The default-constructed entry left no trace, so it was passed without consulting the provider.
  EXPECT_EQ(provider.asked, std::vector<std::string>{"one"});

  *list.Add() = Check(game::CounterRequirement, EqualTo, 1, "zero");
  *list.Add() = Check(game::CounterRequirement, EqualTo, 1, "never");
  // The list now holds the empty entry, "one", "zero" and "never"; clearing removes the "one"
  // recorded by the earlier run.
  provider.asked.clear();
  result = manager().CheckRequirements(list, provider, now);
  EXPECT_FALSE(result);
  // Asserted rather than expected, because the next line dereferences the pointer.
  ASSERT_NE(result.FirstFailedRequirement, nullptr);
  EXPECT_EQ(result.FirstFailedRequirement->check_subject(), "zero");
  EXPECT_EQ(provider.asked, (std::vector<std::string>{"one", "zero"})) << "entries behind the failure are not asked";
}

TEST_F(RequirementManagerTest, SetChecksPassAnAbsentSetButSkippingTakesAPresentPassingList) {
  CountingProvider provider;
  const DateTime now = bed.Now();
  EXPECT_TRUE(manager().CheckVisibility(nullptr, provider, now));
  EXPECT_TRUE(manager().CheckUnlock(nullptr, provider, now));
  EXPECT_TRUE(manager().CheckCost(nullptr, provider, now));
  EXPECT_TRUE(manager().CheckVisibleAndUnlocked(nullptr, provider, now));
  // Skipping has the opposite default to the other checks: with nothing configured, nothing may be
  // skipped.
  EXPECT_FALSE(manager().CheckSkip(nullptr, provider, now));

  game::RequirementSet set;
  EXPECT_TRUE(manager().CheckVisibleAndUnlocked(&set, provider, now));
  const RequirementResult emptySkip = manager().CheckSkip(&set, provider, now);
  EXPECT_FALSE(emptySkip) << "an empty skip list fails";
  // A failed result can come without a failed requirement. Callers have to test the result itself
  // and not conclude from a null pointer that the check passed.
  EXPECT_EQ(emptySkip.FirstFailedRequirement, nullptr);
  *set.add_skip() = Check(game::CounterRequirement, EqualTo, 1, "one");
  EXPECT_TRUE(manager().CheckSkip(&set, provider, now));

  *set.add_visible() = Check(game::CounterRequirement, EqualTo, 1, "hidden");
  *set.add_unlock() = Check(game::CounterRequirement, EqualTo, 1, "locked");
  // Both lists fail at this point, since the provider reads 0 for "hidden" and "locked"; the
  // reported entry therefore reveals the order.
  RequirementResult result = manager().CheckVisibleAndUnlocked(&set, provider, now);
  EXPECT_EQ(result.FirstFailedRequirement->check_subject(), "hidden") << "visibility is judged first";
  // "one" reads 1, so visibility now passes and the failure in the unlock list comes to the
  // surface.
  set.mutable_visible(0)->set_check_subject("one");
  result = manager().CheckVisibleAndUnlocked(&set, provider, now);
  EXPECT_EQ(result.FirstFailedRequirement->check_subject(), "locked");
  *set.add_cost() = Check(game::CounterRequirement, EqualTo, 1, "zero");
  EXPECT_FALSE(manager().CheckCost(&set, provider, now));

  game::FeatureComponent feature;
  EXPECT_FALSE(manager().CheckSkip(feature, provider, now)) << "a record without requirements cannot skip";
  *feature.mutable_requirements() = set;
  // This overload takes no provider. The set asks for the counter "one", which the counting
  // provider would read as 1 but the player has not set yet, so failing here proves that the
  // player was asked.
  EXPECT_FALSE(manager().CheckVisibility(feature)) << "the current player at the game time";
  player().SetCounter("one", 1);
  EXPECT_TRUE(manager().CheckVisibility(feature));
}

TEST_F(RequirementManagerTest, VersionRequirementsCompareTheBuildNumericallyAndFailOnTextThatIsNoVersion) {
  struct Case {
    std::string subject;
    game::RequirementCheckType check;
    bool passes;
  };
  // The build is 1.10.0.
  const std::vector<Case> cases = {
      {"1.9.0", GreaterThanOrEqualTo, true},
      {"1.9.0", game::GreaterThan, true},
      {"1.10.0", EqualTo, true},
      {"1.10.0", game::LessThanOrEqualTo, true},
      {"1.11.0", LessThan, true},
      {"1.11.0", game::NotEqualTo, true},
      {"1.10.0", game::NotEqualTo, false},
      {"2.0.0", GreaterThanOrEqualTo, false},
      {"1.10.0.4", EqualTo, true},
      {"1.2", EqualTo, false},
      {"1.2", game::NotEqualTo, false},
      {"1.x.0", game::NotEqualTo, false},
      {"1.x.0", LessThan, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Passes(Version(c.subject, c.check)), c.passes)
        << c.subject << " " << game::RequirementCheckType_Name(c.check);
  }
  // Two rows use this subject, so presence is tested instead of an exact count.
  EXPECT_FALSE(log.Matching("Caught parse exception parsing application version from 1.x.0").empty());
}

TEST_F(RequirementManagerTest, AnUnknownCheckTypeFailsWithItsNumber) {
  game::Requirement requirement = Check(game::CounterRequirement, EqualTo, 0, "never");
  // A number without a named check type, as could arrive in content data. The measured value would
  // be 0, equal to the amount, so only the unknown comparison can make it fail.
  requirement.set_check_type(static_cast<game::RequirementCheckType>(6));
  EXPECT_FALSE(Passes(requirement));
  // Version checks compare in a different way from measured values, so the same unknown number is
  // sent down that path too; each contributes one of the two log lines.
  requirement.set_requirement_type(game::ApplicationVersionRequirement);
  requirement.set_check_subject("1.0.0");
  EXPECT_FALSE(Passes(requirement));
  EXPECT_EQ(log.Matching("Unknown requirement type 6").size(), 2u);
}

// A flag that was never set differs from one set to 0: -1 == 0 is false, while -1 < 1 is true.
TEST_F(RequirementManagerTest, FlagsNeverSetReadMinusOne) {
  EXPECT_FALSE(Passes(Check(game::FlagRequirement, EqualTo, 0, "unset")));
  EXPECT_TRUE(Passes(Check(game::FlagRequirement, LessThan, 1, "unset")));
}

TEST_F(RequirementManagerTest, CostsAreChargedAllOrNothingFromTheCurrentPlayer) {
  const DateTime now = bed.Now();
  auto& wallet = *record().mutable_wallet();
  // LessThan is chosen because it would not hold for a player who can pay: 10 < 5 is false.
  // Charging must look only at the resource and the amount.
  auto cost = [](std::int32_t resource, std::int32_t amount) {
    return Check(game::ResourceRequirement, game::LessThan, amount, "", resource);
  };
  google::protobuf::RepeatedPtrField<game::Requirement> costs;

  wallet[Gold] = 10;
  *costs.Add() = cost(Gold, 5);
  *costs.Add() = Check(game::CounterRequirement, EqualTo, 1, "never");
  // The counter entry would fail as a requirement, yet it neither blocks the charge nor costs
  // anything: 10 - 5 leaves 5.
  EXPECT_TRUE(manager().AssessCosts(costs, {}));
  EXPECT_EQ(wallet[Gold], 5) << "only resource entries are charged, whatever their check type";

  // Entries of one resource are summed before the check: 6 and 6 cost 12, more than the 10 held.
  struct Split {
    std::int32_t first, second;
    bool affordable;
    std::int32_t left;
  };
  // 6 + 6 = 12 is refused although each entry alone is affordable, 4 + 6 = 10 takes the balance
  // exactly to 0, and the maximum plus 1 must be summed in more than 32 bits, since a wrapped
  // negative total would look affordable.
  for (const Split& c :
       {Split{6, 6, false, 10}, Split{4, 6, true, 0}, Split{std::numeric_limits<std::int32_t>::max(), 1, false, 10}}) {
    SCOPED_TRACE(std::to_string(c.first) + "+" + std::to_string(c.second));
    costs.Clear();
    wallet[Gold] = 10;
    *costs.Add() = cost(Gold, c.first);
    *costs.Add() = cost(Gold, c.second);
    // Asked before charging, on the same wallet. It has to agree with the charge that follows and
    // leave the balance alone, or the last expectation would fail.
    EXPECT_EQ(manager().WhyCostsAreRefused(costs, player(), now).has_value(), !c.affordable) << "the screens' check";
    EXPECT_EQ(manager().AssessCosts(costs, {}), c.affordable);
    EXPECT_EQ(wallet[Gold], c.left);
  }
  // Both calls saw the cost of 12, but only one line is expected, so only one of them logs the
  // refusal.
  EXPECT_EQ(log.Matching("Failed to assess costs for 9101 wanted 12 but only have 10").size(), 1u);

  costs.Clear();
  wallet[Gold] = 10;
  wallet[Silver] = 3;
  *costs.Add() = cost(Gold, 5);
  *costs.Add() = cost(Silver, 100);
  // Drains earlier events, so that the emptiness check below speaks only of the refused charge.
  bed.TakeEvents();
  // Gold comes first and is affordable by itself. Charging entry by entry would have taken 5
  // before Silver failed, so all totals must be checked before anything is taken.
  EXPECT_FALSE(manager().AssessCosts(costs, {}));
  EXPECT_EQ(wallet[Gold], 10) << "an unaffordable entry leaves the wallet unchanged";
  EXPECT_EQ(wallet[Silver], 3);
  EXPECT_TRUE(bed.TakeEvents().empty());
  EXPECT_EQ(log.Matching("Failed to assess costs for 9103 wanted 100 but only have 3").size(), 1u);

  costs.Clear();
  wallet[Gold] = 3;
  auto& expiring = (*record().mutable_expiring_wallet())[Gold];
  // Three expiring units plus 3 in the wallet cover the cost of 5. The expiring ones are used up
  // first and the remaining 2 come from the wallet, leaving 1.
  for (int i = 0; i < 3; ++i) *expiring.add_expirations() = game::ToTimestamp(now.AddHours(i + 1));
  *costs.Add() = cost(Gold, 5);
  EXPECT_TRUE(manager().AssessCosts(costs, {{StatsProp::additional_source, std::string("shop")}}));
  EXPECT_EQ(wallet[Gold], 1) << "expiring units count and go first";
  EXPECT_EQ(player().GetExpiringResourceValue(Gold, now), 0);
  EXPECT_EQ(bed.Analytics.Changes.back().Context, GrantContextType::ResourceRequirement);
}

TEST_F(RequirementManagerTest, AFeatureIsOpenOnlyWhenVisibleAndUnlocked) {
  EXPECT_TRUE(Feature::IsUnlocked(OpenFeature));
  EXPECT_FALSE(Feature::IsUnlocked(HiddenFeature)) << "its unlock list passes, its visible list does not";
  EXPECT_FALSE(Feature::IsUnlocked(LockedFeature));
  player().SetCounter("unlock", 1);
  // The same question gets a new answer right after the counter changes, so callers may ask again
  // without any refresh.
  EXPECT_TRUE(Feature::IsUnlocked(LockedFeature)) << "nothing is cached";
  EXPECT_FALSE(Feature::IsUnlocked(NoComponents));
  EXPECT_EQ(log.Matching("Couldn't find feature by id 9999").size(), 1u);
  // The manager's own check also tells which requirement closed the feature, something the plain
  // yes or no cannot.
  EXPECT_FALSE(manager().CheckFeature(HiddenFeature).FirstFailedRequirement == nullptr);
}

TEST_F(RequirementManagerTest, AFeatureThatRequiresItselfReadsLockedInsteadOfRecursingForever) {
  // Its unlock entry wants its own state to be 1. While that is being worked out the nested
  // question reads 0, so the entry fails and the feature stays locked.
  EXPECT_FALSE(Feature::IsUnlocked(SelfRequiringFeature));
  EXPECT_FALSE(log.Matching("Feature 9204 requires itself").empty());
}

TEST_F(RequirementManagerTest, TheRecordsOwnRulesJudgeWithTheSameEvaluator) {
  google::protobuf::RepeatedPtrField<game::InitialValue> values;
  auto* vip = values.Add();
  vip->set_value(50);
  *vip->add_requirements() = Check(game::CounterRequirement, GreaterThanOrEqualTo, 1, "vip");
  // An entry without requirements passes for everyone and serves as the default. It stands last:
  // once "vip" reaches 2 both entries pass, and the earlier one with 50 is returned.
  values.Add()->set_value(10);
  EXPECT_EQ(
      game::GetInitialValue(values, game::RequirementCheck::For(GameState::RequirePlayer("test"), GameTime::Now())),
      10);
  player().SetCounter("vip", 2);
  EXPECT_EQ(
      game::GetInitialValue(values, game::RequirementCheck::For(GameState::RequirePlayer("test"), GameTime::Now())),
      50);

  // The player reads dictionary checks as 0 with a log line, so this type needs its own provider.
  // It is given the manager, which resolves the combining types around its values.
  DictionaryRequirementsValueProvider dictionary({{"score", 7}}, manager());
  const auto check = game::RequirementCheck::For(dictionary, bed.Now());
  // The score of 7 is not at least 10, so the operand fails and Not turns that into a pass.
  google::protobuf::RepeatedPtrField<game::Requirement> list;
  *list.Add() =
      Composite(game::NotRequirement, {Check(game::DictionaryCheckRequirement, GreaterThanOrEqualTo, 10, "score")});
  EXPECT_TRUE(check.Passes(list)) << "the dictionary's values through the same combining rules";
}

}  // namespace
}  // namespace Vevidu::Game
