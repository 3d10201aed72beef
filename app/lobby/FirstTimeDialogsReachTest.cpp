// From the lobby of the booted game, by taps: the dialogs that explain a feature. The visit after the level that
// opens the leagues announces them once; the turn chest of a turn-based match explains the chests again to a player
// who has seen its help before, and the match goes on.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/lobby/testing/MatchOnLocalServices.h"
#include "common/hub/GameState.h"
#include "engine/scene/Node.h"
#include "features/rewards/presentation/ChestHelpDialog.h"
#include "features/tutorials/FeatureUnlockedDialog.h"
#include "match/screen/GameScreenView_TurnBased.h"
#include "match/screen/IChestHelpDialog.h"
#include "match/screen/ScriptedMatchPlayer.h"
#include "match/screen/TurnProgressChestView.h"
#include "player/Player.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {
namespace {

// The level the leagues open at.
constexpr int kLeagueLevels = 20;
// Past the turn chests, short of the features whose prompts a visit shows.
constexpr int kTurnChestLevels = 4;

class FirstTimeDialogsReachTest : public Testing::MatchOnLocalServices {
 protected:
  // The dialogs the lobby's visit shows, each closed by its own button as the player closes it; their assets.
  std::vector<std::string> AssetsTheVisitShows() {
    std::vector<std::string> shown;
    while (FramesUntil([] { return TopDialog() != nullptr; }, 600)) {
      BaseDialog* dialog = TopDialog();
      const std::shared_ptr<BaseDialogParams> parameters = dialog->BaseParameters();
      shown.push_back(parameters != nullptr ? parameters->AssetName : std::string(dialog->TypeName()));
      if (dynamic_cast<FeatureUnlockedDialog*>(dialog) != nullptr) {
        if (shown.back().ends_with("/Leagues")) Shoot("feature-unlocked-leagues");
        EXPECT_TRUE(FramesUntil([&] { return TapShowing(dialog->GetNode().Path() + "/**/OkButton"); }, 600))
            << "its button closes it";
      } else {
        dialog->Close();
      }
      if (!FramesUntil([&] { return TopDialog() != dialog; }, 600)) break;
    }
    return shown;
  }
  static bool Shows(const std::vector<std::string>& assets, const std::string& asset) {
    return std::find(assets.begin(), assets.end(), asset) != assets.end();
  }
  static bool AnnouncesAFeature(const std::vector<std::string>& assets) {
    return std::any_of(assets.begin(), assets.end(),
                       [](const std::string& asset) { return asset.starts_with("UI/Dialogs/FeatureUnlocked/"); });
  }
};

TEST_F(FirstTimeDialogsReachTest, TheVisitAfterTheLevelThatOpensTheLeaguesAnnouncesThemOnce) {
  constexpr const char* kLeaguesUnlocked = "UI/Dialogs/FeatureUnlocked/Leagues";
  BootHome();
  PastTheTutorials();
  ReachLevel(kLeagueLevels - 1);
  // A visit announces one feature: the visits go on until the features open before the leagues are announced.
  constexpr int kVisits = 30;
  std::vector<std::string> shown;
  for (int visit = 0; visit < kVisits; ++visit) {
    ShowTheLobby();
    shown = AssetsTheVisitShows();
    ASSERT_FALSE(Shows(shown, kLeaguesUnlocked)) << "not before the leagues open";
    if (!AnnouncesAFeature(shown)) break;
  }
  ASSERT_FALSE(AnnouncesAFeature(shown)) << ::testing::PrintToString(shown);

  // The ranking challenge opens at the same level, and its introduction may come first.
  ReachLevel(kLeagueLevels);
  std::vector<std::string> visits;
  for (int visit = 0; visit < 3 && !Shows(shown, kLeaguesUnlocked); ++visit) {
    ShowTheLobby();
    shown = AssetsTheVisitShows();
    visits.insert(visits.end(), shown.begin(), shown.end());
  }
  ASSERT_TRUE(Shows(shown, kLeaguesUnlocked)) << ::testing::PrintToString(visits);
  EXPECT_NE(Lobby(), nullptr) << "its button leaves the player on the lobby";

  ShowTheLobby();
  EXPECT_FALSE(Shows(AssetsTheVisitShows(), kLeaguesUnlocked)) << "announced once";
}

TEST_F(FirstTimeDialogsReachTest, TheTurnChestExplainsTheChestsAgainToAPlayerWhoHasSeenItsHelp) {
  EnrolInTheTurnBasedArm();
  BootToTheLobbyAt(kTurnChestLevels);
  (*GameState::Player()->Record().mutable_flags())[IChestHelpDialog::SeenFlag] = 1;
  const std::string matchId = StartANewGame();
  ASSERT_FALSE(matchId.empty());
  ASSERT_NE(TurnBasedScreen(), nullptr) << "a turn-based match";

  std::optional<Engine::Vec2> chest;
  ASSERT_TRUE(FramesUntil(
      [&] {
        if (BaseDialog* dialog = TopDialog()) dialog->Close();
        TurnProgressChestView* view = TurnBasedScreen()->turnProgressChestView.Get();
        if (view != nullptr && view->GetNode().ActiveInHierarchy())
          chest = ScriptedMatchPlayer::TouchPoint(view->GetNode());
        return chest.has_value();
      },
      3000))
      << "the match shows its turn chest";
  TapAt(*chest);
  ASSERT_TRUE(FramesUntil([] { return dynamic_cast<ChestHelpDialog*>(TopDialog()) != nullptr; }, 600))
      << "the chest opens its help";
  FramesUntil([] { return false; }, 60);
  Shoot("turn-chest-help");
  ASSERT_TRUE(TapShowing(TopDialog()->GetNode().Path() + "/**/Close"));
  ASSERT_TRUE(FramesUntil([] { return TopDialog() == nullptr; }, 600));
  EXPECT_NE(TurnBasedScreen(), nullptr) << "the match goes on";
  EXPECT_EQ(MatchScreen()->MatchId(), matchId);
}

}  // namespace
}  // namespace Vevidu::Game
