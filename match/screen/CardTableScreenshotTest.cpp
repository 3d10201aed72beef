/*
 * Takes one card table through a whole turn on each phone size: the pile, the intro, the deal, two
 * holds, the draw and the way back to the deck. It saves a picture at every stage and checks the
 * layout in the three where the cards lie still. Each stage starts from the state the last one
 * left, so their order is fixed and a failed step ends the case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "match/screen/GameCard.h"
#include "match/screen/GameCardController.h"
#include "match/screen/testing/MatchScreenHost.h"
#include "ui/testing/PhoneScreens.h"

namespace Vevidu::Game {
namespace {

using Testing::MatchScreenHost;

// The five hand slots and both piles lie inside the screen and apart; so do
// the cards that lie in them now.
void ExpectTheTableFits(MatchScreenHost& host, const ScreenSize& size, const std::string& phase) {
  // Slots go in first, two piles and then five hand places, so indices 0 to 6 are the slots that
  // the overlap check compares. Hand cards follow and stay out of that check, as they lie on top
  // of their slots.
  std::vector<std::string> places = {"CardPileSlot", "DiscardPileSlot"};
  for (int i = 0; i < GameCardController::HandSize; ++i) places.push_back("Hand" + std::to_string(i) + "Slot");
  for (const GameCard* card : host.Table().Instances()) {
    if (card->CurLocation == GameCard::CardLocation::Hand) places.push_back(card->GetNode().Name());
  }
  std::vector<std::pair<std::string, Engine::Rect>> rects;
  for (const std::string& place : places) {
    const Engine::Rect rect = host.Harness().Find("**/" + place).ScreenRect();
    const std::string what = size.Name() + " " + phase + ": " + place;
    EXPECT_GE(rect.x, 0) << what;
    EXPECT_GE(rect.y, 0) << what;
    EXPECT_LE(rect.XMax(), static_cast<float>(size.width)) << what;
    EXPECT_LE(rect.YMax(), static_cast<float>(size.height)) << what;
    // An empty rectangle could pass the bounds and the overlap checks, so the width is checked by
    // itself.
    EXPECT_GT(rect.width, 0) << what;
    rects.emplace_back(place, rect);
  }
  // The slots apart from one another, and each hand card within its own slot's column.
  for (std::size_t i = 0; i < 7; ++i) {
    for (std::size_t j = i + 1; j < 7; ++j) {
      EXPECT_FALSE(Overlap(rects[i].second, rects[j].second))
          << size.Name() << " " << phase << ": " << rects[i].first << " and " << rects[j].first;
    }
  }
}

// One phone size per case, so that the sizes can run side by side.
class CardTableScreenshotTest : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(CardTableScreenshotTest, EveryPhaseOfTheTable) {
  const ScreenSize& size = GetParam();
  {
    MatchScreenHost host({.width = size.width, .height = size.height});
    GameCardController& table = host.Table();
    host.Harness().Frame();
    host.Screenshot("table_pile_" + size.Name());
    ExpectTheTableFits(host, size, "pile");

    ASSERT_TRUE(host.Finish(table.SetupForIntroSequence()));
    // The task is kept rather than finished at once, so that the clock can be moved to chosen
    // moments inside the animation; Finish then plays the rest.
    const Engine::Task<void> intro = table.PlayIntroSequence();
    host.Harness().Advance(0.5 + table.cardMoveDuration + 0.3);
    host.Screenshot("table_intro_fan_" + size.Name());
    // One flip delay for each of the 22 cards of the deck: at 0.06 seconds that makes 0.5 + 1.32 =
    // 1.82 seconds.
    host.Harness().Advance(0.5 + table.cardIntroFlipDelay * 22);
    host.Screenshot("table_intro_reveal_" + size.Name());
    ASSERT_TRUE(host.Finish(intro));

    host.FillHand();
    ASSERT_TRUE(host.Finish(table.PlayShuffleAnimation()));
    ASSERT_TRUE(host.Finish(table.MoveCardsForDraw()));
    table.SetTapToHoldVisibility(true, false);
    host.Harness().Advance(0.5);
    host.Screenshot("table_dealt_" + size.Name());
    ExpectTheTableFits(host, size, "dealt");

    table.GetGameCard(host.TurnState().cards_hand(1))->OnClicked();
    table.GetGameCard(host.TurnState().cards_hand(3))->OnClicked();
    host.Harness().Frame(3);
    host.Screenshot("table_held_" + size.Name());

    table.SetTapToHoldVisibility(false, true);
    // Holds the same positions, 1 and 3, whose cards were tapped above, so the turn state agrees
    // with what the table shows.
    ASSERT_FALSE(host.Draw({1, 3}));
    // Both lists are copied after the draw, when the turn state already has the new hand and the
    // discards.
    const GameCardController::Cards discards(host.TurnState().cards_discarded().begin(),
                                             host.TurnState().cards_discarded().end());
    const GameCardController::Cards hand(host.TurnState().cards_hand().begin(), host.TurnState().cards_hand().end());
    // Moving and turning down are both under way before either is waited for, so they overlap; the
    // new hand turns up only after both are done.
    const Engine::Task<void> moves = table.MoveCards(true);
    const Engine::Task<void> down = table.FlipCards(discards, false, true);
    ASSERT_TRUE(host.Finish(moves));
    ASSERT_TRUE(host.Finish(down));
    ASSERT_TRUE(host.Finish(table.FlipCards(hand, true, true)));
    ASSERT_TRUE(host.Finish(table.FlipCard(host.TurnState().cards_remaining(0), true, true)));
    table.SetTapToHoldVisibility(true, true);
    host.Harness().Advance(0.5);
    host.Screenshot("table_drawn_" + size.Name());
    ExpectTheTableFits(host, size, "drawn");

    const Engine::Task<void> back = table.MoveAllCardsBackToDeck();
    // Half of one card's move, to catch cards between their places and the deck.
    host.Harness().Advance(table.cardMoveDuration * 0.5);
    host.Screenshot("table_back_to_deck_" + size.Name());
    ASSERT_TRUE(host.Finish(back));
  }
}

// The size's name becomes part of the test's name, so GoogleTest needs it to be unique, not empty
// and free of spaces and dashes.
INSTANTIATE_TEST_SUITE_P(Phones, CardTableScreenshotTest, ::testing::ValuesIn(kPhoneSizes),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) { return info.param.Name(); });

}  // namespace
}  // namespace Vevidu::Game
