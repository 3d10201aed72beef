/*
 * Runs live cards on a hosted match screen and checks what a player would see and what reaches the
 * turn state. The fixture's host is built from a content pack with one extra tile, and the tests
 * build cards from templates under its screen. Time moves only when a test asks for a frame or an
 * advance, so checks on containers, children and sent commands come after one. Tests that need a
 * hand or a move go through the table controller after filling the hand; the others set up a lone
 * card.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/audio/AudioEvent.h"
#include "engine/core/TestLogSink.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "match/play/PellmoraGameManager.h"
#include "match/screen/CardTemplates.h"
#include "match/screen/GameCard.h"
#include "match/screen/GameCardController.h"
#include "match/screen/TileStyle.h"
#include "match/screen/testing/MatchScreenHost.h"
#include "match/testing/TestCards.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game {
namespace {

using Testing::MakeCard;
using Testing::MatchScreenHost;

constexpr std::int32_t kSchoolTile = 880001;

// The tile's entity points at the same template that the tile level test builds directly, so
// SetTile can get from the numeric id to a prefab that carries a TileStyle.
TestContentPack PackWithATile() {
  TestContentPack pack = MatchScreenHost::DefaultPack();
  game::EntityTemplate& tile = pack.Add(kSchoolTile, "e_TileStyleSchool");
  tile.mutable_components()->mutable_tile_style()->mutable_tile_prefab()->set_path(
      std::string(CardTemplates::TileStyleAssets[1]));
  return pack;
}

class GameCardTest : public ::testing::Test {
 protected:
  // A live card from a template, under the host's screen.
  GameCard& NewCard(std::string_view asset = CardTemplates::GameCardAsset) {
    auto built = Engine::TemplateRegistry::Main().Build(asset);
    // The clone hangs under the host's screen, so turning the screen adds to the card's own angle.
    // The turn test relies on this.
    Engine::Node& node = Engine::Node::Clone(*built, &host.Screen());
    return *node.GetComponent<GameCard>();
  }
  bool HeldInTurnState(std::int32_t unique) {
    const auto& held = host.TurnState().held_cards();
    return std::find(held.begin(), held.end(), unique) != held.end();
  }
  // Counts over the whole recording of the harness, so the number grows through a test: 1 after
  // the first accepted tap, 2 after the second.
  int TapSounds() {
    return static_cast<int>(std::count_if(host.Harness().Sounds().begin(), host.Harness().Sounds().end(),
                                          [](const Engine::AudioEvent& e) { return e.name == GameCard::TapSound; }));
  }

  MatchScreenHost host{{}, PackWithATile()};
};

TEST_F(GameCardTest, TheSideShownFollowsTheTurnInTheWorld) {
  GameCard& card = NewCard();
  card.Setup(MakeCard("Ah"), MatchScreenHost::MatchId);
  struct Case {
    float parentY;
    float cardY;
    bool face;
  };
  // The two angles add up before the side is chosen. 90 + 90 gives 180 and shows the back, while
  // 180 + 180 gives a full turn and shows the face. Exactly 90 and 270 still count as the face;
  // half a degree further towards 180 shows the back.
  const Case cases[] = {
      {0, 0, true},       {0, 90, true},     {0, 270, true},  {0, 90.5F, false}, {0, 180, false},
      {0, 269.5F, false}, {0, 270.5F, true}, {180, 0, false}, {90, 90, false},   {180, 180, true},
  };
  for (const Case& c : cases) {
    host.Screen().Rect().SetLocalEulerAngles({0, c.parentY, 0});
    card.GetNode().Rect().SetLocalEulerAngles({0, c.cardY, 0});
    // The containers are switched during the frame, not by setting the angles, so the checks have
    // to wait for it.
    host.Harness().Frame();
    EXPECT_EQ(card.cardFaceContainer->ActiveSelf(), c.face) << c.parentY << " + " << c.cardY;
    EXPECT_EQ(card.cardBackContainer->ActiveSelf(), !c.face) << c.parentY << " + " << c.cardY;
  }
  host.Screen().Rect().SetLocalEulerAngles({0, 0, 0});
}

TEST_F(GameCardTest, SetupResetsAPooledCardAndAMissingFaceIsLoggedButLeavesTheRest) {
  Engine::TestLogSink log;
  GameCard& card = NewCard();
  // Puts the card in a used state first: king art, a place in the hand, held, not clickable and
  // face up. The second Setup must undo all of it but the art, so a value left at its default
  // could not pass by accident.
  card.Setup(MakeCard("Kd"), "old");
  card.SetCurLocation(GameCard::CardLocation::Hand, 3);
  card.SetHeld(true);
  card.CanClick = false;
  host.Harness().Frame();
  ASSERT_TRUE(host.Finish(card.Flip(true, 0, 0, Engine::Ease::Linear)));
  const auto kingFace = card.cardFaceImage[0]->GetSprite();

  game::Card heartsJoker = MakeCard("Ah");
  // Only the value is overwritten, so the card keeps the suit of hearts. That pair has no face
  // art, which makes the lookup miss and log the name.
  heartsJoker.set_value(game::Joker);
  card.Setup(heartsJoker, "new");
  EXPECT_EQ(card.CurLocation, GameCard::CardLocation::Unknown);
  EXPECT_EQ(card.CurIndex, -1);
  EXPECT_FALSE(card.IsHeld);
  EXPECT_EQ(card.stateSwitch->State(), GameCard::NotHeldState);
  EXPECT_TRUE(card.CanClick);
  EXPECT_FALSE(card.ShowingFace);
  EXPECT_EQ(card.GetNode().Rect().LocalEulerAngles().y, 180);
  EXPECT_EQ(card.matchId, "new");
  EXPECT_EQ(card.cardFaceImage[0]->GetSprite(), kingFace) << "the face keeps its earlier art";
  EXPECT_EQ(log.Matching("Card not found: Hearts Joker").size(), 1U);
}

TEST_F(GameCardTest, EveryCardOfTheDeckHasItsOwnFace) {
  GameCard& card = NewCard();
  std::vector<const Engine::Sprite*> faces;
  for (const game::Card& deckCard : PellmoraGameManager::CreateStandardDeck()) {
    // A new log for each card ties a miss to the card being set up, which the failure message then
    // prints.
    Engine::TestLogSink log;
    card.Setup(deckCard, MatchScreenHost::MatchId);
    EXPECT_TRUE(log.Matching("Card not found").empty()) << Testing::RenderCard(deckCard);
    faces.push_back(card.cardFaceImage[0]->GetSprite().get());
  }
  // std::unique drops only equal neighbours, so the pointers are sorted first. Two cards with the
  // same sprite would then stand side by side and move the returned end.
  std::sort(faces.begin(), faces.end());
  EXPECT_EQ(std::unique(faces.begin(), faces.end()), faces.end()) << "two cards share a face";
}

TEST_F(GameCardTest, ATapTogglesTheHoldAndSendsTheCommandOnlyWhenTheCardAcceptsIt) {
  host.FillHand();
  GameCardController& table = host.Table();
  table.Setup(MatchScreenHost::MatchId);
  host.Harness().Frame();
  // Copied by value, because the taps below change the turn state the card comes from. Its unique
  // id is what finds the card among the held ones later.
  const game::Card first = host.TurnState().cards_hand(0);
  GameCard* card = table.GetGameCard(first);
  ASSERT_NE(card, nullptr);

  card->CanClick = false;
  card->OnClicked();
  // Gives a command the same three frames as in the accepted taps below, so the check for no
  // command would notice one that was sent.
  host.Harness().Frame(3);
  EXPECT_EQ(TapSounds(), 0);
  EXPECT_FALSE(card->IsHeld);
  EXPECT_FALSE(HeldInTurnState(first.unique())) << "no command";

  card->CanClick = true;
  card->OnClicked();
  host.Harness().Frame(3);
  EXPECT_EQ(TapSounds(), 1);
  EXPECT_TRUE(card->IsHeld);
  EXPECT_EQ(card->stateSwitch->State(), GameCard::HeldState);
  EXPECT_TRUE(HeldInTurnState(first.unique())) << "the first command holds it";

  card->OnClicked();
  host.Harness().Frame(3);
  EXPECT_EQ(TapSounds(), 2);
  EXPECT_FALSE(card->IsHeld);
  EXPECT_EQ(card->stateSwitch->State(), GameCard::NotHeldState);
  EXPECT_FALSE(HeldInTurnState(first.unique())) << "the second command releases it";
}

TEST_F(GameCardTest, AFlipWithoutDurationTurnsAtOnceAndIgnoresTheDelay) {
  GameCard& card = NewCard();
  card.Setup(MakeCard("Qs"), MatchScreenHost::MatchId);
  // The duration is 0 and the delay 2 seconds. The task must be complete before any frame runs,
  // with the angle already at 0; only the container needs the frame that follows.
  const Engine::Task<void> flip = card.Flip(true, 0, 2, Engine::Ease::Linear);
  EXPECT_TRUE(flip.IsCompleted());
  EXPECT_TRUE(card.ShowingFace);
  EXPECT_EQ(card.GetNode().Rect().LocalEulerAngles().y, 0);
  host.Harness().Frame();
  EXPECT_TRUE(card.cardFaceContainer->ActiveSelf());
}

TEST_F(GameCardTest, AFlipStopsTheEarlierFlipButNeverTheMove) {
  host.FillHand();
  GameCardController& table = host.Table();
  table.Setup(MatchScreenHost::MatchId);
  host.Harness().Frame();
  GameCard* card = table.GetGameCard(host.TurnState().cards_remaining(3));
  ASSERT_NE(card, nullptr);
  // The move starts before the flips and must outlive them: at the end the card has to hang under
  // the discard placement, at its centre.
  const Engine::Task<void> move = table.MoveCard(card, GameCard::CardLocation::DiscardPile, 0, true, 0, false);
  const Engine::Task<void> first = card->Flip(true, 1.0F, 0, Engine::Ease::Linear);
  // Replaces the first flip as soon as it is called, even though its own turn waits half a second.
  // That is why the first is complete after only 0.1 seconds.
  const Engine::Task<void> waiting = card->Flip(true, 1.0F, 0.5F, Engine::Ease::Linear);
  host.Harness().Advance(0.1);
  EXPECT_TRUE(first.IsCompleted()) << "replaced, so it ends where it stands";
  const Engine::Task<void> last = card->Flip(false, 0.2F, 0, Engine::Ease::Linear);
  ASSERT_TRUE(host.Finish(last));
  ASSERT_TRUE(host.Finish(move));
  ASSERT_TRUE(host.Finish(waiting));
  // The waiting flip would need 0.5 + 1.0 = 1.5 seconds from its start. With the 0.1 and 0.2
  // seconds already spent, 1.2 more reach that point, so a flip that was still alive would have
  // turned the face up by now.
  host.Harness().Advance(1.2);
  EXPECT_FALSE(card->ShowingFace);
  EXPECT_NEAR(card->GetNode().Rect().LocalEulerAngles().y, 180, 0.01) << "the waiting flip never turned it";
  EXPECT_EQ(card->GetNode().Parent(), table.GetIndexPlacement(*table.discardPileMarker, 0, true));
  EXPECT_NEAR(card->GetNode().Rect().AnchoredPosition().x, 0, 0.01) << "the move reached its place";
}

TEST_F(GameCardTest, TileLevelsShowTheUpgradeStepsBelowThem) {
  GameCard& card = NewCard(CardTemplates::TileStyleAssets[1]);
  auto* style = card.GetNode().GetComponent<TileStyle>();
  ASSERT_NE(style, nullptr);
  ASSERT_EQ(style->upgradeLevels.size(), 3U);
  struct Case {
    int level;
    std::vector<bool> shown;
  };
  // A level shows one step fewer than its number: level 3 shows two, level 4 all three. Levels 0
  // and 1 both show none.
  const Case cases[] = {{0, {false, false, false}},
                        {1, {false, false, false}},
                        {2, {true, false, false}},
                        {3, {true, true, false}},
                        {4, {true, true, true}}};
  for (const Case& c : cases) {
    card.SetupCosmetically(c.level);
    EXPECT_EQ(style->Level(), c.level);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(style->upgradeLevels[i].Objects[0]->ActiveSelf(), c.shown[i]) << "level " << c.level << " step " << i;
    }
    EXPECT_EQ(card.cardBackContainer->GetComponent<Engine::Image>()->GetSprite(), style->cardBackSprite);
    EXPECT_FALSE(card.ShowingFace);
  }
}

TEST_F(GameCardTest, TheLocationNamesTheObject) {
  GameCard& card = NewCard();
  // The name is made of the location and the index, and a later call replaces it as a whole.
  card.SetCurLocation(GameCard::CardLocation::DiscardPile, 0);
  EXPECT_EQ(card.GetNode().Name(), "GameCard_DiscardPile_0");
  card.SetCurLocation(GameCard::CardLocation::Hand, 2);
  EXPECT_EQ(card.GetNode().Name(), "GameCard_Hand_2");
  EXPECT_EQ(card.CurIndex, 2);
}

TEST_F(GameCardTest, SetTileReusesTheTileOfTheSameIdAndClearsTheSlotOfAnythingElse) {
  Engine::Node& slot = Engine::Node::Create("Slot", &host.Screen());
  // The scale of 0.5 expected below follows from this size, so the two numbers have to change
  // together.
  slot.Rect().SetSizeDelta({92, 129});
  GameCard& defaultTile = NewCard();
  defaultTile.GetNode().SetParent(&slot, false);

  // The default card tells SetTile which slot to fill: the tile appears beside it under the same
  // parent, named after its id, and the default card is hidden.
  host.Ui.UI.SetTile(kSchoolTile, 3, defaultTile.GetNode());
  host.Harness().Frame();
  Engine::Node* tile = slot.Find(std::to_string(kSchoolTile));
  ASSERT_NE(tile, nullptr);
  EXPECT_FALSE(defaultTile.GetNode().ActiveSelf());
  EXPECT_EQ(tile->GetComponent<TileStyle>()->Level(), 3);
  EXPECT_NEAR(tile->Rect().LocalScale().x, 0.5F, 0.001) << "fitted into the slot";

  // A foreign child shows that SetTile clears the slot around the tile it reuses. The two children
  // left are the hidden default card and the tile, which keeps its address and only changes its
  // level.
  Engine::Node::Create("Stray", &slot);
  host.Ui.UI.SetTile(kSchoolTile, 1, defaultTile.GetNode());
  host.Harness().Frame();
  EXPECT_EQ(slot.Find(std::to_string(kSchoolTile)), tile) << "the same object";
  EXPECT_EQ(slot.Find("Stray"), nullptr);
  EXPECT_EQ(slot.ChildCount(), 2);
  EXPECT_EQ(tile->GetComponent<TileStyle>()->Level(), 1);

  // Id 0 selects no tile, so the default card is shown again and the earlier tile is removed.
  host.Ui.UI.SetTile(0, 2, defaultTile.GetNode());
  host.Harness().Frame();
  EXPECT_TRUE(defaultTile.GetNode().ActiveSelf());
  EXPECT_EQ(slot.ChildCount(), 1) << "only the default card";
}

}  // namespace
}  // namespace Vevidu::Game
