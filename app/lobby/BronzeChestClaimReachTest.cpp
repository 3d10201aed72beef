// From the lobby of the booted game against the local services: a high-score event and a daily board that ended
// with the player below the podium are paid at the next visit, each with the bronze chest of its tier shown
// opening (at the window's size and the phones'), the tier's coins paid once; a later visit pays nothing more.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/StartupContext.h"
#include "app/lobby/testing/LobbyOnLocalServices.h"
#include "common/hub/GameState.h"
#include "engine/scene/Node.h"
#include "features/events/EventChestOverlayDialog.h"
#include "features/events/ScoreEventCommands.h"
#include "features/events/ScoreEventKind.h"
#include "features/events/ScoreEventManager.h"
#include "features/leaderboards/DailyLeaderboardManager.h"
#include "match/screen/TurnProgressChestOverlay.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/templates/KnownETs.h"
#include "tools/localservices/testing/TestAccounts.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game {
namespace {

// The seeded events: a high-score event whose four bots score 2400, 1600, 950 and 420, and the first daily board,
// both running from the services' first start.
constexpr std::int64_t kHighScoreEvent = 4101;
constexpr std::int64_t kDailyBoard = 4105;
// Past the end of both.
constexpr std::int64_t kPastTheirEnd = std::int64_t{3} * 86'400;
// Over the last bot of the event only: fourth place. On the board, under three other players: fourth place too.
constexpr std::int64_t kFourthOnTheEvent = 500;
constexpr std::int64_t kOnTheBoard = 5000;
constexpr std::int64_t kOverThePlayer = 1'000'000;
// The content's bronze tiers: the event's places 4 - 10 and the daily board's places from 4 on.
constexpr std::int64_t kEventsBronzeCoins = 100;
constexpr std::int64_t kBoardsBronzeCoins = 30;

class BronzeChestClaimReachTest : public Testing::LobbyOnLocalServices {
 protected:
  void TakePartBelowThePodium() {
    ReachLevel(10);
    const auto begun = Await(game::Enqueue(ScoreEventBeginCommand<HighScoreEventKind>::Create(kHighScoreEvent, false)));
    ASSERT_TRUE(begun.successful()) << begun.error_message();
    Await(context->HighScoreEvents->SubmitLeaderboardScore(kFourthOnTheEvent));
    DailyLeaderboardManager& boards = *context->DailyLeaderboards;
    boards.Update();
    ASSERT_TRUE(FramesUntil([&] { return boards.ActiveDaily().has_value() && boards.ActiveDaily()->EventInstance; }));
    ASSERT_EQ(boards.ActiveDaily()->EventInstance->UniqueId, kDailyBoard);
    Await(boards.SubmitLeaderboardScore(game::DailyLeaderboardType_HighScore, kOnTheBoard));
    for (std::int64_t other = 0; other < 3; ++other)
      AnotherPlayerScores(*boards.ActiveDaily()->EventInstance, kOverThePlayer,
                          Tools::LocalServices::OtherPlayerId + other);
    ASSERT_TRUE(Owed());
  }
  static bool Owed() {
    const game::Player& record = GameState::Player()->Record();
    return record.event_high_score_states().contains(kHighScoreEvent) ||
           record.daily_leaderboard_state().daily_leaderboard_event_states().contains(kDailyBoard);
  }

  // The chest looks of an overlay that show on screen, by name.
  std::vector<std::string> ChestsShown(const TurnProgressChestOverlay& overlay) {
    std::vector<std::string> shown;
    for (const StateSwitchObjects& look : overlay.ChestSwitch->Objects) {
      for (const Engine::Ref<Engine::Node>& node : look.Objects) {
        if (node && harness.Find(node->Path()).Visible()) shown.push_back(node->Name());
      }
    }
    return shown;
  }
  // Once its chest has grown in: a chest that shows nothing never does.
  static bool ChestHasGrownIn(const TurnProgressChestOverlay& overlay) {
    const Engine::Node* chest = overlay.GetNode().Find("ChestContainer/Chest");
    return chest != nullptr && chest->ActiveInHierarchy() && chest->Rect().LocalScale().x == 1.0F;
  }

  // Closes what the visit shows; for each chest overlay, the chest looks it showed, and the first one's pictures.
  std::vector<std::vector<std::string>> CloseTheVisitNotingItsChests() {
    std::vector<std::vector<std::string>> chests;
    while (FramesUntil([] { return TopDialog() != nullptr; }, 600)) {
      BaseDialog* dialog = TopDialog();
      if (auto* overlay = dynamic_cast<EventChestOverlayDialog*>(dialog); overlay != nullptr && overlay->ChestOverlay) {
        const TurnProgressChestOverlay& chest = *overlay->ChestOverlay;
        EXPECT_TRUE(FramesUntil([&] { return ChestHasGrownIn(chest); }, 600));
        harness.Frame(2);
        chests.push_back(ChestsShown(chest));
        if (chests.size() == 1) ShootAtEachSize("bronze-chest-claim");
      }
      dialog->Close();
      if (!FramesUntil([&] { return TopDialog() != dialog; }, 600)) break;
    }
    return chests;
  }
};

TEST_F(BronzeChestClaimReachTest, EndsBelowThePodiumShowTheirBronzeChestsAndPayTheirTiersOnce) {
  BootHome();
  PastTheTutorials();
  TakePartBelowThePodium();
  const std::int64_t coins = Balance(KnownETs::Coins);
  MoveTheClocks(kPastTheirEnd);

  ShowTheLobby();
  const std::vector<std::vector<std::string>> chests = CloseTheVisitNotingItsChests();
  const std::vector<std::vector<std::string>> bronze = {{"bronze"}, {"bronze"}};
  EXPECT_EQ(chests, bronze) << "the event's chest, then the board's";
  EXPECT_FALSE(Owed());
  EXPECT_EQ(Balance(KnownETs::Coins) - coins, kEventsBronzeCoins + kBoardsBronzeCoins);

  ShowTheLobby();
  EXPECT_TRUE(CloseTheVisitNotingItsChests().empty()) << "nothing is paid twice";
  EXPECT_EQ(Balance(KnownETs::Coins) - coins, kEventsBronzeCoins + kBoardsBronzeCoins);
}

}  // namespace
}  // namespace Vevidu::Game
