/*
 * Checks when a bot's greeting is sent, which texts it can have and how far ahead of the turn it
 * arrives. The fixture supplies a player record and ten phrases, and each test sets a history
 * before it asks for greetings, because the counts in that record decide the outcome. Random
 * results are judged over many draws, with wide bounds around the expected share. Pending turns
 * are checked by their text and delay.
 */
#include "match/rules/BotQuipManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/testing/FakeLocalizer.h"
#include "common/text/Loc.h"
#include "engine/core/Random.h"
#include "match/testing/MatchTestBed.h"
#include "services/social/matches/Match.h"
#include "services/social/matches/MatchPendingBotTurn.h"
#include "services/social/matches/ScheduledBotMatch.h"

namespace Vevidu::Game {
namespace {

using Services::Social::Match;
using Services::Social::MatchPendingBotTurn;
using Services::Social::ScheduledBotMatch;
using Testing::MatchTestBed;

constexpr std::int64_t kBot = 77;
constexpr int kDraws = 300;

// The player's record as the greeting reads it.
struct History {
  std::int32_t botMatchCount;
  std::int32_t matchesAgainstThisBot;
  std::int32_t matchesStarted;
};

class BotQuipManagerTest : public ::testing::Test {
 protected:
  BotQuipManagerTest() {
    // The fixture is built anew for each test, so the draws of a test do not depend on which tests
    // ran before it.
    Engine::Random::InitState(17);
    for (int n = 1; n <= BotQuipManager::GreetingCount; ++n) {
      localizer.SetPhrase(Common::Loc::GeneralSheet, "bot_greeting_" + std::to_string(n), "Hi " + std::to_string(n));
    }
  }

  void SetHistory(const History& history) {
    bed.Record().set_bot_match_count(history.botMatchCount);
    auto& counters = *bed.Record().mutable_counters();
    counters["BotMatches-" + std::to_string(kBot)] = history.matchesAgainstThisBot;
    // Nine is over the limit of two, so reading the wrong bot's counter would end the greetings
    // and fail the tests that expect one.
    counters["BotMatches-5"] = 9;  // another bot's count does not matter
    counters["MatchesStarted"] = history.matchesStarted;
  }

  // The greetings of many activations: each text seen, and how many came back empty.
  std::set<std::string> InitialChats(int& empty) {
    std::set<std::string> seen;
    empty = 0;
    for (int i = 0; i < kDraws; ++i) {
      const std::string chat = BotQuipManager::GetInitialBotChat(ScheduledBotMatch{kBot});
      if (chat.empty()) {
        ++empty;
      } else {
        seen.insert(chat);
      }
    }
    return seen;
  }

  Match YoungMatch() const {
    Match match;
    match.Players = {MatchTestBed::PlayerId, kBot};
    // One turn is the highest count that still passes as fewer than two.
    match.TurnCount = 1;
    return match;
  }

  MatchTestBed bed;
  Common::FakeLocalizer localizer;
};

TEST_F(BotQuipManagerTest, ANewPlayerAlwaysGetsOneOfTheTenGreetings) {
  SetHistory({1, 1, 1});
  int empty = 0;
  const std::set<std::string> seen = InitialChats(empty);
  EXPECT_EQ(empty, 0);
  EXPECT_EQ(seen.size(), 10u);
  EXPECT_TRUE(seen.contains("Hi 1") && seen.contains("Hi 10"));
}

TEST_F(BotQuipManagerTest, APlayerWithMoreMatchesIsSometimesNotGreeted) {
  // Two started matches are the first count at which a greeting can be held back: about 30 of the
  // 300 draws, well under the limit of 75.
  SetHistory({0, 0, 2});
  int empty = 0;
  const std::set<std::string> seen = InitialChats(empty);
  EXPECT_EQ(seen.size(), 10u);
  EXPECT_GT(empty, 0);
  EXPECT_LT(empty, kDraws / 4);
}

TEST_F(BotQuipManagerTest, TwoBotMatchesInAllOrAgainstThisBotEndTheGreetings) {
  // Each history reaches one limit and leaves the other at 0. With no started matches nothing is
  // held back by chance, so an empty result comes from the limit alone.
  for (const History history : {History{2, 0, 0}, History{0, 2, 0}}) {
    SetHistory(history);
    int empty = 0;
    EXPECT_TRUE(InitialChats(empty).empty());
    MatchPendingBotTurn turn{100, "", 0};
    for (int i = 0; i < 50; ++i) BotQuipManager::AddBotChat(turn, YoungMatch(), false, 0);
    EXPECT_EQ(turn.BotChatMessagePendingText, "");
  }
}

TEST_F(BotQuipManagerTest, AMissingGreetingKeyMeansNoGreeting) {
  // Takes the place of the fixture's ten phrases while it lives; otherwise "Hi" texts would turn
  // up among the results.
  Common::FakeLocalizer onlyThree;
  onlyThree.SetPhrase(Common::Loc::GeneralSheet, "bot_greeting_3", "Hello there");
  SetHistory({0, 0, 0});
  int empty = 0;
  EXPECT_EQ(InitialChats(empty), std::set<std::string>{"Hello there"});
  // Nine of ten draws name a missing key, so about 270 of 300 come back empty.
  EXPECT_GT(empty, kDraws / 2);
}

TEST_F(BotQuipManagerTest, AYoungMatchWithoutBotChatGetsTheGreetingAheadOfTheTurn) {
  SetHistory({1, 0, 1});
  MatchPendingBotTurn turn{100, "", 0};
  Match match = YoungMatch();
  match.ChatMessages.push_back({MatchTestBed::PlayerId});  // the player's own line does not count
  BotQuipManager::AddBotChat(turn, match, true, kBot);
  EXPECT_EQ(turn.BotChatMessagePendingText.substr(0, 3), "Hi ");
  // 100 - 35 = 65 seconds, while the turn's own delay stays at 100.
  EXPECT_EQ(turn.BotChatMessageDelay, 65);
  EXPECT_EQ(turn.TurnDelay, 100);
}

TEST_F(BotQuipManagerTest, AnOlderMatchOrOneTheBotChattedInGetsNone) {
  // This history always earns a greeting, so only the state of the match can keep the text empty.
  SetHistory({1, 0, 1});
  Match older = YoungMatch();
  older.TurnCount = 2;
  Match chatted = YoungMatch();
  chatted.ChatMessages.push_back({kBot});
  for (const Match* match : {&older, &chatted}) {
    MatchPendingBotTurn turn{100, "", 0};
    for (int i = 0; i < 50; ++i) BotQuipManager::AddBotChat(turn, *match, false, 0);
    EXPECT_EQ(turn.BotChatMessagePendingText, "");
    EXPECT_EQ(turn.BotChatMessageDelay, 0);
  }
}

TEST_F(BotQuipManagerTest, AnExperiencedPlayersPendingTurnIsSometimesLeftWithoutAGreeting) {
  SetHistory({0, 0, 3});
  int greeted = 0;
  for (int i = 0; i < kDraws; ++i) {
    // A fresh turn for each draw, so that a greeting from an earlier draw is not counted again.
    MatchPendingBotTurn turn{40, "", 0};
    BotQuipManager::AddBotChat(turn, YoungMatch(), false, 0);
    if (!turn.BotChatMessagePendingText.empty()) {
      ++greeted;
      EXPECT_EQ(turn.BotChatMessageDelay, 5);
    }
  }
  // About 270 greetings are expected; the bounds accept 226 to 299.
  EXPECT_GT(greeted, kDraws * 3 / 4);
  EXPECT_LT(greeted, kDraws);
}

}  // namespace
}  // namespace Vevidu::Game
