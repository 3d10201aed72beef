/*
 * Drives the manager through its public calls against a test player record, a social match table
 * and a small content pack. The fixture joins these. Tests put local matches into the record and
 * server matches into the table, then often compare addresses as well as values, because part of
 * the contract is whether a result is the stored object or a fresh one. The experiment variant is
 * a fixture field that the manager's lookup reads at call time, so a test sets it before the call
 * it should affect. Shuffles draw on a shared generator, seeded anew for every test.
 */
#include "match/play/PellmoraGameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/ListExtensions.h"
#include "engine/core/TestLogSink.h"
#include "engine/device/Prefs.h"
#include "match/testing/MatchTestBed.h"
#include "match/testing/TestCards.h"
#include "player/testing/ScopedReleaseBuild.h"
#include "schema/game/match/PlayerTurnState.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "services/social/matches/MatchManager.h"

namespace Vevidu::Game {
namespace {

using Services::Social::Match;
using Services::Social::MatchManager;
using Testing::Hand;
using Testing::MatchTestBed;
using Testing::RenderCard;
using Testing::RenderCards;
using Testing::Slot;

// Taken from the test bed so that seats, turns and active players made with it belong to the
// player whose record the manager reads.
constexpr std::int64_t kMe = MatchTestBed::PlayerId;
constexpr std::int64_t kThem = 7;

// Keeps the cards in the order written; the dealing test relies on this, as the first five become
// the hand.
game::CardDeck Curated(const char* cards) {
  game::CardDeck deck;
  *deck.mutable_deck() = Hand(cards);
  return deck;
}

// The two tunings differ in their bot difficulty, 111 against 222, so a test can tell from a new
// state which mode's tuning was picked. Just the "classic" one has curated decks: index 0 for the
// first slot and index 1 for the second.
TestContentPack Pack() {
  TestContentPack pack;
  game::MatchTuningComponent& classic = Testing::AddMatchTuning(pack, 1, "Default", "classic");
  classic.set_bot_difficulty_etid(111);
  *classic.add_curated_decks() = Curated("As Ac Ah Ad Xs Ks Kc");
  *classic.add_curated_decks() = Curated("Ts Js Qs Ks As");
  Testing::AddMatchTuning(pack, 2, "Default", "classic_tb").set_bot_difficulty_etid(222);
  Testing::AddGlobalTuning(pack).set_rv_gem_daily_cap(5);
  return pack;
}

class PellmoraGameManagerTest : public ::testing::Test {
 protected:
  // A fixed seed makes the shuffles repeatable from run to run, whatever tests ran before.
  PellmoraGameManagerTest() { Common::ListExtensions::SeedShared(2024); }

  // A local practice match of the player against the bot.
  game::LocalMatch& AddLocalMatch(const std::string& id, bool turnBased = false,
                                  game::LocalMatchType type = game::Practice) {
    game::LocalMatch& local = (*bed.Record().mutable_local_matches())[id];
    local.set_unique_id(id);
    local.set_local_match_type(type);
    local.set_status(Match::MatchStatus_InProgress);
    local.set_is_player_turn(true);
    game::MatchGameState& state = *local.mutable_game_state();
    state.set_match_id(id);
    state.set_mode(turnBased ? "classic_tb" : "classic");
    state.set_enable_turn_based(turnBased);
    state.add_players()->set_player_id(kMe);
    // The bot sits in the second seat under the id -1, which later tests use to ask for its
    // scores.
    state.add_players()->set_player_id(-1);
    return local;
  }

  Match& AddServerMatch(const std::string& id, const std::string& status, std::int64_t activePlayer) {
    auto match = std::make_unique<Match>();
    match->UniqueId = id;
    match->Status = status;
    match->ActivePlayer = activePlayer;
    match->Players = {kMe, kThem};
    // The table takes ownership, and the reference returned is to the stored record, so tests can
    // compare its address with what the manager hands out.
    return matches.StoreMatch(std::move(match));
  }

  MatchTestBed bed{Pack()};
  MatchManager matches;
  std::int32_t turnBasedVariant = 0;
  // Declared after the match table and the variant because it holds a pointer to the one and its
  // lookup reads the other. Members are destroyed in reverse order, so the manager goes first,
  // while both still exist.
  PellmoraGameManager game{&matches,
                           [this](const std::string& name, std::int32_t fallback, bool allowOverrides) {
                             // These checks run inside the lookup, so a test that creates a game
                             // state also verifies the experiment's name, its default of 0 and
                             // that player overrides count.
                             EXPECT_EQ(name, "turn_based");
                             EXPECT_EQ(fallback, 0);
                             EXPECT_TRUE(allowOverrides);
                             return turnBasedVariant;
                           },
                           [] { return std::string("pt-BR"); }};
  Engine::TestLogSink log;
};

// The player argument decides storage: with null, a missing state is made and owned by the
// returned handle, and the record stays untouched; with a record, the new state is inserted and
// the handle merely points at it.
TEST_F(PellmoraGameManagerTest, ALookupWithoutAPlayerNeverStoresAFreshTurnState) {
  const MaybeOwned<game::PlayerTurnState> fresh = game.GetPlayerTurnState("m1", nullptr);
  ASSERT_TRUE(fresh);
  EXPECT_TRUE(fresh.IsOwned());
  EXPECT_EQ(fresh->last_recap_index(), -1);
  EXPECT_EQ(fresh->status(), game::Intro);
  EXPECT_EQ(fresh->time_remaining(), 0);
  EXPECT_TRUE(bed.Record().player_turn_states().empty());

  const MaybeOwned<game::PlayerTurnState> stored = game.GetPlayerTurnState("m1", &bed.Record());
  EXPECT_FALSE(stored.IsOwned());
  ASSERT_EQ(bed.Record().player_turn_states().count("m1"), 1u);
  EXPECT_EQ(stored.get(), &bed.Record().mutable_player_turn_states()->at("m1"));
  EXPECT_EQ(stored->last_recap_index(), -1);

  // Once stored, both lookups find the record itself.
  stored->set_free_draws_amt(2);
  // Null still means the current player's record for reading, so a stored state comes back by
  // address and the write just made through the handle is visible to both lookups.
  EXPECT_EQ(game.GetPlayerTurnState("m1", nullptr).get(), stored.get());
  EXPECT_EQ(game.GetPlayerTurnState("m1", &bed.Record()).get(), stored.get());
}

TEST_F(PellmoraGameManagerTest, LocalMatchesAreNewViewsAndServerMatchesTheCachedRecord) {
  game::LocalMatch& local = AddLocalMatch("local");
  Match& server = AddServerMatch("server", Match::MatchStatus_InProgress, kMe);

  const MaybeOwned<Match> first = game.GetMatch("local");
  const MaybeOwned<Match> second = game.GetMatch("local");
  ASSERT_TRUE(first && second);
  // Two lookups of a local match give two separate view objects, yet both lead to the same record
  // entry and the same game state.
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(first->LocalMatch, &local);
  EXPECT_EQ(first->DeserializedGameState(), second->DeserializedGameState());

  EXPECT_EQ(game.GetMatch("server").get(), &server);
  // Checked before the failing lookup, so the single error counted below can come from nothing but
  // the unknown id.
  EXPECT_TRUE(log.LinesAt(Engine::LogLevel::Error).empty());

  EXPECT_FALSE(game.GetMatch("nowhere"));
  const auto errors = log.LinesAt(Engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].message, "Could not find match with id nowhere");
  EXPECT_EQ(errors[0].logger, "Vevidu.Game.PellmoraGameManager");
}

TEST_F(PellmoraGameManagerTest, WithoutASocialManagerOnlyLocalMatchesAreFound) {
  const PellmoraGameManager alone;
  AddLocalMatch("local");
  EXPECT_TRUE(alone.GetMatch("local"));
  EXPECT_FALSE(alone.GetMatch("server"));
  // Starts with a leftover entry to prove that the list is emptied even when there is no match
  // table to search.
  std::vector<Match*> mine{nullptr};
  EXPECT_FALSE(alone.HasPlayerTurnMatch(mine));
  EXPECT_TRUE(mine.empty());
}

// Every match that must be left out fails one condition: "local" is not in the social table,
// "theirs" waits for the other player, and "done" and "new" have the wrong status.
TEST_F(PellmoraGameManagerTest, PlayerTurnMatchesAreServerMatchesInProgressOnMyMove) {
  AddLocalMatch("local");
  AddServerMatch("theirs", Match::MatchStatus_InProgress, kThem);
  Match& mine = AddServerMatch("mine", Match::MatchStatus_InProgress, kMe);
  AddServerMatch("done", Match::MatchStatus_Complete, kMe);
  AddServerMatch("new", Match::MatchStatus_Init, kMe);
  Match& alsoMine = AddServerMatch("mine2", Match::MatchStatus_InProgress, kMe);

  std::vector<Match*> found;
  EXPECT_TRUE(game.HasPlayerTurnMatch(found));
  EXPECT_EQ(found, (std::vector<Match*>{&mine, &alsoMine}));

  while (!matches.AllMatches().empty()) matches.RemoveMatchFromCatch(matches.AllMatches().begin()->first);
  // The list still holds the two pointers from the first call; their matches have been removed, so
  // the lookup must clear the list and not append to it.
  EXPECT_FALSE(game.HasPlayerTurnMatch(found));
  EXPECT_TRUE(found.empty());
}

TEST_F(PellmoraGameManagerTest, PracticeMatchLookup) {
  MaybeOwned<Match> match;
  EXPECT_FALSE(game.HasPracticeMatch(match));
  EXPECT_FALSE(match);

  AddLocalMatch("duel_journey", false, game::DuelJourney);
  EXPECT_FALSE(game.HasPracticeMatch(match));
  game::LocalMatch& practice = AddLocalMatch("practice");
  // The lookup goes by match type, not status: a finished practice match is still found, while the
  // duel journey match in progress was not.
  practice.set_status(Match::MatchStatus_Complete);
  EXPECT_TRUE(game.HasPracticeMatch(match));
  ASSERT_TRUE(match);
  EXPECT_EQ(match->LocalMatch, &practice);
}

TEST_F(PellmoraGameManagerTest, NewGameStatesAreTurnBasedByExperimentExceptTheFirstMatchAndTheChallenge) {
  struct Case {
    std::int32_t variant;
    std::string mode;
    std::string expectedMode;
    bool turnBased;
  };
  // Variant 3 switches turn-based play on just as 1 does. For "ftue" and "ranking_challenge" the
  // variant is 1, so their unchanged mode shows the exemption and not a switched-off experiment.
  const std::vector<Case> cases = {
      {0, "classic", "classic", false},
      {1, "classic", "classic_tb", true},
      {3, "duel_journey", "duel_journey_tb", true},
      {1, "ftue", "ftue", false},
      {1, "ranking_challenge", "ranking_challenge", false},
      {0, "duel_journey", "duel_journey", false},
  };
  for (const Case& c : cases) {
    turnBasedVariant = c.variant;
    // The result can be read without running a scheduler because this task completes at once.
    const game::MatchGameState state = game.CreateMatchGameState("m9", "de-DE", c.mode).Result();
    EXPECT_EQ(state.mode(), c.expectedMode) << c.variant << " " << c.mode;
    EXPECT_EQ(state.enable_turn_based(), c.turnBased) << c.variant << " " << c.mode;
    EXPECT_EQ(state.match_id(), "m9");
    EXPECT_EQ(state.local(), "de-DE");
    // The overload that takes an id seats nobody; players are seated by the one that takes a
    // server match.
    EXPECT_EQ(state.players_size(), 0);
  }
}

TEST_F(PellmoraGameManagerTest, NewGameStatesTakeTheTuningOfTheExtendedModeAndThePlayersLocale) {
  turnBasedVariant = 0;
  const game::MatchGameState classic = game.CreateMatchGameState("a", "", "classic").Result();
  EXPECT_EQ(classic.bot_difficulty_etid(), 111);
  EXPECT_EQ(classic.local(), "pt-BR");
  turnBasedVariant = 1;
  // The tuning is looked up after the suffix is added: "classic" becomes "classic_tb", whose
  // difficulty is 222. Looking it up earlier would give 111.
  EXPECT_EQ(game.CreateMatchGameState("b", "", "classic").Result().bot_difficulty_etid(), 222);

  // Without a locale lookup the manager reads the player's preference itself.
  Engine::Prefs preferences;
  // With no experiment lookup the variant reads as 0, so the state is classic; with no locale
  // lookup the given preferences are consulted.
  const PellmoraGameManager withoutCollaborators(nullptr, {}, {}, &preferences);
  const game::MatchGameState plain = withoutCollaborators.CreateMatchGameState("c", "", "classic").Result();
  EXPECT_EQ(plain.local(), "en-US");
  EXPECT_FALSE(plain.enable_turn_based());
  preferences.SetString("Locale", "it-IT");
  // The same manager now answers differently, so the preference is read on each creation and not
  // kept from construction.
  EXPECT_EQ(withoutCollaborators.CreateMatchGameState("d", "", "classic").Result().local(), "it-IT");
}

TEST_F(PellmoraGameManagerTest, DebugSettingsLiveInLocalPreferencesAndTheCheatsAreOffInARelease) {
  // Held in an optional so the build kind can be switched partway through; emplace destroys the
  // release override before it sets up the next one.
  std::optional<Testing::ScopedReleaseBuild> build{std::in_place, true};
  Engine::Prefs preferences;
  PellmoraGameManager withPreferences(nullptr, {}, {}, &preferences);
  EXPECT_FALSE(withPreferences.SpeedUpScoringAnimations());
  withPreferences.SetSpeedUpScoringAnimations(true);
  // The fallback of -1 separates a stored value from a missing one, which matters below, where off
  // must be written as 0.
  EXPECT_EQ(preferences.GetInt("SpeedUpScoringAnimations", -1), 1);
  EXPECT_TRUE(withPreferences.SpeedUpScoringAnimations());
  preferences.SetInt("SpeedUpScoringAnimations", 2);
  EXPECT_FALSE(withPreferences.SpeedUpScoringAnimations()) << "only 1 is on";
  withPreferences.SetSpeedUpScoringAnimations(false);
  EXPECT_EQ(preferences.GetInt("SpeedUpScoringAnimations", -1), 0);

  // In a release build the setters still write the preferences, and the getters answer false
  // regardless. Once the build is switched, the same stored values take effect without being set
  // again.
  withPreferences.SetDebugLetterCheat(true);
  withPreferences.SetDebugPauseTimer(true);
  EXPECT_EQ(preferences.GetInt("DebugLetterCheat", -1), 1);
  EXPECT_EQ(preferences.GetInt("DebugPauseTimer", -1), 1);
  EXPECT_FALSE(withPreferences.DebugLetterCheat());
  EXPECT_FALSE(withPreferences.DebugPauseTimer());

  build.emplace(false);
  EXPECT_TRUE(withPreferences.DebugLetterCheat()) << "a debug build reads the preferences";
  EXPECT_TRUE(withPreferences.DebugPauseTimer());
  preferences.SetInt("DebugPauseTimer", 2);
  EXPECT_FALSE(withPreferences.DebugPauseTimer()) << "only 1 is on";
}

TEST_F(PellmoraGameManagerTest, AServerMatchGetsAClassicStateWithItsPlayersSeated) {
  Match server;
  server.UniqueId = "srv";
  // One id appears twice on purpose: three entries give two seats, in order of first appearance.
  server.Players = {kThem, kMe, kThem};
  turnBasedVariant = 1;
  const game::MatchGameState state = game.CreateMatchGameState(server).Result();
  EXPECT_EQ(state.match_id(), "srv");
  EXPECT_EQ(state.mode(), "classic_tb");
  EXPECT_EQ(state.local(), "pt-BR");
  ASSERT_EQ(state.players_size(), 2);
  EXPECT_EQ(state.players(0).player_id(), kThem);
  EXPECT_EQ(state.players(1).player_id(), kMe);
}

// The cards of the pile form one deck: 22 distinct ids, nothing in hand or discarded.
void ExpectWholeDeckInThePile(const game::PlayerTurnState& state) {
  std::set<int> ids;
  for (const game::Card& card : state.cards_remaining()) ids.insert(card.unique());
  EXPECT_EQ(state.cards_remaining_size(), 22);
  // Compared apart from the pile's size, since a duplicated card could keep the count at 22 but
  // would leave fewer distinct ids.
  EXPECT_EQ(ids.size(), 22u);
  EXPECT_EQ(state.cards_hand_size(), 0);
  EXPECT_EQ(state.cards_discarded_size(), 0);
}

TEST_F(PellmoraGameManagerTest, EachSlotIsDealtFromItsCuratedDeck) {
  AddLocalMatch("local");
  game::PlayerTurnState state = game::NewPlayerTurnState();
  // Sets up slot 0, so curated deck 0 lies on top of the pile. Of its seven cards five go to the
  // hand, and the remaining two are next in the pile.
  game.CreateNewMatchDeck("local", state);
  ExpectWholeDeckInThePile(state);
  game::FillHand(state);
  EXPECT_EQ(RenderCards(state.cards_hand()), "As Ac Ah Ad Xs");
  // The rest of the curated order is what the next draws bring.
  EXPECT_EQ(RenderCard(state.cards_remaining(0)) + " " + RenderCard(state.cards_remaining(1)), "Ks Kc");

  game.SetupDeck("local", state, 1);
  // Five cards were in the hand before this setup; a full pile and an empty hand show that they
  // were returned before the shuffle.
  ExpectWholeDeckInThePile(state);
  game::FillHand(state);
  EXPECT_EQ(RenderCards(state.cards_hand()), "Ts Js Qs Ks As");

  // A slot beyond the curated decks gets a plain shuffle.
  game::PlayerTurnState plain = state;
  // Index 2 is past the two curated decks. The generator gets the same seed before each of the two
  // setups, and both start from the same copied state, so equal piles mean that nothing was placed
  // on top. Without the second seeding the generator would have moved on and the orders would
  // differ.
  Common::ListExtensions::SeedShared(5);
  game.SetupDeck("local", state, 2);
  ExpectWholeDeckInThePile(state);
  Common::ListExtensions::SeedShared(5);
  game::SetupDeck(plain, nullptr, 2);
  EXPECT_EQ(RenderCards(state.cards_remaining()), RenderCards(plain.cards_remaining()));
}

TEST_F(PellmoraGameManagerTest, AnUnknownMatchIsSetUpWithoutCuration) {
  game::PlayerTurnState state = game::NewPlayerTurnState();
  game.CreateNewMatchDeck("nowhere", state);
  ExpectWholeDeckInThePile(state);
  // The failed lookup logs one error, but the deck is still complete and playable.
  EXPECT_EQ(log.LinesAt(Engine::LogLevel::Error).size(), 1u);
}

TEST_F(PellmoraGameManagerTest, SubmittedScoresOfBothModels) {
  AddLocalMatch("classic");
  game::PlayerTurnState& classic = (*bed.Record().mutable_player_turn_states())["classic"];
  *classic.add_scores() = Slot(game::Kings, 160);
  *classic.add_scores() = Slot(game::RoyalFlush, 0);

  game::LocalMatch& tb = AddLocalMatch("tb", true);
  for (const auto& [player, type, score] : std::vector<std::tuple<std::int64_t, game::ScoreType, int>>{
           {kMe, game::Aces, 150}, {-1, game::Sum, 200}, {kMe, game::FiveOfAKind, 700}}) {
    game::MatchGameStateTurn& turn = *tb.mutable_game_state()->add_submitted_turns();
    turn.set_player_id(player);
    *turn.add_scores() = Slot(type, score);
  }

  // Classic: the local player's turn-state slots, whatever the id asked.
  for (const std::int64_t id : {kMe, kThem}) {
    const auto scores = game.GetSubmittedScores(id, "classic");
    ASSERT_EQ(scores.size(), 2);
    EXPECT_EQ(scores[0].type(), game::Kings);
  }
  // The bot's turn was submitted between the player's two, so this checks both the filter by
  // player and that the order of submission survives it.
  const auto mine = game.GetSubmittedScores(kMe, "tb");
  ASSERT_EQ(mine.size(), 2);
  EXPECT_EQ(mine[0].type(), game::Aces);
  EXPECT_EQ(mine[1].type(), game::FiveOfAKind);
  EXPECT_EQ(game.GetSubmittedScores(-1, "tb").size(), 1);
  EXPECT_TRUE(game.GetSubmittedScoresDic(kMe, "tb").Contains(game::FiveOfAKind));
  EXPECT_FALSE(game.GetSubmittedScoresDic(kMe, "tb").Contains(game::Sum));
  // The types alone, in the order of the records.
  EXPECT_EQ(game.GetSubmittedTypes(kMe, "tb"), (ScoreMap::Types{game::Aces, game::FiveOfAKind}));
  EXPECT_EQ(game.GetSubmittedTypes(kThem, "classic"), (ScoreMap::Types{game::Kings, game::RoyalFlush}));

  std::optional<game::PlayerTurnScore> score;
  // A slot scratched for 0 points is still found, since the search matches the type and not the
  // points.
  EXPECT_TRUE(game.TryGetScoreFor(kMe, "classic", game::RoyalFlush, score));
  ASSERT_TRUE(score);
  EXPECT_EQ(score->score(), 0);
  EXPECT_FALSE(game.TryGetScoreFor(kMe, "classic", game::Aces, score));
  // The previous call left the royal flush here, so a miss must reset the output as well as return
  // false.
  EXPECT_FALSE(score);
  EXPECT_TRUE(game.TryGetScoreFor(-1, "tb", game::Sum, score));
  EXPECT_EQ(score->score(), 200);
  // Sum was scored in this match, but by the bot, so it is not found for the player.
  EXPECT_FALSE(game.TryGetScoreFor(kMe, "tb", game::Sum, score));
}

TEST_F(PellmoraGameManagerTest, PossibleScoresOfTheHandCarryTheRepeatBonusOfScoredSlots) {
  AddLocalMatch("classic");
  game::PlayerTurnState& state = (*bed.Record().mutable_player_turn_states())["classic"];
  *state.mutable_cards_hand() = Hand("Ts Js Qs Ks As");
  // Nothing has been scored yet, so the hand earns no repeat bonus although it is a royal flush.
  EXPECT_FALSE(game.GetPossibleScores("classic").Find(game::Sum)->has_bonus_score());
  // A scratched royal flush counts as scored.
  *state.add_scores() = Slot(game::RoyalFlush, 0);
  const ScoreMap scores = game.GetPossibleScores("classic");
  EXPECT_EQ(scores.Find(game::Sum)->bonus_score().score(), 450);
  // The bonus is attached to the other slots the hand can still go into, such as Sum, and not to
  // the royal flush entry itself.
  EXPECT_FALSE(scores.Find(game::RoyalFlush)->has_bonus_score());

  game::LocalMatch& tb = AddLocalMatch("tb", true);
  game::PlayerTurnState& tbState = (*bed.Record().mutable_player_turn_states())["tb"];
  *tbState.mutable_cards_hand() = Hand("Ks Kc Kh Kd Xs");
  EXPECT_FALSE(game.GetPossibleScores("tb").Find(game::Sum)->has_bonus_score());
  // In a turn-based match the earlier slot comes from the submitted turns in the game state; the
  // player's turn state holds just the hand here.
  game::MatchGameStateTurn& turn = *tb.mutable_game_state()->add_submitted_turns();
  turn.set_player_id(kMe);
  *turn.add_scores() = Slot(game::FiveOfAKind, 700);
  EXPECT_EQ(game.GetPossibleScores("tb").Find(game::Sum)->bonus_score().score(), 700);
}

TEST_F(PellmoraGameManagerTest, TurnScoreReadsThePlayersEarlierSlotsFromTheGameState) {
  game::LocalMatch& tb = AddLocalMatch("tb", true);
  for (const auto& [type, score] :
       std::vector<std::pair<game::ScoreType, int>>{{game::Kings, 200}, {game::Queens, 200}}) {
    game::MatchGameStateTurn& turn = *tb.mutable_game_state()->add_submitted_turns();
    turn.set_player_id(kMe);
    *turn.add_scores() = Slot(type, score);
  }
  // Starts at a value no result should have, which shows that the call writes it.
  std::int32_t bonus = -1;
  EXPECT_EQ(game.CalculateTurnScore("tb", kMe, Slot(game::Aces, 50), bonus), 50);
  // Kings and Queens already hold 400 and these Aces add 50. The return value stays at 50, and the
  // 350 is reported separately, so a caller that wants the full gain has to add the two.
  EXPECT_EQ(bonus, 350);
  // The bot has no earlier upper slots.
  EXPECT_EQ(game.CalculateTurnScore("tb", -1, Slot(game::Aces, 50), bonus), 50);
  // The 350 from the call before is overwritten with 0, so the variable can be reused between
  // calls.
  EXPECT_EQ(bonus, 0);
}

// Two conditions must hold together: the count has reached the tuning's cap of 5, and an expiry is
// set that still lies ahead on the game clock. Five videos with an expiry one second ago, or with
// none at all, are therefore not capped.
TEST_F(PellmoraGameManagerTest, RewardedVideosForGemsAreCappedUntilTheCapExpires) {
  struct Case {
    const char* name;
    int times;
    std::optional<double> expiresInSeconds;
    bool capped;
  };
  const std::vector<Case> cases = {
      {"below the cap", 4, 3600, false},     {"at the cap", 5, 3600, true},         {"above the cap", 6, 1, true},
      {"the cap has expired", 5, -1, false}, {"no expiry", 5, std::nullopt, false},
  };
  for (const Case& c : cases) {
    bed.Record().set_rv_gem_times(c.times);
    // The record is shared by the cases, so the expiry has to be cleared; otherwise the case
    // without one would inherit the time set by the case before it.
    bed.Record().clear_rv_gem_cap_expiry();
    if (c.expiresInSeconds) {
      *bed.Record().mutable_rv_gem_cap_expiry() =
          game::ToTimestamp(bed.Clock.GameTime().AddSeconds(*c.expiresInSeconds));
    }
    EXPECT_EQ(game.IsGemRvCapped(), c.capped) << c.name;
  }
}

}  // namespace
}  // namespace Vevidu::Game
