// The lobby of the booted game against the local services: the list of a
// boot with none, three or twelve matches on the social stand-in; a
// suggested bot's play makes a match there and opens it, and its row opens it
// again; a match update pushed over the chat socket reloads the list; a
// match is cancelled from its row, and a row's rematch makes a new match
// against the same opponent; after the season's announcement, a visit with
// nothing else due shows the piggy bank by itself, once.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "app/core/StartupContext.h"
#include "app/core/testing/BootOnLocalServices.h"
#include "app/lobby/GameBoot.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "content/EntityTemplateManager.h"
#include "engine/scene/Node.h"
#include "features/lobby/HomeTabContent.h"
#include "features/lobby/LobbyCellData.h"
#include "features/lobby/LobbyMatchCellView.h"
#include "features/lobby/LobbyScreenView.h"
#include "features/lobby/LobbyScrollerView.h"
#include "features/lobby/TabButton.h"
#include "features/lobby/carousel/SuggestedMatchCarouselView.h"
#include "features/shop/PiggyBankDialog.h"
#include "match/features/SuggestedMatch.h"
#include "match/screen/IMatchPlayScreen.h"
#include "player/Player.h"
#include "services/social/BotManager.h"
#include "services/social/SocialManager.h"
#include "services/social/matches/Match.h"
#include "services/social/matches/MatchManager.h"
#include "ui/core/IUXScriptManager.h"
#include "ui/core/UIManager.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/scenes/BaseScene.h"
#include "ui/scenes/MainScene.h"

namespace Vevidu::Game {
namespace {

using Services::Social::Match;

class LobbyAgainstServicesTest : public Testing::BootOnLocalServices {
 protected:
  LobbyAgainstServicesTest() {
    GameBoot::RegisterTemplates();
    withLocalPlay = true;
  }

  Services::Social::MatchManager& Matches() const { return *context->Social->Matches(); }
  std::int64_t Bot(std::size_t index) const {
    const auto& bots = context->Social->Bots()->BotPlayerIds();
    return bots.at(index % bots.size());
  }
  static std::int64_t MyId() { return GameState::GameAccount()->GameAccountId; }

  static ScreenView* ActiveScreen() {
    auto* ui = UIManager::Installed();
    BaseScene* scene = ui != nullptr ? ui->ActiveScene() : nullptr;
    return scene != nullptr ? scene->GetActiveScreenView() : nullptr;
  }
  static LobbyScreenView* Lobby() { return dynamic_cast<LobbyScreenView*>(ActiveScreen()); }
  // The match the active match screen plays, "" when no match screen shows.
  static std::string PlayedMatch() {
    auto* screen = dynamic_cast<IMatchPlayScreen*>(ActiveScreen());
    return screen != nullptr ? screen->MatchId() : std::string();
  }

  void ShowTheLobby() {
    UIManager::Installed()->ActiveScene()->ShowScreen(MainScene::LobbyScreenViewId, {}, true);
    ASSERT_TRUE(FramesUntil([] { return Lobby() != nullptr; }, 3000));
  }
  void BootToTheLobby() {
    BootHome();
    ShowTheLobby();
  }
  LobbyScrollerView& List() {
    return *dynamic_cast<HomeTabContent&>(*Lobby()->HomeTabButton->Contents).LobbyScrollerView;
  }
  // The row that shows that match once the list has settled, or null.
  LobbyMatchCellView* RowOf(const std::string& matchId) {
    LobbyMatchCellView* found = nullptr;
    FramesUntil(
        [&] {
          if (Lobby() == nullptr || List().IsReloading()) return false;
          for (LobbyMatchCellView* view : Lobby()->GetNode().GetComponentsInChildren<LobbyMatchCellView>()) {
            if (view->GetNode().ActiveInHierarchy() && view->data != nullptr && view->data->match != nullptr &&
                view->data->match->UniqueId == matchId)
              found = view;
          }
          return found != nullptr;
        },
        3000);
    return found;
  }
  // The matches of the list's match rows once it has settled.
  std::set<std::string> ListedMatches() {
    FramesUntil([&] { return Lobby() != nullptr && !List().IsReloading(); }, 3000);
    std::set<std::string> listed;
    for (const auto& row : List().CellDatas()) {
      const auto* matchRow = dynamic_cast<const LobbyMatchCellData*>(row.get());
      if (matchRow != nullptr && matchRow->match != nullptr) listed.insert(matchRow->match->UniqueId);
    }
    return listed;
  }
  // The dialog shown on the first layer, "" for none.
  static std::string ShownDialog() {
    const BaseDialog* dialog = UIManager::Installed()->CurrentlyDisplayedDialog(0);
    return dialog != nullptr ? std::string(dialog->TypeName()) : std::string();
  }
  std::string NewMatchAgainst(std::int64_t bot) {
    const auto made =
        Await(Matches().CreateCustomMatch(bot, "custom", true, "", "Default", std::nullopt, 0, "", "", ""));
    EXPECT_TRUE(made != nullptr && made->NewMatch != nullptr);
    return made != nullptr && made->NewMatch != nullptr ? made->NewMatch->UniqueId : std::string();
  }
};

TEST_F(LobbyAgainstServicesTest, ASuggestedBotIsPlayedOnTheServiceAndItsRowOpensTheMatchAgain) {
  BootToTheLobby();
  const SuggestedMatch suggestion(Bot(0), game::SuggestedMatchStat_HighestScore, 1);
  SuggestedMatchCarouselView::PlaySuggestion(suggestion);
  ASSERT_TRUE(FramesUntil([] { return !PlayedMatch().empty(); }, 5000)) << "the match screen opens";
  const std::string matchId = PlayedMatch();
  const Match* made = Matches().FindMatch(matchId);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsBotMatch);
  EXPECT_EQ(made->OpponentId(), suggestion.BotId);

  ShowTheLobby();
  LobbyMatchCellView* row = RowOf(matchId);
  ASSERT_NE(row, nullptr) << "the new match has its row";
  row->OnPlayClicked();
  ASSERT_TRUE(FramesUntil([&] { return PlayedMatch() == matchId; }, 5000)) << "the row opens its match";
  // The match screen's back-key handler leaves the match once the screen allows it.
  EXPECT_TRUE(FramesUntil(
      [&] {
        if (Lobby() != nullptr) return true;
        if (ScreenView* screen = ActiveScreen()) screen->OnEscapePressed();
        return false;
      },
      5000))
      << "back to the lobby";
  EXPECT_NE(RowOf(matchId), nullptr) << "and the lobby lists it again";
}

TEST_F(LobbyAgainstServicesTest, TheLobbyBootsWithNoneThreeOrTwelveMatchesOfTheService) {
  BootToTheLobby();
  std::set<std::string> made;
  for (const std::size_t count : {0U, 3U, 12U}) {
    while (made.size() < count) made.insert(NewMatchAgainst(Bot(made.size())));
    BootToTheLobby();  // the game's restart, with the matches on the service
    EXPECT_EQ(ListedMatches(), made) << count << " matches";
  }
}

TEST_F(LobbyAgainstServicesTest, AMatchUpdatePushedOverTheChatSocketReloadsTheListAtOnceOnlyWhileHomeShows) {
  BootToTheLobby();
  const SuggestedMatch suggestion(Bot(3), game::SuggestedMatchStat_AverageScore, 1);
  SuggestedMatchCarouselView::PlaySuggestion(suggestion);
  ASSERT_TRUE(FramesUntil([] { return !PlayedMatch().empty(); }, 5000));
  const std::string matchId = PlayedMatch();
  ShowTheLobby();
  ASSERT_TRUE(ListedMatches().contains(matchId));
  auto push = [&] { bed.Host().Chat().MatchChanged(matchId, {MyId(), suggestion.BotId}, suggestion.BotId); };

  push();
  EXPECT_TRUE(FramesUntil([&] { return List().IsReloading(); }, 3000)) << "while the home tab shows: at once";
  ASSERT_TRUE(ListedMatches().contains(matchId));

  Lobby()->OnShopTabButtonClicked();
  push();
  EXPECT_TRUE(FramesUntil([&] { return List().MatchesDirty(); }, 3000));
  EXPECT_FALSE(List().IsReloading()) << "while another tab shows: not yet";
  Lobby()->OnHomeButtonClicked();
  EXPECT_TRUE(List().IsReloading()) << "the home tab's next display reloads";
}

TEST_F(LobbyAgainstServicesTest, AMatchIsCancelledFromItsRowAndAnotherRowsRematchMakesANewMatch) {
  BootToTheLobby();
  const std::string cancelled = NewMatchAgainst(Bot(1));
  const std::string kept = NewMatchAgainst(Bot(2));
  ASSERT_FALSE(cancelled.empty() || kept.empty());
  List().Refresh(true, true);
  LobbyMatchCellView* row = RowOf(cancelled);
  ASSERT_NE(row, nullptr);
  ASSERT_LT(row->data->match->TurnCount, 2) << "a fresh match is cancelled, not conceded";
  row->OnConcedeClicked();
  ASSERT_TRUE(FramesUntil(
      [&] {
        return harness.Click("**/ConfirmDialog/**/RedButton") || harness.Click("**/ConfirmDialog/**/GreenButton");
      },
      600));
  ASSERT_TRUE(FramesUntil(
      [&] {
        const Match* match = Matches().FindMatch(cancelled);
        return match != nullptr && match->Status == Match::MatchStatus_Complete;
      },
      5000));
  // The stand-in's own record, not only the client's copy.
  Await(Matches().RefreshMatches(false));
  const Match* after = Matches().FindMatch(cancelled);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->Status, Match::MatchStatus_Complete);
  EXPECT_TRUE(after->Conceded);
  EXPECT_EQ(after->ConcededBy, MyId());
  EXPECT_EQ(RowOf(cancelled), nullptr) << "a cancelled match of one turn leaves the list";

  LobbyMatchCellView* keptRow = RowOf(kept);
  ASSERT_NE(keptRow, nullptr);
  keptRow->OnRematch();
  ASSERT_TRUE(FramesUntil([] { return !PlayedMatch().empty(); }, 5000)) << "the rematch opens";
  const Match* rematch = Matches().FindMatch(PlayedMatch());
  ASSERT_NE(rematch, nullptr);
  EXPECT_NE(rematch->UniqueId, kept);
  EXPECT_EQ(rematch->OpponentId(), Bot(2));
}

TEST_F(LobbyAgainstServicesTest, AVisitWithNothingElseDueShowsThePiggyBankOnce) {
  BootHome();
  // A player past the tutorials, whose lobby starts no script.
  for (const game::EntityTemplate* script :
       ServiceLocator::GlobalEntityTemplateManager()->GetEntityTemplatesByTag(game::UXScript, false))
    GameState::Player()->MarkUXScriptComplete(*script);
  ShowTheLobby();
  // The first visit announces the running season.
  for (int i = 0; i < 120; ++i) harness.Frame();
  ShowTheLobby();
  const bool shown = FramesUntil([] { return ShownDialog() == "PiggyBankDialog"; }, 600);
  const IUXScriptManager* scripts = ServiceLocator::UXScripts();
  ASSERT_TRUE(shown) << "shown: '" << ShownDialog() << "', script: "
                     << (scripts != nullptr && scripts->ActiveScript() != nullptr
                             ? std::to_string(scripts->ActiveScript()->entity_template_id())
                             : "none");
  EXPECT_TRUE(FramesUntil([] { return GameState::Player()->CheckFlag(PiggyBankDialog::SeenFlag, false, 0); }, 600));
  UIManager::Installed()->CurrentlyDisplayedDialog(0)->Close();
  ASSERT_TRUE(FramesUntil([] { return ShownDialog().empty(); }, 600));

  ShowTheLobby();
  for (int i = 0; i < 120; ++i) harness.Frame();
  EXPECT_EQ(ShownDialog(), "") << "seen, and a bank that cannot be bought yet is not offered again";
}

}  // namespace
}  // namespace Vevidu::Game
