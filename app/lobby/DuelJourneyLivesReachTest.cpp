// From the lobby of the booted game, by taps: the duel journey's lives. Leaving a journey's match asks first, and
// leaving costs a life; a journey out of lives offers a revive, paid once with coins or a video, or starting again.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "app/lobby/testing/MatchOnLocalServices.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "engine/scene/Node.h"
#include "features/ladders/dueljourney/DuelJourneyConceedMatchDialog.h"
#include "features/ladders/dueljourney/DuelJourneyListItem.h"
#include "features/ladders/dueljourney/DuelJourneyManager.h"
#include "features/ladders/dueljourney/DuelJourneyOutOfLivesDialog.h"
#include "features/ladders/dueljourney/DuelJourneyView.h"
#include "match/screen/ScriptedMatchPlayer.h"
#include "player/Player.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game {
namespace {

// Past the level that opens the duel journey and its button on the home tab.
constexpr int kJourneyLevels = 20;

class DuelJourneyLivesReachTest : public Testing::MatchOnLocalServices {
 protected:
  static DuelJourneyManager& Journey() { return *dynamic_cast<DuelJourneyManager*>(ServiceLocator::DuelJourney()); }
  static bool OnTheJourney() { return dynamic_cast<DuelJourneyView*>(ActiveScreen()) != nullptr; }
  template <class Dialog>
  static Dialog* Shown() {
    return dynamic_cast<Dialog*>(TopDialog());
  }

  // The running journey as if earlier duels had been played: `progress` levels climbed, `livesLeft` lives left.
  static void AJourneyAt(std::int32_t progress, std::int32_t livesLeft) {
    game::DuelJourneyLocalState state = Journey().GetState();
    ASSERT_NE(state.event_id(), 0) << "a journey runs";
    state.set_progress(progress);
    state.set_lives_left(livesLeft);
    *GameState::Player()->Record().mutable_duel_journey_local_state() = state;
  }

  // The home tab's journey button, tapped; the journey's screen opens.
  void OpenTheJourney() {
    const std::string button = "**/Panels/Home/**/DuelJourneyButton/Button";
    ASSERT_TRUE(FramesUntil([&] { return harness.Find(button).Visible(); }, 1200)) << "the journey's button shows";
    ASSERT_TRUE(harness.Tap(button));
    ASSERT_TRUE(FramesUntil([] { return OnTheJourney(); }, 3000)) << "the journey's screen opens";
  }

  // The card the ladder shows as the current level's, tapped once the ladder has scrolled it into reach; the match
  // it opens.
  std::string PlayTheCurrentLevel() {
    const std::int32_t level = Journey().GetState().progress();
    std::optional<Engine::Vec2> card;
    FramesUntil(
        [&] {
          for (DuelJourneyListItem* item : ActiveScreen()->GetNode().GetComponentsInChildren<DuelJourneyListItem>()) {
            if (item->LevelIndex() != level || !item->GetNode().ActiveInHierarchy() || !item->itemStateSwitch ||
                item->itemStateSwitch->State() != DuelJourneyListItem::CurrentState)
              continue;
            card = ScriptedMatchPlayer::TouchPoint(item->itemStateSwitch->GetNode());
          }
          return card.has_value();
        },
        1200);
    EXPECT_TRUE(card.has_value()) << "the ladder shows its current level";
    if (!card) return {};
    TapAt(*card);
    EXPECT_TRUE(FramesUntil([] { return MatchScreen() != nullptr; }, 10000)) << "the level's match opens";
    return MatchScreen() != nullptr ? MatchScreen()->MatchId() : std::string();
  }

  // Taps the match screen's back until the journey asks whether to leave; the first match's rules, shown over the
  // match as it starts, are closed as a player closes them.
  bool AskToLeave() {
    return FramesUntil(
        [&] {
          if (Shown<DuelJourneyConceedMatchDialog>() != nullptr) return true;
          if (BaseDialog* other = TopDialog()) {
            other->Close();
            return false;
          }
          TapShowing(ActiveScreen()->GetNode().Path() + "/**/BackButton");
          return false;
        },
        3000);
  }

  // Taps the first of the top dialog's `buttons` that shows; its name, "" when none shows.
  std::string TapOneOf(std::initializer_list<const char*> buttons) {
    std::string tapped;
    FramesUntil(
        [&] {
          BaseDialog* dialog = TopDialog();
          if (dialog == nullptr) return false;
          for (const char* button : buttons) {
            if (TapShowing(dialog->GetNode().Path() + "/**/" + button)) tapped = button;
            if (!tapped.empty()) return true;
          }
          return false;
        },
        600);
    return tapped;
  }
};

TEST_F(DuelJourneyLivesReachTest, LeavingAJourneysMatchAsksCostsItsLastLifeAndTheRevivePaysOnce) {
  BootToTheLobbyAt(kJourneyLevels);
  // Set before the screen builds its ladder, as earlier duels would have left it.
  AJourneyAt(2, 1);
  OpenTheJourney();
  CloseWhatTheVisitShows();
  const std::string matchId = PlayTheCurrentLevel();
  ASSERT_FALSE(matchId.empty());

  // The match screen's back asks first; keeping on playing leaves everything as it was.
  ASSERT_TRUE(AskToLeave()) << "the back button asks before leaving";
  Shoot("duel-journey-concede");
  ASSERT_EQ(TapOneOf({"Resume"}), "Resume");
  ASSERT_TRUE(FramesUntil([] { return TopDialog() == nullptr; }, 600));
  ASSERT_NE(MatchScreen(), nullptr) << "the player plays on";
  EXPECT_EQ(Journey().GetState().lives_left(), 1);

  // Leaving for good takes the last life: the journey's screen offers the revive.
  ASSERT_TRUE(AskToLeave());
  ASSERT_EQ(TapOneOf({"Conceed"}), "Conceed");
  ASSERT_TRUE(FramesUntil([] { return Shown<DuelJourneyOutOfLivesDialog>() != nullptr; }, 5000))
      << "out of lives, the journey offers a revive";
  EXPECT_TRUE(FramesUntil([] { return OnTheJourney(); }, 600)) << "the match leads back to the journey";
  EXPECT_EQ(Journey().GetState().lives_left(), 0) << "leaving cost the life";
  EXPECT_EQ(Journey().GetState().progress(), 2);
  Shoot("duel-journey-out-of-lives");

  // A player who never paid is offered the video while one is ready, else the coins.
  const std::int64_t cost = Journey().GetReviveCost();
  const std::int64_t coinsBefore = Balance(KnownETs::Coins);
  ASSERT_GE(coinsBefore, cost) << "the player can pay the revive";
  const std::string revive = TapOneOf({"Video", "Play"});
  ASSERT_FALSE(revive.empty()) << "a revive is offered";
  // The ad stand-in's video plays over the dialog and is watched to its reward; the dialog closes once revived.
  ASSERT_TRUE(FramesUntil(
      [&] {
        if (auto* video = dynamic_cast<ConfirmDialog*>(TopDialog()))
          TapShowing(video->GetNode().Path() + "/**/GreenButton");
        return TopDialog() == nullptr;
      },
      3000))
      << TopDialog()->TypeName();
  const game::DuelJourneyLocalState revived = Journey().GetState();
  EXPECT_EQ(revived.lives_left(), revived.lives_total()) << "the revive fills the lives";
  EXPECT_EQ(revived.progress(), 2) << "the climbed levels stay";
  EXPECT_EQ(coinsBefore - Balance(KnownETs::Coins), revive == "Play" ? cost : 0) << "paid once, by " << revive;
  EXPECT_TRUE(OnTheJourney());
  Shoot("duel-journey-revived");
}

TEST_F(DuelJourneyLivesReachTest, AJourneyOutOfLivesStartsAgainFromItsFirstLevelWhenThePlayerGivesUp) {
  BootToTheLobbyAt(kJourneyLevels);
  AJourneyAt(3, 0);
  const std::int64_t coinsBefore = Balance(KnownETs::Coins);

  OpenTheJourney();
  ASSERT_TRUE(FramesUntil([] { return Shown<DuelJourneyOutOfLivesDialog>() != nullptr; }, 3000))
      << "the journey out of lives offers a revive as it opens";
  ASSERT_EQ(TapOneOf({"GiveUp"}), "GiveUp");
  ASSERT_TRUE(FramesUntil([] { return Shown<DuelJourneyOutOfLivesDialog>() == nullptr; }, 3000));
  const game::DuelJourneyLocalState restarted = Journey().GetState();
  EXPECT_EQ(restarted.progress(), 0) << "the journey starts again";
  EXPECT_EQ(restarted.lives_left(), restarted.lives_total());
  EXPECT_EQ(Balance(KnownETs::Coins), coinsBefore) << "giving up is free";
  EXPECT_TRUE(OnTheJourney());

  ASSERT_TRUE(TapShowing(ActiveScreen()->GetNode().Path() + "/Boss/Back"));
  EXPECT_TRUE(FramesUntil([] { return Lobby() != nullptr; }, 3000)) << "the journey's own back leads to the lobby";
}

}  // namespace
}  // namespace Vevidu::Game
