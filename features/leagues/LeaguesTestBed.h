/*
 * Puts a player, a scripted social service and the league clients into one object that a league
 * test can hold. The constructor loads the content, sets the time to noon, opens both features and
 * hands the recorders to ServiceLocator. Start then turns its arguments into an init response and
 * builds the league client, the live-ops client and the manager from it, in that order; until it
 * runs, those three pointers are null. The clients get a clock that follows bed.Time, so a test
 * moves time there. Effects are read back from the recorders and from SentScores.
 */
#pragma once

// Test support: small league content and an assembled league world for the
// leagues feature's tests. Use it where a test needs the real league and
// live-ops clients over a scripted loopback service.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/Json.h"
#include "common/hub/ServiceLocator.h"
#include "common/time/DateTimeExtensions.h"
#include "common/time/ITimeProvider.h"
#include "features/leagues/GameLeagueManager.h"
#include "match/play/IAchievementsManager.h"
#include "player/ports/ILocalNotifManager.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/InitSocialCommand.h"
#include "services/social/PlayerProfile.h"
#include "services/social/leagues/LeagueManager.h"
#include "services/social/liveops/LiveOpsManager.h"
#include "services/social/testing/SocialLoopbackBed.h"

namespace Vevidu::Game::Testing {

using Common::JsonValue;

// The leagues feature (open while "leagues_on" is at least 1) and the booster
// (open while "booster_on" is at least 1) with three tiers: 30 min at 25 %
// for 100 coins or a video, 1 h at 50 % for 250, 2 h at 100 % for 500.
struct LeaguesTestContent {
  static constexpr const char* LeaguesFlag = "leagues_on";
  static constexpr const char* BoosterFlag = "booster_on";

  // The coin's icon, a template the screen tests draw.
  static constexpr const char* CoinIcon = "Tests/LeagueCoinIcon";

  // The coins reference is finished with before the next Add, and the booster is the last template
  // added, so neither reference is used after the pack has grown. Keep that order when adding
  // templates, unless Add is known to keep earlier references valid.
  static TestContentPack Pack() {
    TestContentPack pack;
    game::EntityTemplate& coins = pack.Add(KnownETs::Coins, "e_coins");
    coins.mutable_components()->mutable_resource()->set_storage(game::WalletStorageLocation);
    coins.mutable_components()->mutable_resource()->set_max_value(1000000);
    coins.mutable_components()->mutable_asset()->mutable_icon()->set_path(CoinIcon);
    Unlock(pack.Add(KnownETs::FeatureLeagues, "FeatureLeagues"), LeaguesFlag);
    auto& booster = pack.Add(KnownETs::FeatureLeaguesBooster, "FeatureLeaguesBooster");
    Unlock(booster, BoosterFlag);
    const struct {
      std::int32_t seconds, percent;
      bool video;
      std::int32_t coins;
    } tiers[] = {{1800, 25, true, 100}, {3600, 50, false, 250}, {7200, 100, false, 500}};
    // Tiers are appended in row order, so index 1 is the 3600-second tier at 250 coins. Reordering
    // the rows changes what a test gets when it picks a tier by index.
    for (const auto& t : tiers) {
      auto& tier = *booster.mutable_components()->mutable_league_booster()->add_tiers();
      tier.set_duration_seconds(t.seconds);
      tier.set_multiplier_percent(t.percent);
      tier.set_can_activate_rv(t.video);
      tier.set_coin_cost(t.coins);
    }
    return pack;
  }

 private:
  // Appends one check that passes while the flag is 1 or more: 0 fails, 1 and 2 pass. A second
  // call on the same template adds another check and does not replace the first.
  static void Unlock(game::EntityTemplate& et, const char* flag) {
    *et.mutable_components()->mutable_feature()->mutable_requirements()->add_unlock() =
        TestResources::Check(game::FlagRequirement, game::GreaterThanOrEqualTo, 1, flag);
  }
};

// Stands in for the achievements manager and completes at once, so awaiting code goes on without a
// frame. Both entry points append to the same list in call order, and the report step is dropped,
// so a test cannot tell from Scored which of the two was used.
struct RecordingAchievements : IAchievementsManager {
  Engine::Task<void> TryScore(game::AchievementScoreActionType type, std::optional<game::AchievementScoreValues> values,
                              std::int32_t inc) override {
    // Absent values are stored as a default message, so Scored does not distinguish "none given"
    // from "given but empty".
    Scored.push_back({type, values.value_or(game::AchievementScoreValues{}), inc});
    return Engine::CompletedTask();
  }
  Engine::Task<bool> TryScoreReportStep(game::MatchEndReportStep, game::AchievementScoreActionType type,
                                        std::optional<game::AchievementScoreValues> values, std::int32_t inc) override {
    Scored.push_back({type, values.value_or(game::AchievementScoreValues{}), inc});
    return Engine::Task<bool>::FromResult(true);
  }
  struct Call {
    game::AchievementScoreActionType type;
    game::AchievementScoreValues values;
    std::int32_t inc;
  };
  std::vector<Call> Scored;
};

// Keeps the time, the body and the stats of each request and schedules nothing. The three unnamed
// strings are dropped.
struct RecordingNotifications : ILocalNotifManager {
  void ScheduleLocalNotification(Common::DateTime utcTime, const std::string& body, const std::string&,
                                 const std::string&, const std::string& statsId, const std::string& statsAdditional,
                                 const std::string&) override {
    // The two stats strings are joined with a colon: "league" and "end" are recorded as
    // "league:end", and an empty second part still leaves the trailing colon.
    Scheduled.push_back({utcTime, body, statsId + ":" + statsAdditional});
  }
  struct Call {
    Common::DateTime at;
    std::string body;
    std::string stats;
  };
  std::vector<Call> Scheduled;
};

// The league world: a player of the small league content, the league and
// live-ops clients over a loopback social service, and the manager.
class LeaguesTestBed {
 public:
  // Used both as the profile's PlayerId and in one leaderboard row, which is how the player is
  // found on the board.
  static constexpr std::int64_t kMe = 3;
  // 2024-05-01 12:00:00 UTC.
  static constexpr std::int64_t kNoon = 1'714'564'800;
  // 604,800 seconds, the season length that League writes.
  static constexpr std::int64_t kWeek = 7 * 86'400;

  // The locator receives plain pointers to members of this bed, so they are valid only while the
  // bed lives. Keep one bed alive at a time: a second one replaces the recorders, and whichever is
  // destroyed first clears the slots for both.
  LeaguesTestBed() : bed(LeaguesTestContent::Pack()) {
    bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(kNoon));
    SetFlag(LeaguesTestContent::LeaguesFlag, 1);
    SetFlag(LeaguesTestContent::BoosterFlag, 1);
    ServiceLocator::SetAchievements(&achievements);
    ServiceLocator::SetLocalNotifs(&notifications);
  }
  ~LeaguesTestBed() {
    // The manager goes first, while the recorders are still registered and the two clients it was
    // built on still exist.
    manager.reset();
    ServiceLocator::SetAchievements(nullptr);
    ServiceLocator::SetLocalNotifs(nullptr);
  }

  // Writes straight into the player's record and replaces the old value. Setting one of the two
  // feature flags to 0 makes its unlock check fail.
  void SetFlag(const std::string& name, std::int32_t value) { (*bed.Record().mutable_flags())[name] = value; }

  // Tiers "T0".."T{n-1}" of the given scoring table; seasons of a week from `base`.
  static JsonValue League(const std::vector<std::pair<std::string, std::int32_t>>& actions,
                          std::vector<std::string> tiers = {"T0", "T1", "T2"}, std::int64_t base = kNoon - 86'400) {
    // With the default base the first season began a day before noon, so at the bed's start time
    // one day has passed and six remain. Passing kNoon as base puts the start of a season exactly
    // at the bed's time.
    JsonValue league = {{"Enabled", true}, {"RecurBaseTime", base}, {"RecurSeconds", kWeek}};
    // Created as an array before the loop, so an empty tier list is written as [] and the key is
    // still present. Actions below is handled the same way.
    league["Tiers"] = JsonValue::array();
    for (const auto& id : tiers) {
      league["Tiers"].push_back({{"Id", id},
                                 {"StayCount", 3},
                                 {"PromotionCount", 1},
                                 {"DemotionCount", 1},
                                 {"Rewards", {{"Tiers", JsonValue::array()}}}});
    }
    league["Actions"] = JsonValue::array();
    for (const auto& [name, amount] : actions) {
      league["Actions"].push_back({{"ScoringName", name}, {"ScoringAmount", amount}});
    }
    return league;
  }

  // A live-ops effect multiplying the named actions.
  static JsonValue Modifier(float multiplier, std::vector<std::string> actions) {
    // An explicit array keeps an effect without actions as [] where a default JsonValue would be
    // null.
    JsonValue list = JsonValue::array();
    for (const auto& action : actions) list.push_back(action);
    return {{"EffectType", "LeaguePointsModifier"},
            {"LeaguePointModifier", {{"Multiplier", multiplier}, {"Actions", list}}}};
  }

  // Starts the clients and the manager; `league` none: leagues disabled.
  // Effect i runs in a window of its own that ends `windowEnds[i]` seconds
  // after noon, an hour when not given.
  void Start(const std::optional<JsonValue>& league, const std::vector<JsonValue>& effects = {},
             const std::string& currentLeague = "T1", bool withBoard = true,
             const JsonValue& rewards = JsonValue::array(), const std::vector<std::int64_t>& windowEnds = {}) {
    // Everything the clients learn at startup goes into this one result: the parsed profile in Me,
    // the rest as raw JSON sections. Leaving out a section is how a test describes a server
    // without it.
    Services::Social::InitSocialResult init;
    init.Successful = true;
    JsonValue me = {{"PlayerId", kMe}, {"CurrentLeague", currentLeague}, {"LeagueRewards", rewards}};
    init.Me = Services::Social::PlayerProfile::Parse(me);
    if (league) init.RawResponse["League"] = *league;
    if (withBoard) {
      // The other player leads with 50 points and this one follows with 20, so the player starts
      // in second place.
      init.RawResponse["LeagueLeaderboard"] = {
          {"EventId", 9},
          {"Scores", JsonValue::array({{{"PlayerId", 8}, {"Score", 50}}, {{"PlayerId", kMe}, {"Score", 20}}})}};
    }
    JsonValue windows = JsonValue::array();
    for (std::size_t i = 0; i < effects.size(); ++i) {
      // Ids count from 1 so that each window is distinct. All windows open a minute before noon
      // and are therefore already running at the start time. With two effects and windowEnds of
      // {600}, the first ends at 12:10 and the second at 13:00; surplus ends are ignored.
      windows.push_back({{"UniqueId", static_cast<std::int64_t>(i + 1)},
                         {"StartsOn", kNoon - 60},
                         {"EndsOn", kNoon + (i < windowEnds.size() ? windowEnds[i] : 3600)},
                         {"TemplateName", "window"},
                         {"Configuration", {{"Effects", JsonValue::array({effects[i]})}}}});
    }
    init.RawResponse["LiveOpsInit"] = {{"Catalog", {{"LiveOpsEvents", windows}}}};
    // Start may be called again on the same bed. The old manager refers to the old clients, so it
    // must be gone before they are replaced below.
    manager.reset();
    leagues = std::make_unique<Services::Social::LeagueManager>();
    leagues->Init(social.social, init, &clock);
    liveOps = std::make_unique<Services::Social::LiveOpsManager>();
    (void)social.Await(liveOps->Init(social.social, init, &clock));
    // Built last because it takes both clients, which have been through Init by now.
    manager = std::make_unique<GameLeagueManager>(*leagues, liveOps.get());
    // Every league request succeeds with the same profile.
    social.Reply({JsonValue{{"Successful", true}, {"ErrorCode", 0}, {"Player", me}}.dump()});
  }

  // The league amounts posted so far, oldest first.
  std::vector<std::int32_t> SentScores() const {
    // Reads what has arrived so far and does not wait; use WaitFor first when a post may still be
    // on its way.
    std::vector<std::int32_t> amounts;
    for (const auto& post : social.Posts("/SocialCompressed")) {
      // Parsing with exceptions off turns a malformed body into a value that is not an object, so
      // it is skipped, as is a post without an Amount. Bodies with Amount 5, no Amount and Amount
      // 10 give {5, 10}.
      const auto body = JsonValue::parse(post.body, nullptr, false);
      if (body.is_object() && body.contains("Amount")) amounts.push_back(body["Amount"].get<std::int32_t>());
    }
    return amounts;
  }

  // Puts a running booster into the record directly, without an activation or a payment. The
  // expiry counts from noon, not from the bed's current time: Boost(50, 600) ends at 12:10 even
  // after the clock has moved, and a negative value gives one that ended before noon.
  void Boost(std::int32_t percent, std::int64_t secondsLeft) {
    auto& booster = *bed.Record().mutable_league_booster();
    booster.set_multiplier_percent(percent);
    booster.mutable_expiration()->set_seconds(kNoon + secondsLeft);
  }

  template <class T>
  T Await(Engine::Task<T> task) {
    return social.Await(task);
  }
  // Frames until the condition holds; replies come from the server's thread.
  void WaitFor(const std::function<bool()>& condition) {
    // The condition is tested before a frame is run, so one that already holds costs no frame.
    // Each failed test advances the loop by 0.05 seconds.
    Engine::PumpUntil(social.loop, [&] {
      if (condition()) return true;
      social.loop.Frame(0.05);
      return false;
    });
  }

  // Reads the player bed's time on each call and keeps no copy, so a later change to bed.Time is
  // seen at once.
  struct Clock : Common::ITimeProvider {
    explicit Clock(const PlayerTestBed& bed) : bed_(bed) {}
    Common::DateTime GetGameTime() const override { return bed_.Time.GameTime(); }

   private:
    const PlayerTestBed& bed_;
  };

  // Declaration order matters: clock binds to bed and must come after it, and the manager comes
  // last so that it is destroyed before the clients, the service and the recorders.
  PlayerTestBed bed;
  Clock clock{bed};
  RecordingAchievements achievements;
  RecordingNotifications notifications;
  Services::Social::SocialLoopbackBed social;
  std::unique_ptr<Services::Social::LeagueManager> leagues;
  std::unique_ptr<Services::Social::LiveOpsManager> liveOps;
  std::unique_ptr<GameLeagueManager> manager;
};

}  // namespace Vevidu::Game::Testing
