/*
 * Runs the flows of PellmoraGameManager, from creating and opening a match to a rematch or a
 * concession, against a test bed and fake screens. The fakes write their calls into a journal, and
 * the tests compare it line by line, so the order of loading, showing, alerting and hiding is
 * checked along with the calls themselves. Server matches go into the social client's table, but
 * these flows can neither open nor concede them, so the successful runs use local matches. Table
 * tests share one fixture across their rows, so a row either clears what the last one left or
 * builds on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/testing/FakeLocalizer.h"
#include "common/text/Loc.h"
#include "content/StatsAction.h"
#include "match/play/IMatchFlowScreens.h"
#include "match/play/LocalMatch.h"
#include "match/play/MatchEndSummary.h"
#include "match/play/PellmoraGameManager.h"
#include "match/testing/FakeLoadingHold.h"
#include "match/testing/FakeMatchFeatures.h"
#include "match/testing/MatchTestBed.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandRegistry.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/matches/Match.h"

namespace Vevidu::Game {
namespace {

using Lines = std::vector<std::string>;
using Services::Social::Match;

// Pack() gives kTunedBot to classic, the next number to classic_tb and the one after that to ftue.
// The hard bot and its turn-based sibling differ in the pack by the _tb ending of their names; the
// lone bot has no such sibling.
constexpr std::int32_t kTunedBot = 111;
constexpr std::int32_t kHardBot = 500;
constexpr std::int32_t kHardBotTb = 501;
constexpr std::int32_t kLoneBot = 600;

// The screens the flows open, as one line per call in call order.
class FakeScreens : public IMatchFlowScreens {
 public:
  void ShowMatch(const std::string& matchId) override { Journal.push_back("Show " + matchId); }
  std::unique_ptr<LoadingHold> HoldLoadingScreen() override {
    // The hold writes into the same journal as the screens, so its loading and hide lines fall
    // into place between the Show and Alert lines.
    return std::make_unique<Testing::FakeLoadingHold>(&Journal);
  }
  Engine::Task<void> DisplayAlert(std::string header, std::string body) override {
    Journal.push_back("Alert " + header + " / " + body);
    // The flows do not wait for the player to close it.
    return closed_.GetTask();
  }

  Lines Journal;

 private:
  // Nothing completes this promise, so the task from DisplayAlert stays pending. A flow that
  // awaited the alert would hang before its Hide line.
  Engine::Promise<void> closed_;
};

TestContentPack Pack() {
  TestContentPack pack;
  Testing::AddGlobalTuning(pack);
  // Three modes with three different bots, so that the bot stored in a created match tells which
  // mode's tuning it was taken from.
  Testing::AddMatchTuning(pack, 1, "Default", "classic").set_bot_difficulty_etid(kTunedBot);
  Testing::AddMatchTuning(pack, 2, "Default", "classic_tb").set_bot_difficulty_etid(kTunedBot + 1);
  Testing::AddMatchTuning(pack, 3, "Default", "ftue").set_bot_difficulty_etid(kTunedBot + 2);
  pack.Add(kHardBot, "e_bot_hard");
  pack.Add(kHardBotTb, "e_bot_hard_tb");
  pack.Add(kLoneBot, "e_bot_lone");
  return pack;
}

class MatchPlayFlowsTest : public ::testing::Test {
 protected:
  MatchPlayFlowsTest() {
    // The real grant manager: a match end pays its rewards.
    ServiceLocator::SetUpDefaults();
    bed.Pellmora.SetScreens(&screens);
    // The texts are set here so that an expected alert can be spelled out in full, such as "Alert
    // No match / Nothing to play".
    localizer.SetPhrase(Common::Loc::GeneralSheet, "create_match_error_header", "No new match");
    localizer.SetPhrase(Common::Loc::GeneralSheet, "create_match_error_body", "Try again later");
    localizer.SetPhrase(Common::Loc::GeneralSheet, "play_match_error_header", "No match");
    localizer.SetPhrase(Common::Loc::GeneralSheet, "play_match_error_body", "Nothing to play");
  }

  PellmoraGameManager& Flows() { return bed.Pellmora; }
  game::Player& Record() { return bed.Record(); }

  int GamesStarted() {
    // Counts the reported calls of this action since the list was last cleared, not the amounts in
    // them.
    int count = 0;
    for (const auto& call : bed.Stats().Counts) count += call.Action == StatsAction::game_started ? 1 : 0;
    return count;
  }
  // Unlike the list behind GamesStarted, this counter is not reset by the tests, so a loop
  // compares it with its value before the step.
  int MatchesStarted() { return bed.ActivePlayer().GetCounterValue("matches_started"); }

  // A server match in the social client's table, on the player's move.
  Match& ServerMatch(const std::string& matchId) {
    auto server = std::make_unique<Match>();
    server->UniqueId = matchId;
    server->Status = Match::MatchStatus_InProgress;
    server->ActivePlayer = Record().id();
    server->Players = {Record().id(), 77};
    return bed.Matches.StoreMatch(std::move(server));
  }

  // The single local match that is not `except`.
  game::LocalMatch* OtherLocalMatch(const std::string& except) {
    // The result points into the record's map, so it is good until the entry is removed. It is
    // null when nothing was found.
    game::LocalMatch* found = nullptr;
    for (auto& [id, local] : *Record().mutable_local_matches()) {
      if (id == except) continue;
      // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile in
      // a function that returns a pointer.
      EXPECT_EQ(found, nullptr) << "more than one new local match";
      found = &local;
    }
    return found;
  }

  bool IsResolved(const std::string& matchId) {
    const auto& resolved = Record().resolved_matches();
    return std::find(resolved.begin(), resolved.end(), matchId) != resolved.end();
  }

  // Members are built in the order they are declared, and features needs the registry of a
  // finished bed, so bed has to stay ahead of it.
  Testing::MatchTestBed bed{Pack()};
  Testing::FakeMatchFeatures features{bed.Registry()};
  Common::FakeLocalizer localizer;
  FakeScreens screens;
};

// Accepts lower-case hex digits in groups of 8-4-4-4-12 with nothing before or after; upper-case
// letters or braces fail. The pattern is compiled once, at the first call.
bool IsGuid(const std::string& text) {
  static const std::regex guid("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
  return std::regex_match(text, guid);
}

TEST_F(MatchPlayFlowsTest, OnlyTheFirstOpenOfAMatchAcceptsAndCountsIt) {
  struct Case {
    const char* name;
    bool hasTurnState;
    bool resolved;
    bool firstOpen;
  };
  // Either trace of an earlier opening is enough to make it a resume: a kept turn state, or an
  // entry among the resolved matches after the turn state has gone.
  const Case cases[] = {
      {"never opened", false, false, true},
      {"turn state kept", true, false, false},
      {"resolved, turn state gone", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one record, so both traces have to go before a row sets up its own.
    Record().clear_player_turn_states();
    Record().clear_resolved_matches();
    bed.Stats().Counts.clear();
    screens.Journal.clear();
    const int startedBefore = MatchesStarted();
    bed.AddLocalMatch("m");
    // The 1 is a marker. A dealt turn state would hold cards, so finding the 1 with no cards below
    // shows that the resume left the state alone.
    if (c.hasTurnState) (*Record().mutable_player_turn_states())["m"].set_free_draws_amt(1);
    if (c.resolved) Record().add_resolved_matches("m");

    EXPECT_TRUE(bed.Await(Flows().PlayMatch("m", "lobby_row")));
    EXPECT_EQ(screens.Journal, Lines{"Show m"});
    // Two separate counts: the reported stat and the player's own counter must both move on a
    // first opening and both stand still otherwise.
    EXPECT_EQ(GamesStarted(), c.firstOpen ? 1 : 0);
    EXPECT_EQ(MatchesStarted() - startedBefore, c.firstOpen ? 1 : 0);
    // The accept deals the deck; a resume keeps the turn state as it was.
    const auto state = Record().player_turn_states().find("m");
    if (c.firstOpen) {
      ASSERT_NE(state, Record().player_turn_states().end());
      EXPECT_EQ(state->second.cards_remaining_size(), 22);
    } else if (c.hasTurnState) {
      EXPECT_EQ(state->second.free_draws_amt(), 1);
      EXPECT_EQ(state->second.cards_remaining_size(), 0);
    } else {
      EXPECT_EQ(state, Record().player_turn_states().end());
    }
    // A local match is never a classic server match: no start-match achievement.
    EXPECT_EQ(features.Journal, Lines{});
  }
}

TEST_F(MatchPlayFlowsTest, AResumeCountsNothingTwice) {
  bed.AddLocalMatch("m");
  EXPECT_TRUE(bed.Await(Flows().PlayMatch("m", "lobby")));
  // A copy, as the live entry is what the second opening could change. Comparing the serialized
  // form covers the whole turn state, not a few chosen fields.
  const game::PlayerTurnState afterFirst = Record().player_turn_states().at("m");
  EXPECT_TRUE(bed.Await(Flows().PlayMatch("m", "lobby")));

  EXPECT_EQ(GamesStarted(), 1);
  EXPECT_EQ(MatchesStarted(), 1);
  EXPECT_EQ(Record().player_turn_states().at("m").SerializeAsString(), afterFirst.SerializeAsString());
  EXPECT_EQ(screens.Journal, (Lines{"Show m", "Show m"}));
}

// Failure shows in two ways: an unknown id throws std::out_of_range, while a server match and
// missing screens return false. The checks at the end hold for the three attempts together:
// nothing shown, nothing counted and no turn state for the local match.
TEST_F(MatchPlayFlowsTest, MatchesThatCannotBeOpened) {
  // Unknown everywhere: the lookup's fault.
  EXPECT_THROW(bed.Await(Flows().PlayMatch("nowhere", "lobby")), std::out_of_range);
  // On the match service, whose client cannot seat the player yet.
  ServerMatch("srv");
  EXPECT_FALSE(bed.Await(Flows().PlayMatch("srv", "lobby")));
  // Without a registered match screen nothing is accepted either.
  bed.AddLocalMatch("m");
  bed.Pellmora.SetScreens(nullptr);
  EXPECT_FALSE(bed.Await(Flows().PlayMatch("m", "lobby")));

  EXPECT_EQ(screens.Journal, Lines{});
  EXPECT_EQ(GamesStarted(), 0);
  EXPECT_FALSE(Record().player_turn_states().contains("m"));
}

TEST_F(MatchPlayFlowsTest, LocalMatchCreation) {
  struct Case {
    const char* name;
    int turnBasedVariant;
    game::LocalMatchType type;
    const char* matchId;
    std::int32_t botDifficulty;
    const char* mode;
    const char* storedMode;
    std::int32_t storedBot;
  };
  // A bot of 0 takes the tuned bot of the mode in force: classic stores 111, classic_tb 112 and
  // ftue 113. A given bot is kept, except that a turn-based match swaps 500 for 501; 600 has no
  // sibling and stays. With the experiment on, the mode gains _tb as well, but ftue does not.
  const Case cases[] = {
      {"new practice match, tuned bot", 0, game::Practice, "", 0, "classic", "classic", kTunedBot},
      {"turn-based, tuned bot", 1, game::Practice, "", 0, "classic", "classic_tb", kTunedBot + 1},
      {"fixed id, given bot", 0, game::HighScoreEvent, "high_score_event", kHardBot, "classic", "classic", kHardBot},
      {"turn-based takes the _tb sibling", 1, game::DuelJourney, "duel_journey", kHardBot, "duel_journey",
       "duel_journey_tb", kHardBotTb},
      {"turn-based without a sibling keeps the bot", 1, game::DuelJourney, "duel_journey", kLoneBot, "duel_journey",
       "duel_journey_tb", kLoneBot},
      {"first match is never turn-based", 1, game::Practice, "", 0, "ftue", "ftue", kTunedBot + 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Record().clear_local_matches();
    bed.Experiments["turn_based"] = c.turnBasedVariant;

    const std::optional<std::string> id =
        bed.Await(Flows().CreateLocalMatch(c.type, c.matchId, c.botDifficulty, "bot_icon", "Bot Bob", 42, c.mode));
    ASSERT_TRUE(id.has_value());
    // An empty id in the row asks for a new one, which then has to look like a GUID; a given id
    // has to come back unchanged.
    if (*c.matchId == '\0') {
      EXPECT_TRUE(IsGuid(*id)) << *id;
    } else {
      EXPECT_EQ(*id, c.matchId);
    }
    const game::LocalMatch& local = Record().local_matches().at(*id);
    EXPECT_EQ(local.local_match_type(), c.type);
    EXPECT_EQ(local.game_state().mode(), c.storedMode);
    EXPECT_EQ(local.game_state().bot_difficulty_etid(), c.storedBot);
    EXPECT_EQ(local.opponent_icon(), "bot_icon");
    EXPECT_EQ(local.opponent_name(), "Bot Bob");
    EXPECT_EQ(local.event_id(), 42);
    // Created, not opened.
    EXPECT_FALSE(Record().player_turn_states().contains(*id));
  }
  EXPECT_EQ(screens.Journal, Lines{});
}

TEST_F(MatchPlayFlowsTest, ARematchOfALocalMatchIsANewMatchOfItsKindAgainstTheTunedBot) {
  // The two types also split the two overloads: Practice hands over the match, HighScoreEvent its
  // id.
  for (const game::LocalMatchType type : {game::Practice, game::HighScoreEvent}) {
    SCOPED_TRACE(type);
    Record().clear_local_matches();
    screens.Journal.clear();
    game::LocalMatch& old = bed.AddLocalMatch("old");
    old.set_local_match_type(type);
    old.set_status(Match::MatchStatus_Complete);
    old.set_opponent_name("Old Bot");
    // The bot and the name differ from what the rematch is checked for, so copying either from the
    // old match would fail below.
    old.mutable_game_state()->set_bot_difficulty_etid(kHardBot);

    // The match end asks by id; other screens hand the match itself.
    const Match oldMatch = game::ToMatch(old);
    EXPECT_TRUE(bed.Await(type == game::Practice ? Flows().BeginRematch(oldMatch, "match_end")
                                                 : Flows().BeginRematch(std::string("old"), "game_over")));

    const game::LocalMatch* rematch = OtherLocalMatch("old");
    ASSERT_NE(rematch, nullptr);
    EXPECT_TRUE(IsGuid(rematch->unique_id()));
    EXPECT_EQ(rematch->local_match_type(), type);
    EXPECT_EQ(rematch->game_state().mode(), "classic");
    EXPECT_EQ(rematch->game_state().bot_difficulty_etid(), kTunedBot);
    EXPECT_EQ(rematch->opponent_name(), "");
    EXPECT_EQ(rematch->status(), Match::MatchStatus_InProgress);
    // Opened for the first time, and the old match is left as it was.
    EXPECT_TRUE(Record().player_turn_states().contains(rematch->unique_id()));
    EXPECT_EQ(Record().local_matches().at("old").status(), Match::MatchStatus_Complete);
    // The expected Show line is built from the match found in the record, as its id is made up
    // during the flow.
    EXPECT_EQ(screens.Journal, (Lines{"Loading ''", "Show " + rematch->unique_id(), "Hide"}));
  }
}

TEST_F(MatchPlayFlowsTest, TheFirstTimePlayersMatch) {
  // Switched on to show that the first match ignores it: the mode stays ftue, without _tb, and
  // turn-based play stays off.
  bed.Experiments["turn_based"] = 1;
  EXPECT_TRUE(bed.Await(Flows().BeginPlayFtueMatch()));

  // No match here has an empty id, so nothing is skipped, and the lookup also fails if more than
  // one local match exists.
  const game::LocalMatch* ftue = OtherLocalMatch("");
  ASSERT_NE(ftue, nullptr);
  EXPECT_TRUE(IsGuid(ftue->unique_id()));
  EXPECT_EQ(ftue->local_match_type(), game::Practice);
  EXPECT_EQ(ftue->game_state().mode(), "ftue");
  EXPECT_FALSE(ftue->game_state().enable_turn_based());
  EXPECT_EQ(ftue->game_state().bot_difficulty_etid(), kTunedBot + 2);
  EXPECT_EQ(GamesStarted(), 1);
  EXPECT_EQ(screens.Journal, (Lines{"Loading ''", "Show " + ftue->unique_id(), "Hide"}));
}

TEST_F(MatchPlayFlowsTest, BeginFlowsCoverTheirFlowAndAlertWhenItFails) {
  struct Case {
    const char* name;
    bool serverMatchWaits;
    // Lambdas without captures convert to a plain function pointer, so the loop passes the flows
    // and the old match in.
    Engine::Task<bool> (*run)(PellmoraGameManager&, const Match& old);
    bool result;
    Lines journal;
  };
  // Rows that get as far as the loading screen also take it down, after the alert. The last row
  // has an id nobody knows, and its alert comes without a loading screen. The order of rows
  // matters: those that expect no waiting match stand before the one that stores it, because it
  // stays in the table afterwards.
  const Case cases[] = {
      {"new match needs the match service",
       false,
       [](PellmoraGameManager& flows, const Match&) { return flows.BeginPlayNewMatch("lobby"); },
       false,
       {"Loading ''", "Alert No new match / Try again later", "Hide"}},
      {"no server match waits",
       false,
       [](PellmoraGameManager& flows, const Match&) { return flows.BeginPlayNextMatch("match_end"); },
       false,
       {"Loading ''", "Alert No match / Nothing to play", "Hide"}},
      {"any match: neither waiting nor new",
       false,
       [](PellmoraGameManager& flows, const Match&) { return flows.BeginPlayAnyMatch("lobby"); },
       false,
       {"Loading ''", "Alert No match / Nothing to play", "Hide"}},
      {"a waiting server match cannot be opened yet",
       true,
       [](PellmoraGameManager& flows, const Match&) { return flows.BeginPlayNextMatch("match_end"); },
       false,
       {"Loading ''", "Alert No match / Nothing to play", "Hide"}},
      {"rematch on the match service",
       false,
       [](PellmoraGameManager& flows, const Match& old) { return flows.BeginRematch(old, "match_end"); },
       false,
       {"Loading ''", "Alert No new match / Try again later", "Hide"}},
      {"rematch of a match nobody knows",
       false,
       [](PellmoraGameManager& flows, const Match&) { return flows.BeginRematch(std::string("gone"), "game_over"); },
       false,
       {"Alert No new match / Try again later"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screens.Journal.clear();
    if (c.serverMatchWaits && bed.Matches.FindMatch("waiting") == nullptr) ServerMatch("waiting");
    Match old;
    old.UniqueId = "old_server_match";
    EXPECT_EQ(bed.Await(c.run(Flows(), old)), c.result);
    EXPECT_EQ(screens.Journal, c.journal);
  }
}

// Screens whose loading screen stays up until the test lets it go.
class HeldLoadingScreens : public FakeScreens {
 public:
  // The hold gets the task of `shown` to wait for, so a flow stays at the loading screen until the
  // test completes that promise.
  std::unique_ptr<LoadingHold> HoldLoadingScreen() override {
    return std::make_unique<Testing::FakeLoadingHold>(&Journal, shown.GetTask());
  }
  Engine::Promise<void> shown;
};

TEST_F(MatchPlayFlowsTest, ABeginFlowWhoseManagerWentMeanwhileNeverResumesIntoIt) {
  // A restart tears the match-play service down while its flow waits; under
  // the sanitizer a resume would touch the freed manager.
  HeldLoadingScreens held;
  // A manager of its own instead of the bed's, so that it can be destroyed while the fixture lives
  // on. The screens are declared before it and outlive it.
  auto manager = std::make_unique<PellmoraGameManager>(&bed.Matches);
  manager->SetScreens(&held);
  // The call itself already runs up to the wait for the loading screen, so the flow is suspended
  // there when the manager goes.
  Engine::Task<bool> flow = manager->BeginPlayNewMatch("lobby");
  manager.reset();
  EXPECT_FALSE(bed.Await(flow));
  // Completing the promise after the manager has gone is the actual probe: a flow still waiting on
  // it would resume and add lines to the journal.
  held.shown.SetResult();
  EXPECT_EQ(held.Journal, (Lines{"Loading ''", "Taken down"}))
      << "nothing resumed: no alert, no hide of its own; the loading screen went with the flow";
}

TEST_F(MatchPlayFlowsTest, BeginPlayMatchOpensOrAlerts) {
  bed.AddLocalMatch("m");
  // The journal is not cleared between the three calls, so nine lines are compared at the end,
  // three per call, with Hide last even where the flow faulted.
  bed.Await(Flows().BeginPlayMatch("m", "lobby_row"));
  ServerMatch("srv");
  bed.Await(Flows().BeginPlayMatch("srv", "lobby_row"));
  // A row of a match the cache no longer holds: the flow faults inside, the loading screen still goes.
  bed.Await(Flows().BeginPlayMatch("gone", "lobby_row"));
  EXPECT_EQ(screens.Journal, (Lines{"Loading ''", "Show m", "Hide", "Loading ''", "Alert No match / Nothing to play",
                                    "Hide", "Loading ''", "Alert No match / Nothing to play", "Hide"}));
}

TEST_F(MatchPlayFlowsTest, ConcedingALocalMatch) {
  struct Case {
    const char* name;
    bool isEarlyConcede;
    bool cancelled;
  };
  // The early flag is varied to show that it makes no difference to these checks; `cancelled`
  // alone decides whether a match end follows.
  const Case cases[] = {
      {"cancelled", false, true},
      {"cancelled early", true, true},
      {"conceded", false, false},
      {"conceded early", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Record().clear_resolved_matches();
    features.Journal.clear();
    bed.Stats().Counts.clear();
    bed.AddLocalMatch("m");
    EXPECT_TRUE(bed.Await(Flows().PlayMatch("m", "lobby")));
    // Opening the match reports stats of its own. After this second clear the list holds what the
    // concession reported.
    bed.Stats().Counts.clear();

    // A snapshot from before the concession. The results below are read from the record again,
    // since the completed status is written there and not into this copy.
    const Match match = game::ToMatch(Record().mutable_local_matches()->at("m"));
    const std::optional<MatchEndSummary> summary =
        bed.Await(Flows().ConcedeMatch(match, c.isEarlyConcede, c.cancelled));

    const game::LocalMatch& local = Record().local_matches().at("m");
    EXPECT_EQ(local.status(), Match::MatchStatus_Complete);
    EXPECT_TRUE(local.conceded());
    bool finishedCounted = false;
    for (const auto& call : bed.Stats().Counts) finishedCounted |= call.Action == StatsAction::game_finished;
    if (c.cancelled) {
      // No match end at all: nothing resolved, reported or counted.
      EXPECT_FALSE(summary.has_value());
      EXPECT_FALSE(IsResolved("m"));
      EXPECT_EQ(features.Journal, Lines{});
      EXPECT_FALSE(finishedCounted);
    } else {
      ASSERT_TRUE(summary.has_value());
      EXPECT_EQ(summary->matchId, "m");
      EXPECT_EQ(summary->outcome, MatchEndSummary::Outcome::Lost);
      // Asks that the grants were set, not that there are some; HasGrants would also want a
      // non-empty list.
      EXPECT_TRUE(summary->grants.has_value());
      EXPECT_TRUE(IsResolved("m"));
      EXPECT_TRUE(finishedCounted);
    }
  }
}

TEST_F(MatchPlayFlowsTest, AServerMatchCannotBeConcededYet) {
  const Match& server = ServerMatch("srv");
  EXPECT_FALSE(bed.Await(Flows().ConcedeMatch(server, false, false)).has_value());
  EXPECT_EQ(server.Status, Match::MatchStatus_InProgress);
}

// The score events' begin commands belong to the events feature; here they are only written down.
class ScoreEventBegins {
 public:
  // The handler keeps `this`, so the object must stay where it is. The registry belongs to the bed
  // and outlives it, so no score event command may run once the object is gone.
  explicit ScoreEventBegins(PlayerCommandRegistry& registry) {
    const auto record = [this](Player&, const game::PlayerCommand& envelope, const game::PlayerCommandBatch&,
                               PlayerCommandExecutionContext&) {
      // Protobuf's short text form leaves out a plain field at its default, so an is_rv of false
      // gives "event_id: 9" and one of true gives "event_id: 9 is_rv: true".
      Journal.push_back(game::UntypedCommand(envelope)->ShortDebugString());
      return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
    };
    for (const auto commandCase :
         {game::PlayerCommand::kEventHighScoreBegin, game::PlayerCommand::kEventTotalScoreBegin})
      registry.Register(commandCase, record);
  }
  Lines Journal;
};

TEST_F(MatchPlayFlowsTest, ScoreEventMatchesAreReusedWhileOpenAndReplacedWithANewTryOtherwise) {
  localizer.SetPhrase(Common::Loc::GeneralSheet, "creating_match_loading_screen", "Creating match");
  ScoreEventBegins begins(bed.Registry());
  struct Step {
    const char* name;
    bool total;
    std::int64_t eventId;
    bool isRv;
    bool resolveFirst;
    const char* begin;  // the begin command enqueued; empty for a resumed match
  };
  // The steps build on one another, so their order matters. Event 9 begins and then resumes; event
  // 10 under the same match id begins anew, and again once that match is resolved. The total-score
  // event has a match id of its own, so it begins although event 9 was played before, and its
  // second play resumes even with is_rv set.
  const Step steps[] = {
      {"first play of the event", false, 9, false, false, "event_id: 9"},
      {"its match is still open", false, 9, false, false, ""},
      {"another event replaces it", false, 10, true, false, "event_id: 10 is_rv: true"},
      {"after the match resolved", false, 10, false, true, "event_id: 10"},
      {"the total-score event", true, 9, false, false, "event_id: 9"},
      {"the total-score match still open", true, 9, true, false, ""},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const std::string matchId = step.total ? "total_score_event" : "high_score_event";
    // Being listed as resolved is enough to end the reuse, even though the event id stays 10.
    if (step.resolveFirst) Record().add_resolved_matches(matchId);
    screens.Journal.clear();
    begins.Journal.clear();
    if (step.total) {
      bed.Await(Flows().BeginPlayTotalScoreEventMatch("event_screen", step.eventId, step.isRv));
    } else {
      bed.Await(Flows().BeginPlayHighScoreEventMatch("event_screen_ticket", step.eventId, step.isRv));
    }
    EXPECT_EQ(screens.Journal, (Lines{"Loading 'Creating match'", "Show " + matchId, "Hide"}));
    // An empty begin text stands for no command at all, so the journal must then be empty rather
    // than hold one empty line.
    EXPECT_EQ(begins.Journal, *step.begin != 0 ? Lines{step.begin} : Lines{});
    const game::LocalMatch& local = Record().local_matches().at(matchId);
    EXPECT_EQ(local.local_match_type(), step.total ? game::TotalScoreEvent : game::HighScoreEvent);
    // In the third step this shows the replacement: the match id is the same, but the event is now
    // 10 instead of 9.
    EXPECT_EQ(local.event_id(), step.eventId);
    EXPECT_EQ(local.game_state().bot_difficulty_etid(), KnownETs::BotDifficultyDefault);
    EXPECT_EQ(local.game_state().mode(), "classic");
  }
}

// A video play's skip-it is spent from the frame after the video's answer: the try it pays for begins in the
// answer's own frame, while the loading screen is still coming up, so that a game killed meanwhile keeps both.
TEST_F(MatchPlayFlowsTest, AScoreEventTryBeginsBeforeItsLoadingScreenIsUp) {
  localizer.SetPhrase(Common::Loc::GeneralSheet, "creating_match_loading_screen", "Creating match");
  ScoreEventBegins begins(bed.Registry());
  HeldLoadingScreens held;
  Flows().SetScreens(&held);
  for (const bool total : {false, true}) {
    SCOPED_TRACE(total ? "the total-score event" : "the high-score event");
    const std::string matchId = total ? "total_score_event" : "high_score_event";
    held.Journal.clear();
    begins.Journal.clear();
    // A promise completes once, so the second round needs a new one; with the old one the loading
    // screen would be up at once and the check for an unfinished flow would fail.
    held.shown = Engine::Promise<void>();
    // The task starts with the call and runs to its first wait, so what it has done by then can be
    // checked before Await is used.
    const Engine::Task<void> flow = total ? Flows().BeginPlayTotalScoreEventMatch("event_screen", 9, true)
                                          : Flows().BeginPlayHighScoreEventMatch("event_screen", 9, true);
    EXPECT_EQ(begins.Journal, Lines{"event_id: 9 is_rv: true"}) << "begun with no frame run";
    EXPECT_TRUE(Record().local_matches().contains(matchId));
    EXPECT_FALSE(flow.IsCompleted()) << "the match opens only once the loading screen is up";
    held.shown.SetResult();
    bed.Await(flow);
    EXPECT_EQ(held.Journal, (Lines{"Loading 'Creating match'", "Show " + matchId, "Hide"}));
  }
}

// The skip-it that stood in for the try's video went while the match was made: the try does not begin, no match
// opens, and the player hears that it could not start, with nothing spent.
TEST_F(MatchPlayFlowsTest, AScoreEventTryWhoseSkipItWentNeitherBeginsNorOpens) {
  ScoreEventBegins begins(bed.Registry());
  (*Record().mutable_wallet())[KnownETs::ResourceSkipIts] = 0;
  for (const bool total : {false, true}) {
    SCOPED_TRACE(total ? "the total-score event" : "the high-score event");
    const std::string matchId = total ? "total_score_event" : "high_score_event";
    screens.Journal.clear();
    begins.Journal.clear();
    // The fourth argument, left out in the tests above, sets these calls apart, together with the
    // wallet emptied of skip-its.
    bed.Await(total ? Flows().BeginPlayTotalScoreEventMatch("event_screen", 9, true, matchId)
                    : Flows().BeginPlayHighScoreEventMatch("event_screen", 9, true, matchId));
    EXPECT_EQ(begins.Journal, Lines{});
    // Stops the test on a wrong length, as the indexed checks below could otherwise read past the
    // end.
    ASSERT_EQ(screens.Journal.size(), 3U);
    // rfind from position 0 matches at the start or not at all, so a result of 0 means that the
    // line starts with the word. No loading text is set in this test, so the rest of the line is
    // not compared.
    EXPECT_EQ(screens.Journal[0].rfind("Loading", 0), 0U);
    EXPECT_EQ(screens.Journal[1].rfind("Alert", 0), 0U) << "no Show: the match does not open";
    EXPECT_EQ(screens.Journal[2], "Hide");
  }
  // The refused try has to end as an ordinary outcome, with the alert above and no panic recorded.
  EXPECT_TRUE(bed.Players().Game.Panics.empty());
}

}  // namespace
}  // namespace Vevidu::Game
