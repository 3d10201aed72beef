/*
 * Drives AnalyticsManager through its public calls and checks what reaches the back ends or comes
 * back to the caller. The event tests attach a recording back end whose sampler lets everything
 * through, so the recorder first gets the user properties refreshed for an event and then the
 * event itself. The manager owns each recorder, and the tests keep a raw pointer to read it. Tests
 * of the player's data build a test bed, whose Init must succeed first, while the match tests read
 * returned properties with no back end attached.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/hub/testing/HubScope.h"
#include "common/testing/TempDirectory.h"
#include "content/grants/GrantContext.h"
#include "engine/core/TestLogSink.h"
#include "features/analytics/AnalyticsManager.h"
#include "features/analytics/PermissiveAnalyticsSampler.h"
#include "features/analytics/StatsNames.h"
#include "game/match/player_match.pb.h"
#include "match/play/IRankingChallengeManager.h"
#include "platform/analytics/AmplitudeClient.h"
#include "player/ports/ILeagueManager.h"
#include "player/ports/IPlayerPreferencesManager.h"
#include "player/ports/ISocialManager.h"
#include "player/testing/PlayerTestBed.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "services/social/matches/Match.h"

namespace Vevidu::Game {
namespace {

// Keeps every event as it arrived and the names of the user properties set
// since the last event.
class RecordingProvider : public IAnalyticsProvider {
 public:
  struct Event {
    std::string action;
    std::vector<std::pair<std::string, std::string>> properties;  // name, value text
    std::vector<std::string> userPropertiesBefore;
  };

  void Count(const std::string& action, AnalyticsProperties& properties) override {
    Event event{action, {}, std::move(pending)};
    // A moved-from vector is valid but its content is unspecified, so it is cleared before the
    // next event's names are gathered.
    pending.clear();
    // The map is walked in StatsProp order, so the recorded list follows the enumeration and not
    // the order the caller wrote.
    for (const auto& [key, value] : properties)
      event.properties.emplace_back(StatsNames::Of(key), AnalyticsValueText(value));
    events.push_back(std::move(event));
  }
  void SetPlayerProperty(const std::string& key, const std::any& /*value*/) override { pending.push_back(key); }

  std::vector<Event> events;
  std::vector<std::string> pending;
};

class AnalyticsManagerTest : public ::testing::Test {
 protected:
  AnalyticsManagerTest() {
    auto provider = std::make_unique<RecordingProvider>();
    // Taken before the move, since the manager owns the back end from then on; the pointer is good
    // for as long as `manager_` lives.
    recorder_ = provider.get();
    manager_.AddProvider(std::move(provider), std::make_unique<PermissiveAnalyticsSampler>());
  }

  // Members are built top to bottom and destroyed in reverse, so the hubs and the log sink exist
  // before the manager and outlast it.
  HubScope hubs_;
  Engine::TestLogSink log_;
  AnalyticsManager manager_{{.IsReleaseBuild = false, .ProductAnalyticsApiKey = "test-key"}};
  RecordingProvider* recorder_ = nullptr;
};

using Expected = std::vector<std::pair<std::string, std::string>>;

struct PropertyCase {
  const char* name;
  AnalyticsProperties given;
  Expected delivered;  // in key order, `sample` first
  std::vector<std::string> logLines;
};

// AnalyticsTypeName has no name of its own for this type and falls back to the implementation's,
// so the expected log line stops after `type: `.
enum class SomeKind { First };

TEST_F(AnalyticsManagerTest, PropertiesAreDerivedAndCulledBeforeEveryBackEnd) {
  // `primary_source` takes `additional_source` when that key is present, else `source`, and
  // replaces what the caller put there. Presence decides, not content: with source `shop` and a
  // null additional source, the null is copied to `primary_source`, both are culled, and `shop` is
  // not used as a fallback. Without either source none is derived. Culling costs the event only
  // that property: the 16-bit 3 goes, while `sample` 100 is still delivered.
  const std::vector<PropertyCase> cases = {
      {"source alone",
       {{StatsProp::source, std::string("shop")}},
       {{"sample", "100"}, {"source", "shop"}, {"primary_source", "shop"}},
       {}},
      {"both sources",
       {{StatsProp::source, std::string("shop")}, {StatsProp::additional_source, std::string("offer")}},
       {{"sample", "100"}, {"source", "shop"}, {"additional_source", "offer"}, {"primary_source", "offer"}},
       {}},
      {"a null additional source",
       {{StatsProp::source, std::string("shop")}, {StatsProp::additional_source, std::any()}},
       {{"sample", "100"}, {"source", "shop"}},
       {"stat contains null property value, culling prop: stat: game_started property: additional_source",
        "stat contains null property value, culling prop: stat: game_started property: primary_source"}},
      {"no source", {{StatsProp::quantity, std::int32_t{3}}}, {{"sample", "100"}, {"quantity", "3"}}, {}},
      {"an existing primary source is overwritten",
       {{StatsProp::source, std::string("shop")}, {StatsProp::primary_source, std::string("old")}},
       {{"sample", "100"}, {"source", "shop"}, {"primary_source", "shop"}},
       {}},
      {"an enumeration",
       {{StatsProp::type, SomeKind::First}, {StatsProp::id, std::int64_t{7}}},
       {{"sample", "100"}, {"id", "7"}},
       {"stat contains invalid property type, culling prop: stat: game_started property: type type: "}},
      {"a 16-bit integer",
       {{StatsProp::quantity, std::int16_t{3}}},
       {{"sample", "100"}},
       {"stat contains invalid property type, culling prop: stat: game_started property: quantity type: int16"}},
      {"a list",
       {{StatsProp::points, std::vector<std::int32_t>{1, 2}}},
       {{"sample", "100"}},
       {"stat contains invalid property type, culling prop: stat: game_started property: points type: "}},
      {"the six accepted types",
       {{StatsProp::quantity, std::int32_t{1}},
        {StatsProp::id, std::int64_t{2}},
        {StatsProp::average, 0.5F},
        {StatsProp::value, 1.25},
        {StatsProp::name, std::string("n")},
        {StatsProp::accepted, true}},
       {{"sample", "100"},
        {"value", "1.25"},
        {"quantity", "1"},
        {"accepted", "True"},
        {"id", "2"},
        {"name", "n"},
        {"average", "0.5"}},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log_.Clear();
    recorder_->events.clear();
    // Count adds to this dictionary and removes culled entries from it, so each case hands over a
    // copy.
    AnalyticsProperties properties = c.given;
    manager_.Count(StatsNames::Of(StatsAction::game_started), properties);

    ASSERT_EQ(recorder_->events.size(), 1u) << "the event is still delivered";
    EXPECT_EQ(recorder_->events[0].properties, c.delivered);
    EXPECT_EQ(properties.size(), c.delivered.size()) << "the caller's dictionary is the one that travelled";
    for (const auto& line : c.logLines) EXPECT_EQ(log_.Matching(line).size(), 1u) << line;
    // The total shows that no property beyond the listed ones was culled.
    EXPECT_EQ(log_.Matching("culling prop").size(), c.logLines.size());
  }
}

// The fixture sets up no player, so the refresh leaves out the player's own properties. The whole
// list is compared, which fixes the order too: two names before the place of the player block and
// two after it.
TEST_F(AnalyticsManagerTest, AnEventBeforeTheFirstPlayerCarriesOnlyTheGlobalBlock) {
  manager_.Count(StatsAction::game_started, {});

  ASSERT_EQ(recorder_->events.size(), 1u);
  EXPECT_EQ(recorder_->events[0].userPropertiesBefore,
            (std::vector<std::string>{"global_sample", "is_globally_sampled", "team_type", "is_release_build"}));
}

TEST(AnalyticsManagerPlayerTest, WithAPlayerThePlayerBlockComesBetween) {
  Common::TempDirectory dir;
  PlayerTestBed bed(dir.Path());
  ASSERT_TRUE(bed.Init().Successful);
  auto provider = std::make_unique<RecordingProvider>();
  RecordingProvider* recorder = provider.get();
  AnalyticsManager manager({});
  manager.AddProvider(std::move(provider), std::make_unique<PermissiveAnalyticsSampler>());

  manager.Count(StatsAction::game_started, {});

  ASSERT_EQ(recorder->events.size(), 1u);
  std::vector<std::string> expected = {"global_sample", "is_globally_sampled", "days_since_install",
                                       "iap_spent",     "subs_spent",          "ads_spent",
                                       "ltv",           "iap_count",           "ad_free",
                                       "ad_free_type",  "ad_free_days_left"};
  // `TIS` is sent only for a record with a player history and sits in the middle of the list, so
  // the names after it are appended once that is known.
  if (bed.Record().has_player_history()) expected.emplace_back("TIS");
  for (const char* name : {"TRVS", "high_itt_loaded", "high_rv_loaded", "team_type", "is_release_build"}) {
    expected.emplace_back(name);
  }
  EXPECT_EQ(recorder->events[0].userPropertiesBefore, expected);
}

// Keeps the text of every user property as last set.
class PropertyRecorder : public IAnalyticsProvider {
 public:
  void Count(const std::string& /*action*/, AnalyticsProperties& /*properties*/) override {}
  void SetPlayerProperty(const std::string& key, const std::any& value) override {
    values[key] = AnalyticsValueText(value);
  }
  std::map<std::string, std::string> values;
};

class FixedLocale : public IPlayerPreferencesManager {
 public:
  std::string Locale() const override { return "de-DE"; }
};

TEST(AnalyticsManagerPlayerTest, TheAdFreePropertiesFollowTheBuildAndTheAdFreeDate) {
  Common::TempDirectory dir;
  PlayerTestBed bed(dir.Path());
  ASSERT_TRUE(bed.Init().Successful);
  FixedLocale locale;
  ServiceLocator::SetPreferences(&locale);
  struct Case {
    const char* name;
    bool adsEnabled;
    // Offset from the bed's game clock, negative for a date already past; none means the record
    // holds no date.
    std::optional<double> adFreeDaysFromNow;
    const char* adFree;
    const char* type;
    const char* daysLeft;
  };
  // Days left are cut toward zero and not clamped: 3.5 gives 3 and -2.5 gives -2. Without ads in
  // the build the type is `game_disabled` even with a date ahead, and the days are still counted.
  // Half days keep the results clear of a whole-day edge, where a passing moment could change the
  // number.
  const Case cases[] = {
      {"ads on, no date", true, std::nullopt, "False", "ads_enabled", "0"},
      {"three and a half days to go", true, 3.5, "True", "ad_free_time", "3"},
      {"a date two and a half days ago", true, -2.5, "False", "ads_enabled", "-2"},
      {"a build without ads", false, 3.5, "True", "game_disabled", "3"},
  };
  for (const auto& c : cases) {
    auto provider = std::make_unique<PropertyRecorder>();
    PropertyRecorder* recorder = provider.get();
    AnalyticsManager manager({.AreAdsEnabled = c.adsEnabled, .FrameworkVersion = "2.7.1"});
    manager.AddProvider(std::move(provider), std::make_unique<PermissiveAnalyticsSampler>());
    if (c.adFreeDaysFromNow) {
      const auto until = bed.Time.GameTime() + Common::TimeSpan::FromDays(*c.adFreeDaysFromNow);
      *bed.Record().mutable_ad_free_date() = game::ToTimestamp(until);
    } else {
      // The cases share one record, so a date left by another case has to be removed.
      bed.Record().clear_ad_free_date();
    }
    manager.UpdateAllPlayerProperties();
    // For a property that was not set, operator[] yields an empty text, so its absence fails as a
    // mismatch.
    EXPECT_EQ(recorder->values["ad_free"], c.adFree) << c.name;
    EXPECT_EQ(recorder->values["ad_free_type"], c.type) << c.name;
    EXPECT_EQ(recorder->values["ad_free_days_left"], c.daysLeft) << c.name;
    EXPECT_EQ(recorder->values["locale"], "de-DE") << c.name;
    EXPECT_EQ(recorder->values["tw_version"], "2.7.1") << c.name;
  }
}

// Enabled from the start, with a tier the test can change between refreshes; the tier begins
// empty.
class FixedLeague : public ILeagueManager {
 public:
  bool IsEnabled() const override { return true; }
  std::string CurrentLeague() const override { return tier; }
  std::string tier;
};

class LeagueOnlySocial : public ISocialManager {
 public:
  ILeagueManager* Leagues() override { return &league; }
  FixedLeague league;
};

TEST_F(AnalyticsManagerTest, TheLeaguePropertyNeedsALeagueManagerWithATier) {
  auto provider = std::make_unique<PropertyRecorder>();
  PropertyRecorder* recorder = provider.get();
  manager_.AddProvider(std::move(provider), std::make_unique<PermissiveAnalyticsSampler>());
  LeagueOnlySocial social;
  ServiceLocator::SetSocial(&social);
  manager_.UpdateAllPlayerProperties();
  // An empty tier leaves the property unset instead of sending an empty text. The check uses
  // contains because operator[] would insert the key it looks for.
  EXPECT_FALSE(recorder->values.contains("actual_league")) << "no tier yet";
  social.league.tier = "pro2";
  manager_.UpdateAllPlayerProperties();
  EXPECT_EQ(recorder->values["actual_league"], "pro2");
  EXPECT_FALSE(recorder->values.contains("push_notifs_on")) << "no push manager without the social client";
  EXPECT_FALSE(recorder->values.contains("login")) << "no account manager";
}

TEST(AnalyticsManagerPlayerTest, TheWalletCountsBothRegisteredResources) {
  Common::TempDirectory dir;
  PlayerTestBed bed(dir.Path());
  AnalyticsManager manager({.ProductAnalyticsApiKey = "test-key"});
  auto provider = std::make_unique<RecordingProvider>();
  RecordingProvider* recorder = provider.get();
  manager.AddProvider(std::move(provider), std::make_unique<PermissiveAnalyticsSampler>());
  // This client is one instance for the whole process, so it is reset before Init attaches a back
  // end to it and again at the end, which keeps events from leaking between tests.
  Platform::Analytics::AmplitudeClient::Instance().Reset();
  manager.Init();

  // The bed is not initialised yet, so there is no player and nothing is counted, although Init
  // has already registered the resources.
  manager.LogInventory();
  EXPECT_TRUE(recorder->events.empty()) << "no player, no wallet";

  ASSERT_TRUE(bed.Init().Successful);
  manager.LogInventory();
  ASSERT_EQ(recorder->events.size(), 1u);
  EXPECT_EQ(recorder->events[0].action, "econ_wallet");
  std::vector<std::string> keys;
  for (const auto& [name, text] : recorder->events[0].properties) keys.push_back(name);
  EXPECT_EQ(keys, (std::vector<std::string>{"sample", "coins", "score_currency"}));
  Platform::Analytics::AmplitudeClient::Instance().Reset();
}

TEST_F(AnalyticsManagerTest, OnlyTrackedResourcesCountTheirChanges) {
  // Init adds the product-analytics back end over the SDK's shared instance.
  Platform::Analytics::AmplitudeClient::Instance().Reset();
  manager_.Init();
  const GrantContext grant(GrantContextType::Unknown, StatsProperties{{StatsProp::additional_source, "offer"}});
  // Two ways to stay silent: coins are tracked but the delta is 0, and the score currency moves by
  // 5 but is registered for the wallet alone.
  manager_.LogResourceChanged(AnalyticsManager::CoinsEtid, 70, 0, grant, false);
  manager_.LogResourceChanged(AnalyticsManager::ScoreCurrencyEtid, 70, 5, grant, false);
  EXPECT_TRUE(recorder_->events.empty()) << "no change, and a resource tracked in the wallet only";

  // A negative delta counts as spending and is reported as a positive quantity: -30 with a new
  // balance of 70 gives `quantity` 30 and `new_value` 70. The last argument, for an expiring
  // resource, puts a prefix on the template name.
  manager_.LogResourceChanged(AnalyticsManager::CoinsEtid, 70, -30, grant, true);
  ASSERT_EQ(recorder_->events.size(), 1u);
  const auto& event = recorder_->events[0];
  EXPECT_EQ(event.action, "econ_resource_spent");
  const auto value = [&](const std::string& key) {
    for (const auto& [name, text] : event.properties) {
      if (name == key) return text;
    }
    return std::string("(absent)");
  };
  EXPECT_EQ(value("quantity"), "30");
  EXPECT_EQ(value("new_value"), "70");
  // Searching backwards from position 0 can match only at the start, so this checks the prefix and
  // leaves the rest of the name open.
  EXPECT_EQ(value("entity_template_name").rfind("expiring_", 0), 0u);
  EXPECT_EQ(value("primary_source"), "offer");
  EXPECT_EQ(Platform::Analytics::AmplitudeClient::Instance().Events().size(), 1u) << "both back ends got it";
  Platform::Analytics::AmplitudeClient::Instance().Reset();
}

TEST(AnalyticsMatchPropertiesTest, TheOpponentDispositionAndResultFollowTheMatch) {
  HubScope hubs;
  game::Player me;
  me.set_id(11);
  // Makes 11 the current player, which decides whose points become `score` and whose
  // `opponent_score`.
  HubScope::StandInPlayer(nullptr, &me);
  struct Case {
    const char* name;
    bool bot;
    std::string status;
    bool conceded;
    std::int32_t turns;
    // The order of entries does not matter: the lost bot match lists 22 first and still reports
    // 150 as the player's own score.
    std::vector<std::pair<std::int64_t, std::int32_t>> scores;  // player, score
    StatsProperties expected;                                   // besides the mode, id and source
  };
  const std::string complete = Services::Social::Match::MatchStatus_Complete;
  const std::string inProgress = Services::Social::Match::MatchStatus_InProgress;
  // A concession is weighed before the status: on turn 1 it gives `canceled` even for a complete
  // match, on turn 6 `conceded`. Otherwise a complete match is `completed` and a running one
  // `incomplete`. Scores need both players in the game state, so a state with 11 alone yields
  // neither. `result` also needs a complete match: 50 against 70 still running has none, while 0
  // against 0 in the canceled match is a `draw`.
  const std::vector<Case> cases = {
      {"a finished draw",
       false,
       complete,
       false,
       10,
       {{11, 120}, {22, 120}},
       {{StatsProp::opponent, "random"},
        {StatsProp::status, complete},
        {StatsProp::disposition, "completed"},
        {StatsProp::score, 120},
        {StatsProp::opponent_score, 120},
        {StatsProp::result, "draw"}}},
      {"a lost bot match",
       true,
       complete,
       false,
       10,
       {{22, 200}, {11, 150}},
       {{StatsProp::opponent, "bot"},
        {StatsProp::status, complete},
        {StatsProp::disposition, "completed"},
        {StatsProp::score, 150},
        {StatsProp::opponent_score, 200},
        {StatsProp::result, "lost"}}},
      {"one player in the game state",
       false,
       inProgress,
       false,
       1,
       {{11, 30}},
       {{StatsProp::opponent, "random"}, {StatsProp::status, inProgress}, {StatsProp::disposition, "incomplete"}}},
      {"conceded at once",
       false,
       complete,
       true,
       1,
       {{11, 0}, {22, 0}},
       {{StatsProp::opponent, "random"},
        {StatsProp::status, complete},
        {StatsProp::disposition, "canceled"},
        {StatsProp::score, 0},
        {StatsProp::opponent_score, 0},
        {StatsProp::result, "draw"}}},
      {"conceded later, still running",
       false,
       inProgress,
       true,
       6,
       {{11, 50}, {22, 70}},
       {{StatsProp::opponent, "random"},
        {StatsProp::status, inProgress},
        {StatsProp::disposition, "conceded"},
        {StatsProp::score, 50},
        {StatsProp::opponent_score, 70}}},
  };
  AnalyticsManager manager({});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Services::Social::Match match;
    match.UniqueId = "m1";
    match.Source = "lobby";
    match.Players = {11, 22};
    match.IsBotMatch = c.bot;
    match.Status = c.status;
    match.Conceded = c.conceded;
    match.TurnCount = c.turns;
    game::MatchGameState state;
    state.set_mode("classic");
    for (const auto& [player, score] : c.scores) {
      auto* added = state.add_players();
      added->set_player_id(player);
      added->set_score(score);
    }
    match.SetDeserializedGameState(state);

    // The whole map is compared, so a property that should not be there, such as `attempts`, fails
    // the case as well.
    StatsProperties expected = c.expected;
    expected[StatsProp::game_mode] = "classic";
    expected[StatsProp::game_id] = "m1";
    expected[StatsProp::match_source] = "lobby";
    EXPECT_EQ(manager.GetMatchProperties(match), expected);
  }
}

class FixedPlays : public IRankingChallengeManager {
 public:
  game::RankingChallengeState* GetState(game::Player& /*player*/) override { return nullptr; }
  std::int32_t GetCurrentDayIndex() override { return 0; }
  std::int32_t GetCurrentDayPlayCount() const override { return 3; }
  Engine::Task<void> SetTodaysScore(std::int32_t /*score*/) override { return Engine::CompletedTask(); }
};

TEST(AnalyticsMatchPropertiesTest, OnlyARankingChallengeMatchCarriesTodaysAttempts) {
  HubScope hubs;
  AnalyticsManager manager({});
  game::LocalMatch ranking;
  ranking.set_local_match_type(game::RankingChallenge);
  game::LocalMatch journey;
  journey.set_local_match_type(game::DuelJourney);
  FixedPlays plays;
  struct Case {
    const char* name;
    game::LocalMatch* local;
    bool withManager;
    std::optional<std::int32_t> attempts;
  };
  // `attempts` needs both a local match of the ranking type and an installed manager. The other
  // three cases each take one of these away: a different match type, no local match, or no
  // manager.
  for (const Case& c :
       {Case{"a ranking match", &ranking, true, 3}, Case{"a ladder match", &journey, true, {}},
        Case{"a service match", nullptr, true, {}}, Case{"a ranking match without its manager", &ranking, false, {}}}) {
    SCOPED_TRACE(c.name);
    // Set on every pass, with null to take the manager out again, because the pointer from the
    // pass before would otherwise stay in place.
    ServiceLocator::SetRankingChallenge(c.withManager ? &plays : nullptr);
    Services::Social::Match match;
    match.LocalMatch = c.local;
    const StatsProperties properties = manager.GetMatchProperties(match);
    const auto found = properties.find(StatsProp::attempts);
    ASSERT_EQ(found != properties.end(), c.attempts.has_value());
    // std::get throws when the variant holds another type, so this also fixes the value as a
    // 32-bit integer.
    if (c.attempts) EXPECT_EQ(std::get<std::int32_t>(found->second), *c.attempts);
  }
}

}  // namespace
}  // namespace Vevidu::Game
