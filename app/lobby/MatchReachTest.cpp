// From the lobby of the booted game, by taps: a player whom the turn-based
// experiment puts in its turn-based arm starts a new game against a bot, plays it turn by turn through the recaps of
// the bot's turns and the turn chests, and the match end pays the rewards it shows.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/lobby/testing/LobbyOnLocalServices.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "features/lobby/LobbyScreenView.h"
#include "match/screen/ChestOpenedRewardItem.h"
#include "match/screen/GameScreenView_TurnBased.h"
#include "match/screen/MatchEndRewardsPanel.h"
#include "match/screen/MatchEndSequence.h"
#include "match/screen/ScriptedMatchPlayer.h"
#include "match/screen/TurnProgressChestOverlay.h"
#include "match/screen/TurnProgressChestView.h"
#include "player/Player.h"
#include "schema/game/match/MatchGameState.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/SocialManager.h"
#include "services/social/matches/Match.h"
#include "services/social/matches/MatchManager.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Move = ScriptedMatchPlayer::Move;
using Kind = ScriptedMatchPlayer::Kind;

// Past the suggested matches (level 3) and the turn chests, short of the events and the leagues.
constexpr int kLevels = 4;
// Frames between two looks for a move: the screen's animations settle in between.
constexpr int kFramesPerMove = 6;
constexpr int kMatchFrames = 120000;

class MatchReachTest : public Testing::LobbyOnLocalServices {
 protected:
  // The turn-based experiment as the service runs it, every player enrolled in its turn-based arm.
  void EnrolInTheTurnBasedArm() {
    std::ifstream in(bed.SeedsDirectory() / "discovery.json");
    auto seed = nlohmann::ordered_json::parse(in);
    const nlohmann::json treatments = nlohmann::json::array(
        {{{"Weight", 1},
          {"RemoteConfigChanges", nlohmann::json::array({{{"RemoteConfigKey", "turn_based"}, {"NewValue", "1"}}})}}});
    seed["experiments"]["turn_based"] = {
        {"experimentName", "turn_based"}, {"treatmentsRaw", treatments.dump()}, {"hashRate", 100}};
    bed.WriteSeed("discovery.json", seed.dump(2));
  }

  void BootToTheLobbyAt(int levels) {
    BootHome();
    PastTheTutorials();
    ReachLevel(levels);
    ShowTheLobby();
    CloseWhatTheVisitShows();
  }

  // The home tab's new-game button, once a touch reaches it.
  Engine::Node* NewGameButton() {
    Engine::Node* found = nullptr;
    FramesUntil(
        [&] {
          if (Lobby() == nullptr) return false;
          for (Engine::Node* button : harness.Find("**/NewGameButton").All()) {
            if (button->ActiveInHierarchy() && ScriptedMatchPlayer::TouchPoint(*button)) found = button;
          }
          return found != nullptr;
        },
        3000);
    return found;
  }

  static GameScreenView_TurnBased* TurnBasedScreen() { return dynamic_cast<GameScreenView_TurnBased*>(ActiveScreen()); }
  static MatchEndSequence* ShownMatchEnd() {
    GameScreenView_TurnBased* screen = TurnBasedScreen();
    MatchEndSequence* end = screen != nullptr ? screen->matchEndSequence.Get() : nullptr;
    return end != nullptr && end->container && end->container->ActiveInHierarchy() ? end : nullptr;
  }

  void TapAt(Engine::Vec2 at) {
    harness.PointerDown(at);
    harness.PointerUp(at);
  }
  // The chest overlay's next control a player taps: the tile panel's continue, collect, continue, the chest.
  static std::optional<Engine::Vec2> ChestOverlayTap(TurnProgressChestOverlay& overlay) {
    std::vector<Engine::Node*> controls;
    if (overlay.TileContainer) controls.push_back(overlay.TileContainer->Find("Continue"));
    controls.push_back(overlay.ChestContinueButton.Get());
    controls.push_back(overlay.TapToContinueButton.Get());
    controls.push_back(overlay.ChestContainer ? overlay.ChestContainer->Find("Chest") : nullptr);
    for (Engine::Node* control : controls) {
      if (control == nullptr || !control->ActiveInHierarchy()) continue;
      if (auto at = ScriptedMatchPlayer::TouchPoint(*control)) return at;
    }
    return std::nullopt;
  }

  // Each reward item shown draws an icon: the content's, or one drawn in code while the content has none.
  static void ExpectEachRewardDrawsAnIcon() {
    MatchEndSequence* end = ShownMatchEnd();
    ASSERT_NE(end, nullptr);
    ASSERT_TRUE(end->Summary().has_value() && end->Summary()->HasGrants());
    int shown = 0;
    for (const auto& item : end->rewardsPanel->rewardItems) {
      if (!item || !item->GetNode().ActiveSelf()) continue;
      ++shown;
      ASSERT_TRUE(item->iconImage);
      EXPECT_FALSE(item->iconImage->GetNode().Children().empty())
          << "the reward of " << item->Grant().grant_subject_id() << " has an icon";
    }
    EXPECT_EQ(shown, static_cast<int>(end->Summary()->grants->size()));
  }

  static std::string Digits(const std::string& text) {
    std::string digits;
    for (const char c : text) {
      if (c >= '0' && c <= '9') digits += c;
    }
    return digits;
  }

  static std::int64_t Balance(std::int32_t etid) {
    return GameState::Player()->GetResourceValue(etid, GameTime::Now(), true);
  }
};

// What one match showed between its start and its end.
struct Seen {
  int recaps = 0;
  int chestOverlays = 0;
  bool chestWidget = false;
};

TEST_F(MatchReachTest, ANewGameOfATurnBasedPlayerIsPlayedTurnByTurnToItsEndWhichPaysWhatItShows) {
  EnrolInTheTurnBasedArm();
  BootToTheLobbyAt(kLevels);
  Engine::Node* play = NewGameButton();
  ASSERT_NE(play, nullptr) << "the lobby offers a new game";
  const std::int64_t coinsBefore = Balance(KnownETs::Coins);
  const std::int64_t xpBefore = Balance(KnownETs::Xp);
  TapAt(*ScriptedMatchPlayer::TouchPoint(*play));
  ASSERT_TRUE(FramesUntil([] { return TurnBasedScreen() != nullptr; }, 10000)) << "the turn-based screen opens";
  const std::string matchId = TurnBasedScreen()->MatchId();
  const Services::Social::Match* match = context->Social->Matches()->FindMatch(matchId);
  ASSERT_NE(match, nullptr) << "a match on the service";
  EXPECT_TRUE(match->IsBotMatch);
  ASSERT_NE(match->DeserializedGameState(), nullptr);
  EXPECT_TRUE(match->DeserializedGameState()->enable_turn_based());
  EXPECT_EQ(match->DeserializedGameState()->mode(), "classic_tb");

  ScriptedMatchPlayer player(matchId);
  // What the player holds once the turn chests have paid, before the match end pays.
  std::int64_t coinsBeforeTheEnd = coinsBefore;
  std::int64_t xpBeforeTheEnd = xpBefore;
  Seen seen;
  bool recapping = false;
  std::optional<Move> close;
  bool rewardsShown = false;
  for (int frame = 0; frame < kMatchFrames && !close; frame += kFramesPerMove) {
    harness.Frame(kFramesPerMove);
    GameScreenView_TurnBased* screen = TurnBasedScreen();
    ASSERT_NE(screen, nullptr) << "the match stays on its screen";
    if (!player.IsOver()) {
      coinsBeforeTheEnd = Balance(KnownETs::Coins);
      xpBeforeTheEnd = Balance(KnownETs::Xp);
    }
    const bool recap = screen->recapContainer && screen->recapContainer->GetNode().ActiveInHierarchy();
    if (recap && !recapping) ++seen.recaps;
    recapping = recap;
    if (screen->turnProgressChestView && screen->turnProgressChestView->GetNode().ActiveInHierarchy())
      seen.chestWidget = true;
    TurnProgressChestOverlay* overlay = screen->turnProgressChestOverlay.Get();
    if (overlay != nullptr && overlay->GetNode().ActiveInHierarchy()) {
      if (seen.chestOverlays == 0) Shoot("turn-based-chest-overlay");
      ++seen.chestOverlays;
      if (const auto at = ChestOverlayTap(*overlay)) TapAt(*at);
      continue;
    }
    std::optional<Move> move = player.Next();
    if (!move) continue;
    if (move->kind == Kind::Close) {
      close = move;
      break;
    }
    if (move->kind == Kind::Claim && !rewardsShown) {
      rewardsShown = true;
      ExpectEachRewardDrawsAnIcon();
      Shoot("turn-based-match-end-rewards");
    }
    TapAt(move->at);
  }
  ASSERT_TRUE(close.has_value()) << "the match end offers the way back";
  MatchEndSequence* end = ShownMatchEnd();
  ASSERT_NE(end, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return end->ShowAnimationDone(); }, 3000));

  EXPECT_TRUE(rewardsShown) << "the rewards are shown to be claimed";
  const game::MatchGameState& state = *context->Social->Matches()->FindMatch(matchId)->DeserializedGameState();
  EXPECT_EQ(state.submitted_turns_size(), 26) << "both players scored their 13 slots one turn at a time";
  EXPECT_EQ(seen.recaps, 13) << "each of the bot's turns is recapped once";
  EXPECT_TRUE(seen.chestWidget) << "the turn chest sits on the table";
  EXPECT_GT(seen.chestOverlays, 0) << "a filled turn chest opens on the screen";
  EXPECT_GT(coinsBeforeTheEnd, coinsBefore) << "the filled turn chests paid";

  // The header and the scores are the match's own.
  const std::int32_t mine = game::MyPlayer(state)->score();
  const std::int32_t bot = game::OpponentPlayer(state)->score();
  const char* outcome = mine > bot ? "won" : mine < bot ? "lost" : "draw";
  EXPECT_EQ(end->outcomeStateSwitch->State().value_or(""), outcome);
  EXPECT_EQ(Digits(end->playerScoreLabel->Text()), std::to_string(mine));
  EXPECT_EQ(Digits(end->opponentScoreLabel->Text()), std::to_string(bot));

  // A match on the service shows the day's goals.
  ASSERT_TRUE(end->dailyGoalsContainer);
  EXPECT_TRUE(end->dailyGoalsContainer->GetNode().ActiveSelf()) << "the daily goals show";

  // Each reward the match end showed is paid once.
  ASSERT_TRUE(end->Summary().has_value() && end->Summary()->HasGrants());
  std::int64_t coins = 0;
  std::int64_t xp = 0;
  for (const game::Grant& grant : *end->Summary()->grants) {
    if (grant.grant_type() != game::ResourceGrant) continue;
    if (grant.grant_subject_id() == KnownETs::Coins) coins += grant.grant_amount();
    if (grant.grant_subject_id() == KnownETs::Xp) xp += grant.grant_amount();
  }
  EXPECT_GT(coins + xp, 0) << "the match pays coins or experience";
  EXPECT_EQ(Balance(KnownETs::Coins) - coinsBeforeTheEnd, coins);
  EXPECT_EQ(Balance(KnownETs::Xp) - xpBeforeTheEnd, xp);
  Shoot("turn-based-match-end");

  // Back to the lobby; the finished match pays nothing more.
  TapAt(close->at);
  ASSERT_TRUE(FramesUntil([] { return Lobby() != nullptr; }, 5000)) << "the close button leads to the lobby";
  EXPECT_EQ(Balance(KnownETs::Coins) - coinsBeforeTheEnd, coins);
}

}  // namespace
}  // namespace Vevidu::Game
