/*
 * Renders the score boards and the overlays above them at phone sizes, then checks where things
 * lie and whether texts can be read. The fixture seeds a match, adds both boards and runs frames,
 * so each parameterised test starts from the same picture for one phone. Tests then change a look
 * directly, run frames again and query nodes or scan the pixels. A separate test at the end sets
 * the boards into the full match screen and loops over the phones itself. Screenshots are saved
 * along the way for people to look at.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/text/Loc.h"
#include "engine/math/Rect.h"
#include "engine/test/ScreenCheckTable.h"
#include "engine/ui/NodeBuilder.h"
#include "game/match/player_match.pb.h"
#include "match/screen/GameCardController.h"
#include "match/screen/GameScoreBoard.h"
#include "match/screen/GameScoreBoardItem.h"
#include "match/screen/PlayerWaitingSequence.h"
#include "match/screen/TimesUpSequence.h"
#include "match/screen/TurnExtendPowerUpSequence.h"
#include "match/screen/testing/MatchScreenHost.h"
#include "match/screen/testing/MatchScreenTestWorld.h"
#include "match/testing/TestCards.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game {
namespace {

using Testing::Hand;
using Testing::MatchScreenTestWorld;
using Testing::Slot;

// A turn-based match some turns in: the opponent's board at the top, the
// local board below it, a hand dealt.
class ScoreBoardScreenshotTest : public ::testing::TestWithParam<ScreenSize> {
 protected:
  // The match is filled in before the boards are set up with its id, so that they find turns and
  // scores to show.
  ScoreBoardScreenshotTest() : world_({.width = GetParam().width, .height = GetParam().height}) {
    world_.Localizer.SetPhrase(Common::Loc::GeneralSheet, "practice_bot_name", "Practice Bot");
    game::LocalMatch& match = world_.Bed.AddLocalMatch("tb", "classic", true);
    // Adds one submitted turn per score; the score is moved into the turn, so a caller passes a
    // temporary.
    auto submit = [&](std::int64_t player, game::PlayerTurnScore score) {
      game::MatchGameStateTurn& turn = *match.mutable_game_state()->add_submitted_turns();
      turn.set_player_id(player);
      *turn.add_scores() = std::move(score);
    };
    submit(MatchScreenTestWorld::Me, Slot(game::Aces, 150, "As Ac Ah"));
    // A hand scored at zero, which gives the boards a slot in the look for a scored zero beside
    // one that has points.
    submit(MatchScreenTestWorld::Me, Slot(game::FullHouse, 0));
    // The opponent's id in this match is -1, the same value that the opponent's board is set up
    // with below.
    submit(-1, Slot(game::Kings, 200, "Ks Kc Kh Kd"));
    submit(-1, Slot(game::Sum, 120));
    // The totals are written by hand and have to agree with the turns above: 150 + 0 for the local
    // player, 200 + 120 for the opponent.
    match.mutable_game_state()->mutable_players(0)->set_score(150);
    match.mutable_game_state()->mutable_players(1)->set_score(320);
    (*world_.Bed.Record().mutable_player_turn_states())["tb"].mutable_cards_hand()->CopyFrom(Hand("Qs Qc Qh Xd Js"));

    theirs_ = &world_.Add<GameScoreBoard>(GameScoreBoard::OpponentAsset, "OpponentBoard");
    // The opponent's board is 272 high and starts at 20, so it ends at 292, well above the
    // player's board at 370.
    Engine::NodeBuilder(theirs_->GetNode()).Anchor(Engine::AnchorPreset::Top, {0, -20});
    mine_ = &world_.Add<GameScoreBoard>(GameScoreBoard::PlayerAsset, "PlayerBoard");
    Engine::NodeBuilder(mine_->GetNode()).Anchor(Engine::AnchorPreset::Top, {0, -370});
    // The player's board gets a callback that does nothing, since no test here taps a slot; the
    // opponent's slots take no taps and its board gets null.
    mine_->Init([](game::ScoreType) {});
    theirs_->Init(nullptr);
    mine_->Setup("tb", MatchScreenTestWorld::Me);
    theirs_->Setup("tb", -1);
    world_.Harness.Frame(2);
  }

  // Runs frames first so that changes just made are in the picture. The phone's name is part of
  // the file name, which keeps the parameterised runs from overwriting each other. A failed
  // capture is reported but does not stop the test, and the path is returned either way.
  std::filesystem::path Save(const std::string& what) {
    world_.Harness.Frame(2);
    auto png = Testing::OutputDirectory() / ("match_" + what + "_" + GetParam().Name() + ".png");
    EXPECT_TRUE(world_.Harness.Screenshot(png)) << png;
    return png;
  }

  MatchScreenTestWorld world_;
  // Neither pointer owns its board: both boards are made by world_ and belong to its scene.
  GameScoreBoard* mine_ = nullptr;
  GameScoreBoard* theirs_ = nullptr;
};

TEST_P(ScoreBoardScreenshotTest, BothBoardsKeepTheirThirteenSlotsOnScreenApart) {
  std::vector<Engine::Rect> slots;
  for (const char* board : {"OpponentBoard", "PlayerBoard"}) {
    // Walks the score types by number, which relies on the thirteen values from Tens to RoyalFlush
    // following each other without a gap.
    for (int type = game::Tens; type <= game::RoyalFlush; ++type) {
      const std::string glob =
          std::string("**/") + board + "/Item_" + GameScoreBoardItem::ScoreTypeName(static_cast<game::ScoreType>(type));
      auto found = world_.Harness.Find(glob);
      // A missing slot ends the test here, since the checks below would have no rectangle to work
      // with.
      ASSERT_TRUE(found.Exists()) << glob;
      EXPECT_TRUE(found.Visible()) << glob;
      const Engine::Rect rect = found.ScreenRect();
      EXPECT_TRUE(Inside(rect, GetParam())) << glob;
      // Each slot is compared with those collected before it, so every pair is checked once: 26
      // slots make 325 pairs, across the two boards as well as within each.
      for (const Engine::Rect& other : slots) EXPECT_FALSE(Overlap(rect, other)) << glob;
      slots.push_back(rect);
    }
  }
  EXPECT_FALSE(Overlap(world_.Harness.Find("**/OpponentBoard").ScreenRect(),
                       world_.Harness.Find("**/PlayerBoard").ScreenRect()));
  EXPECT_TRUE(Inside(world_.Harness.Find("**/PlayerBoard").ScreenRect(), GetParam()));
  EXPECT_TRUE(std::filesystem::exists(Save("score_boards")));
}

// The slots' names and scores read on every look: empty, scored and scored at zero, each whole in its box.
TEST_P(ScoreBoardScreenshotTest, TheSlotsTextsReadClearlyOnEachLook) {
  // The looks come from the fixture's turns: aces with 150, the full house with zero, and the
  // hands nobody has submitted.
  EXPECT_THAT(ScreenFindings(world_.Harness, Engine::ScreenScan::Check::Contrast), ::testing::IsEmpty());
  EXPECT_THAT(ScreenFindings(world_.Harness, Engine::ScreenScan::Check::ClippedText), ::testing::IsEmpty());
}

// The top section's count reads over its bar's fill, and each special's highlight over its own colour.
TEST_P(ScoreBoardScreenshotTest, TheBarsCountAndTheSpecialsHighlightReadClearly) {
  // The fill short of the goal's mark, and over it.
  for (const auto& [reached, special] : {std::pair{270, game::FiveOfAKind}, std::pair{440, game::RoyalFlush}}) {
    SCOPED_TRACE(GameScoreBoardItem::ScoreTypeName(special));
    // 270 of 450 fills 60 percent of the bar and 440 about 98 percent. Both stay below the goal,
    // so the number at the bar's end is still due to show.
    mine_->topScoreProgressBar->Setup(reached, 450);
    // The highlight is switched on directly, so the test does not depend on a hand that could make
    // the special.
    mine_->specialScoreStateSwitch->SetState(GameScoreBoardItem::ScoreTypeName(special));
    world_.Harness.Frame(2);
    EXPECT_THAT(ScreenFindings(world_.Harness, Engine::ScreenScan::Check::Contrast), ::testing::IsEmpty());
  }
}

// Once the bonus is won its badge takes the goal's place at the bar's end, beside no other text.
TEST_P(ScoreBoardScreenshotTest, TheWonBonusBadgeStandsAloneAtTheBarsEnd) {
  // 460 is past the goal of 450. The bar and the switch for its badge are separate components, so
  // each is set here.
  mine_->topScoreProgressBar->Setup(460, 450);
  mine_->topScoreProgressStateSwitch->SetState(GameScoreBoard::TopScoreComplete);
  world_.Harness.Frame(2);
  EXPECT_THAT(ScreenFindings(world_.Harness, Engine::ScreenScan::Check::Covered), ::testing::IsEmpty());
  EXPECT_THAT(ScreenFindings(world_.Harness, Engine::ScreenScan::Check::Contrast), ::testing::IsEmpty());
  // Its points are the match's, no resource: the game's table of checks says so.
  const auto table = Engine::ScreenCheckTable::Load(VEVIDU_SCREEN_CHECKS);
  // Runs the scan with all its findings but judges only those about value ranges: such a finding
  // passes if the table excuses it, and other kinds pass unexamined here.
  for (const auto& finding : Engine::ScreenScan::Run(world_.Harness.Shown(), world_.Harness.Pixels(), {})) {
    EXPECT_TRUE(finding.check != Engine::ScreenScan::Check::ValueRange || table.Excuses("UI/Screens/Game", finding))
        << finding.node << ": " << finding.text;
  }
  Save("bonus_won");
}

TEST_P(ScoreBoardScreenshotTest, TheOverlaysOverTheBoards) {
  auto& waiting = world_.Add<PlayerWaitingSequence>(PlayerWaitingSequence::Asset, "Waiting");
  // The task is kept but not awaited, so the overlay can be captured half a second into its
  // showing.
  Engine::Task<void> shown = waiting.ShowAsync("tb");
  world_.Harness.Advance(0.5);
  EXPECT_TRUE(world_.Harness.Find("**/Waiting/**/WaitingText").Visible());
  Save("waiting");
  // Takes the first overlay away again, so that it does not lie under the next ones in their
  // screenshots.
  waiting.CleanUp();
  waiting.ResetUI();

  auto& timesUp = world_.Add<TimesUpSequence>(TimesUpSequence::Asset, "TimesUp");
  Engine::Task<void> up = timesUp.ShowAsync();
  world_.Harness.Advance(0.5);
  Save("times_up");
  // Lets this overlay run to its end before the next one is added.
  world_.Harness.Await(up);

  auto& extend = world_.Add<TurnExtendPowerUpSequence>(TurnExtendPowerUpSequence::Asset, "Extend");
  extend.Show(30, [] {});
  world_.Harness.Advance(1.8);
  EXPECT_TRUE(world_.Harness.Find("**/Extend/**/Seconds").Visible());
  Save("turn_extend");
}

// On the match screen: both boards above the card table with a hand dealt;
// every slot item, the five hand slots and both piles on screen and apart.
TEST(MatchScreenBoardsTest, TheBoardsAndTheTableShareEveryPhone) {
  // The phones are looped over here instead of being parameters, with a fresh host for each. A
  // failed ASSERT thus ends the test for the remaining phones too, while a failed EXPECT lets them
  // run.
  for (const ScreenSize& size : kPhoneSizes) {
    Testing::MatchScreenHost host({.width = size.width, .height = size.height});
    host.FillHand();
    // The shuffle has to finish before the draw is started, and both before the card slots are
    // measured.
    ASSERT_TRUE(host.Finish(host.Table().PlayShuffleAnimation()));
    ASSERT_TRUE(host.Finish(host.Table().MoveCardsForDraw()));
    host.Harness().Advance(1);  // the last flips end after the deal
    *host.TurnState().add_scores() = Slot(game::Kings, 160, "Ks Kc Kh Kd");
    // The score was put straight into the turn state, so the board has to be told to refresh its
    // slots, its top section and its total.
    host.PlayerBoard().UpdateScores(false);
    host.PlayerBoard().SetTopScore(false, nullptr);
    host.PlayerBoard().RefreshTotalScore(0);
    host.Harness().Frame(2);

    std::vector<std::pair<std::string, Engine::Rect>> places;
    for (const GameScoreBoard* board : {&host.OpponentBoard(), &host.PlayerBoard()}) {
      for (const auto& item : board->Items()) {
        const std::string path = item->GetNode().Path();
        places.emplace_back(path, host.Harness().Find(path).ScreenRect());
      }
    }
    std::vector<std::string> table = {"CardPileSlot", "DiscardPileSlot"};
    for (int i = 0; i < GameCardController::HandSize; ++i) table.push_back("Hand" + std::to_string(i) + "Slot");
    for (const std::string& name : table) places.emplace_back(name, host.Harness().Find("**/" + name).ScreenRect());
    // Two boards of 13 slots, two piles and five hand slots make 33. Without this count, a board
    // that lacked items would pass the overlap checks simply by having less to compare.
    ASSERT_EQ(places.size(), 33u);
    for (std::size_t i = 0; i < places.size(); ++i) {
      EXPECT_TRUE(Inside(places[i].second, size)) << size.Name() << ": " << places[i].first;
      // Starts after i, so no place is compared with itself and no pair is seen twice.
      for (std::size_t j = i + 1; j < places.size(); ++j) {
        EXPECT_FALSE(Overlap(places[i].second, places[j].second))
            << size.Name() << ": " << places[i].first << " and " << places[j].first;
      }
    }
    EXPECT_TRUE(std::filesystem::exists(host.Screenshot("screen_boards_" + size.Name())));
  }
}

// The phone's name becomes the test's suffix, so it has to be unique and made of characters that
// GoogleTest accepts in test names.
INSTANTIATE_TEST_SUITE_P(Phones, ScoreBoardScreenshotTest, ::testing::ValuesIn(kPhoneSizes),
                         [](const auto& info) { return info.param.Name(); });

}  // namespace
}  // namespace Vevidu::Game
