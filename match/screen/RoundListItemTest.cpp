/*
 * Checks the row through its public setters and the state its widgets end up in. The fixture
 * builds a fresh row with every part wired for each test, and the cases then go through the row
 * state, the marker, the texts and the reuse of a row. The last test stands outside the fixture,
 * because it needs a row with no part assigned.
 */
#include "match/screen/RoundListItem.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/testing/FakeLocalizer.h"
#include "common/text/Loc.h"
#include "engine/scene/Node.h"
#include "engine/test/Harness.h"
#include "engine/ui/NodeBuilder.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"
#include "ui/widgets/WidgetTestScreen.h"

namespace Vevidu::Game {
namespace {

using Engine::NodeBuilder;

// A switch of the given states, each an empty child.
StateSwitch& Switch(NodeBuilder node, const std::vector<const char*>& states) {
  auto& switcher = node.Add<StateSwitch>();
  // Each state gets its own child node of the same name, listed as the one object of that state.
  for (const char* state : states) switcher.Objects.push_back({state, {node.Child(state).GetNode()}});
  return switcher;
}

// One row with every part, under a screen canvas.
class RoundListItemTest : public ::testing::Test {
 protected:
  RoundListItemTest() {
    // The words labels read this phrase when a score is set, so it has to be known before any test
    // calls a setter.
    localizer.SetPhrase(Common::Loc::GeneralSheet, "round_words", "{num} words");
    NodeBuilder row(Engine::Node::Create("Row", &Testing::MakeScreen()));
    item = &row.Add<RoundListItem>();
    item->stateSwitch = Switch(row.Child("Round"), {"current_round", "previous_round", "default"});
    // The states that `RoundListItem` asks for by name; both sides share the list.
    const std::vector<const char*> sides = {"no_score", "playing", "has_score"};
    item->playerStateSwitch = Switch(row.Child("Player"), sides);
    item->opponentStateSwitch = Switch(row.Child("Opponent"), sides);
    const auto label = [&row](const char* name) -> TextLabel& {
      return *row.Child(name).Label<TextLabel>("", 40, Engine::Color::White()).Get<TextLabel>();
    };
    item->playerScoreLabel = label("PlayerScore");
    item->playerWordsLabel = label("PlayerWords");
    item->opponentScoreLabel = label("OpponentScore");
    item->opponentWordsLabel = label("OpponentWords");
    item->playerHighestScore = row.Child("Highest").GetNode();
  }

  // Reads the node's own flag, the one that `UpdateHighestScore` sets, whatever its parents are.
  bool Marked() const { return item->playerHighestScore->ActiveSelf(); }

  // Members are destroyed in reverse order, so the harness goes before the localizer.
  Common::FakeLocalizer localizer;
  Engine::Harness harness;
  RoundListItem* item = nullptr;
};

TEST_F(RoundListItemTest, TheRowOfThisRoundIsCurrentTheNextOneIsThePreviousRound) {
  struct Case {
    int thisround;
    int roundindex;
    const char* state;
  };
  // The cases around round 2 cover both neighbours and one row further on; 0 and 0 shows that the
  // first index needs no special case.
  for (const Case& c : {Case{2, 2, "current_round"}, Case{2, 3, "previous_round"}, Case{2, 1, "default"},
                        Case{2, 4, "default"}, Case{0, 0, "current_round"}}) {
    item->Setup(c.thisround, c.roundindex);
    EXPECT_EQ(item->stateSwitch->State(), c.state) << c.thisround << " " << c.roundindex;
    EXPECT_EQ(item->playerStateSwitch->State(), "no_score");
    EXPECT_EQ(item->opponentStateSwitch->State(), "no_score");
    EXPECT_EQ(item->PlayerScore(), RoundListItem::NoScore);
    EXPECT_EQ(item->OpponentScore(), RoundListItem::NoScore);
  }
}

TEST_F(RoundListItemTest, TheMarkerShowsOnlyWhileBothScoresAreSetAndThePlayersIsHigher) {
  struct Case {
    // Names the case in the failure message, since all of them run in one loop.
    const char* name;
    std::optional<int> player;
    std::optional<int> opponent;
    bool marked;
  };
  // An absent score means that its setter is not called, which leaves `NoScore` in place. 1 over 0
  // proves that a zero counts as a score.
  for (const Case& c :
       {Case{"120 over 90", 120, 90, true}, Case{"90 and 90", 90, 90, false}, Case{"90 under 120", 90, 120, false},
        Case{"only the player's", 120, std::nullopt, false}, Case{"only the opponent's", std::nullopt, 90, false},
        Case{"1 over 0", 1, 0, true}, Case{"neither", std::nullopt, std::nullopt, false}}) {
    // The same row serves every case, so the scores of the one before must be cleared first.
    item->Setup(1, 1);
    if (c.player) item->SetPlayerScore(*c.player, 4);
    if (c.opponent) item->SetOpponentScore(*c.opponent, 3);
    EXPECT_EQ(Marked(), c.marked) << c.name;
  }
}

TEST_F(RoundListItemTest, AScoreShowsWithItsWordsAndANewRoundClearsTheMarker) {
  item->Setup(1, 1);
  item->SetPlayerPlaying();
  item->SetOpponentPlaying();
  EXPECT_EQ(item->playerStateSwitch->State(), "playing");
  EXPECT_EQ(item->opponentStateSwitch->State(), "playing");
  item->SetPlayerScore(120, 5);
  item->SetOpponentScore(90, 1);
  EXPECT_EQ(item->playerStateSwitch->State(), "has_score");
  EXPECT_EQ(item->opponentStateSwitch->State(), "has_score");
  EXPECT_EQ(item->playerScoreLabel->Text(), "120");
  EXPECT_EQ(item->playerWordsLabel->Text(), "5 words");
  EXPECT_EQ(item->opponentScoreLabel->Text(), "90");
  // The phrase has a single form, so one word also reads "1 words".
  EXPECT_EQ(item->opponentWordsLabel->Text(), "1 words");
  EXPECT_TRUE(Marked());
  // The marker was on from 120 over 90; no score is set after this call, so only `Setup` can have
  // cleared it.
  item->Setup(2, 1);
  EXPECT_FALSE(Marked()) << "a reused row starts without scores";
}

TEST(RoundListItemPartsTest, ARowWithoutItsPartsStillKeepsTheScores) {
  Engine::Harness harness;
  NodeBuilder row(Engine::Node::Create("Row", &Testing::MakeScreen()));
  auto& item = row.Add<RoundListItem>();
  // Every ref is unset here, so each setter passes empty targets to the widget helpers and only
  // the stored scores can change.
  item.Setup(0, 0);
  item.SetPlayerPlaying();
  item.SetPlayerScore(40, 2);
  item.SetOpponentScore(30, 1);
  EXPECT_EQ(item.PlayerScore(), 40);
  EXPECT_EQ(item.OpponentScore(), 30);
}

}  // namespace
}  // namespace Vevidu::Game
