// From the lobby of the booted game, by taps: the feature bar stands over the
// lobby and only over it, each of its buttons opens its feature's screen and
// the player comes back to the lobby with the bar; a locked tab says when it
// opens and stays shut.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/lobby/testing/LobbyOnLocalServices.h"
#include "common/hub/GameState.h"
#include "engine/scene/Node.h"
#include "features/lobby/LobbyScreenView.h"
#include "features/lobby/TabButton.h"
#include "features/lobby/carousel/SuggestedMatchCarouselView.h"
#include "match/features/SuggestedMatch.h"
#include "match/screen/IMatchPlayScreen.h"
#include "player/Player.h"
#include "services/social/BotManager.h"
#include "services/social/SocialManager.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/testing/PhoneScreens.h"

namespace Vevidu::Game {
namespace {

// Completed levels that open every feature of the bar but the league (past 19).
constexpr int kEveryBarFeatureButTheLeague = 10;

class LobbyReachTest : public Testing::LobbyOnLocalServices {
 protected:
  void BootToTheLobbyAt(int levels) {
    BootHome();
    PastTheTutorials();
    GameState::Player()->Record().mutable_player_history()->set_total_levels_completed(levels);
    ShowTheLobby();
    CloseWhatTheVisitShows();
  }
  static std::string OnTheBar(const std::string& path) { return "**/FeatureBarCanvas/**/Buttons/" + path; }
  bool BarShows() const { return harness.Find("**/FeatureBarCanvas/**/Visuals").Visible(); }
  // What a player sees now, at each phone size.
  void Shoot(const std::string& name) {
    std::filesystem::create_directories("test-out");
    for (const ScreenSize& size : kPhoneSizes) {
      harness.SetScreenSize(size.width, size.height);
      harness.Frame(2);
      EXPECT_TRUE(harness.Screenshot("test-out/" + name + "-" + size.Name() + ".png")) << name;
    }
    harness.SetScreenSize(1080, 1920);
    harness.Frame(2);
  }
  // Taps the top dialog's way out, as the player leaves it.
  bool TapOutOf(const BaseDialog& dialog) {
    for (const char* button : {"CloseButton", "Close", "OkButton"}) {
      for (Engine::Node* node : harness.Find(dialog.GetNode().Path() + "/**/" + button).All()) {
        if (harness.Find(node->Path()).Visible()) return harness.Tap(node->Path());
      }
    }
    return false;
  }
};

TEST_F(LobbyReachTest, EachButtonOfTheFeatureBarOpensItsFeatureAndThePlayerComesBackToTheLobby) {
  BootToTheLobbyAt(kEveryBarFeatureButTheLeague);
  ASSERT_TRUE(FramesUntil([&] { return BarShows(); }, 600)) << "the bar stands over the lobby";
  Shoot("lobby-feature-bar");
  struct Case {
    const char* tap;
    const char* opens;
    // What the player must do before the dialog offers its way out, under the dialog; "" for nothing.
    const char* first;
  };
  for (const Case& c : std::vector<Case>{{"LeaderboardsButton/Icon", "LeaderboardDialog", ""},
                                         {"DailyBonusButton/Icon", "DailyBonusRandomCardsDialog", "Cards/Card0"},
                                         {"DailyBonusRvLadderButton/Icon", "DailyBonusRvLadderDialog", ""},
                                         {"AdLadderButton/Icon", "AdLadderDialog", ""},
                                         {"TeamButton/Face", "TeamDialog", ""},
                                         {"EventHud/EventLayoutGroup/*", "EventNotRegisteredDialog", ""}}) {
    SCOPED_TRACE(c.tap);
    ASSERT_TRUE(FramesUntil([&] { return harness.Find(OnTheBar(c.tap)).Visible(); }, 600)) << "the button shows";
    ASSERT_TRUE(harness.Tap(OnTheBar(c.tap))) << "nothing covers it";
    ASSERT_TRUE(FramesUntil([&] { return TopDialog() != nullptr && TopDialog()->TypeName() == c.opens; }, 3000))
        << (TopDialog() != nullptr ? TopDialog()->TypeName() : "no dialog");
    // The screen settles, its requests to the services answered.
    FramesUntil([] { return false; }, 300);
    Shoot(std::string("feature-bar-") + c.opens);
    BaseDialog* dialog = TopDialog();
    if (*c.first != '\0') {
      ASSERT_TRUE(harness.Tap(dialog->GetNode().Path() + "/**/" + c.first));
    }
    ASSERT_TRUE(FramesUntil([&] { return TapOutOf(*dialog); }, 1200)) << "a way out shows";
    ASSERT_TRUE(FramesUntil([&] { return TopDialog() == nullptr; }, 1200)) << TopDialog()->TypeName();
    EXPECT_NE(Lobby(), nullptr);
    EXPECT_TRUE(BarShows());
  }
}

TEST_F(LobbyReachTest, TheBarLeavesWithTheLobbyForAMatchAndComesBackWithIt) {
  BootToTheLobbyAt(kEveryBarFeatureButTheLeague);
  ASSERT_TRUE(FramesUntil([&] { return BarShows(); }, 600));
  const auto& bots = context->Social->Bots()->BotPlayerIds();
  ASSERT_FALSE(bots.empty());
  SuggestedMatchCarouselView::PlaySuggestion(SuggestedMatch(bots.front(), game::SuggestedMatchStat_HighestScore, 1));
  ASSERT_TRUE(FramesUntil([] { return dynamic_cast<IMatchPlayScreen*>(ActiveScreen()) != nullptr; }, 5000));
  EXPECT_TRUE(FramesUntil([&] { return !BarShows(); }, 60)) << "no bar over the match";
  ShowTheLobby();
  EXPECT_TRUE(FramesUntil([&] { return BarShows(); }, 600));
}

TEST_F(LobbyReachTest, ALockedTabSaysWhenItOpensAndTheLobbyStaysOnItsTab) {
  BootToTheLobbyAt(0);
  struct Case {
    const char* tab;
    const char* says;
  };
  for (const Case& c :
       std::vector<Case>{{"EventsTab", "Events open at level 5"}, {"LeaguesTab", "Leagues open at level 20"}}) {
    SCOPED_TRACE(c.tab);
    const std::string tooltip = std::string("**/TabBar/") + c.tab + "/Tooltip";
    ASSERT_TRUE(harness.Tap(std::string("**/TabBar/") + c.tab));
    ASSERT_TRUE(FramesUntil([&] { return harness.Find(tooltip).Visible(); }, 120)) << "it says why";
    EXPECT_EQ(harness.Find(tooltip).Text(), c.says);
    EXPECT_TRUE(Lobby()->HomeTabButton->IsActive()) << "and stays shut";
    Shoot(std::string("lobby-locked-") + c.tab);
    EXPECT_TRUE(FramesUntil([&] { return !harness.Find(tooltip).Visible(); }, 600)) << "for a moment";
  }
}

}  // namespace
}  // namespace Vevidu::Game
