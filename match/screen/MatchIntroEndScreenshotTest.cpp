/*
 * Lays out the match intro, the match end overlay and the match end dialog over a hosted match at
 * several phone sizes, then checks that their parts are visible, inside the screen and apart, and
 * saves screenshots. A match end test fills the match record first, so that it is complete when
 * the MatchEndSummary is built, then shows the screen and advances the host's clock past the
 * animations before it measures. ShowJourneyEnd does these steps for the duel-journey tests. The
 * header test runs outside the fixture, with a new host for each language and size.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "content/testing/BakedSheets.h"
#include "engine/math/Rect.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "game/match/player_match.pb.h"
#include "match/play/MatchEndSummary.h"
#include "match/play/MaybeOwned.h"
#include "match/screen/MatchControlBarTemplates.h"
#include "match/screen/MatchEndDialog.h"
#include "match/screen/MatchEndDuelJourneyPanel.h"
#include "match/screen/MatchEndRewardsPanel.h"
#include "match/screen/MatchEndSequence.h"
#include "match/screen/MatchIntroSequence.h"
#include "match/screen/testing/FakeDuelJourneyLadder.h"
#include "match/screen/testing/FakeRewardedVideoAds.h"
#include "match/screen/testing/MatchScreenHost.h"
#include "match/screen/testing/RealRequirements.h"
#include "match/testing/TestCards.h"
#include "player/Player.h"
#include "player/testing/MapExperiments.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/matches/Match.h"
#include "ui/core/UIManager.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Testing::MatchScreenHost;
using Testing::Slot;

template <class T>
T& Place(MatchScreenHost& host, const char* asset, const char* name) {
  auto built = Engine::TemplateRegistry::Main().Build(asset);
  Engine::Node& node = Engine::Node::Clone(*built, &host.Screen());
  node.SetName(name);
  auto& sequence = *node.GetComponent<T>();
  sequence.Init();
  sequence.ResetUI();
  return sequence;
}

// The intro and the match end over the card table of the host's match.
class MatchIntroEndScreenshotTest : public ::testing::TestWithParam<ScreenSize> {
 protected:
  MatchIntroEndScreenshotTest() : host_({.width = GetParam().width, .height = GetParam().height}) {}

  // Each element inside the screen, none over another.
  void ExpectApart(const std::vector<std::string>& globs) {
    // A missing element ends this helper through ASSERT, though not the calling test. The other
    // checks report and go on, so one run can name several misplaced elements. A rectangle is held
    // against those found before it, which covers each pair once: four globs give 0 + 1 + 2 + 3 =
    // 6 comparisons.
    std::vector<Engine::Rect> seen;
    for (const std::string& glob : globs) {
      auto found = host_.Harness().Find(glob);
      ASSERT_TRUE(found.Exists()) << glob;
      EXPECT_TRUE(found.Visible()) << glob;
      const Engine::Rect rect = found.ScreenRect();
      EXPECT_TRUE(Inside(rect, GetParam())) << glob;
      for (const Engine::Rect& other : seen) EXPECT_FALSE(Overlap(rect, other)) << glob;
      seen.push_back(rect);
    }
  }

  // The control bar's draws that still show through the underlay: no later draw of the match end lies over them.
  std::vector<std::string> BarPartsShowing() {
    // The items are read in drawing order: what comes later in the list lies on top. A bar part
    // counts as hidden when a single later draw of the match end contains its whole rectangle; two
    // draws that cover half of it apiece do not count. Edges that coincide do count as covered.
    const std::vector<Engine::DrawItem>& items = host_.Harness().Shown().items;
    const auto covers = [](const Engine::Rect& over, const Engine::Rect& under) {
      return over.XMin() <= under.XMin() && over.YMin() <= under.YMin() && over.XMax() >= under.XMax() &&
             over.YMax() >= under.YMax();
    };
    std::vector<std::string> showing;
    for (auto part = items.begin(); part != items.end(); ++part) {
      if (part->nodePath.find("/ControlBar/") == std::string::npos || part->alpha <= 0) continue;
      const bool covered = std::any_of(part + 1, items.end(), [&](const Engine::DrawItem& over) {
        return over.nodePath.find("/MatchEnd/Container/") != std::string::npos && covers(over.bounds, part->bounds);
      });
      if (!covered) showing.push_back(part->nodePath);
    }
    return showing;
  }

  // The host's match as a duel-journey match of event 5 at its end, the ladder (three lives, in `ladderEvent`)
  // on its panel, the score submitted and four seconds gone.
  MatchEndSequence& ShowJourneyEnd(Testing::FakeDuelJourneyLadder& ladder, MatchEndSummary::Outcome outcome,
                                   std::int64_t ladderEvent = 5) {
    // The record is filled before GetMatch and before the summary is built, so that both see a
    // duel-journey match. With ladderEvent left at 5 the ladder and the match agree; 6 puts the
    // ladder on another event, which is the event-over case.
    game::LocalMatch& local = (*host_.Match.Record().mutable_local_matches())[MatchScreenHost::MatchId];
    local.set_local_match_type(game::DuelJourney);
    local.set_event_id(5);
    ladder.state.set_event_id(ladderEvent);
    ladder.state.set_lives_total(3);
    MaybeOwned<Services::Social::Match> match = host_.Match.Pellmora.GetMatch(MatchScreenHost::MatchId);
    MatchEndSummary summary(*match, Testing::MatchTestBed::PlayerId);
    summary.outcome = outcome;
    auto& end = Place<MatchEndSequence>(host_, MatchEndSequence::Asset, "MatchEnd");
    end.playerProfile = {};
    end.opponentProfile = {};
    // The panel keeps a bare pointer to the caller's ladder, so the ladder has to outlive the
    // sequence.
    end.duelJourneyPanel->ladder = &ladder;
    end.Show(std::move(summary), [] {});
    // Submitting leads from the submit step to the result with the ladder; the four seconds let
    // the animations finish, which the callers confirm with ShowAnimationDone.
    end.OnSubmitScoreClicked();
    host_.Harness().Advance(4);
    return end;
  }

  inline static const std::string kEndPanel = "**/MatchEnd/Container/Panel/";

  MatchScreenHost host_;
  Testing::RealRequirements requirements_;
};

TEST_P(MatchIntroEndScreenshotTest, TheIntroBannerBetweenBothPlayers) {
  auto& intro = Place<MatchIntroSequence>(host_, MatchIntroSequence::Asset, "Intro");
  // The player cards stay as drawn: their set-up needs the whole player model.
  intro.PlayerProfileWidget = {};
  intro.OpponentProfileWidget = {};
  intro.Show(MatchScreenHost::MatchId, [] {});
  // Half a second into the banner's clip its scale has settled at 1 (from 0.4 s) and its fade-out
  // (from 0.95 s) has not begun, so the banner is measured at full size.
  host_.Harness().Advance(MatchIntroSequence::BannerDelaySeconds + 0.5);
  ExpectApart(
      {"**/Intro/MatchStart/OpponentProfile", "**/Intro/MatchStart/Banner", "**/Intro/MatchStart/PlayerProfile"});
  EXPECT_TRUE(std::filesystem::exists(host_.Screenshot("intro_" + GetParam().Name())));
}

TEST_P(MatchIntroEndScreenshotTest, TheMatchEndWithTheBreakdownAndTheButtons) {
  MaybeOwned<Services::Social::Match> match = host_.Match.Pellmora.GetMatch(MatchScreenHost::MatchId);
  // A reference into the match's own state: the turns and scores written through it are there when
  // the summary is built from the match further down.
  game::MatchGameState& state = *match->DeserializedGameState();
  const std::int64_t bot = match->OpponentId();
  game::MatchGameStateTurn& mine = (*state.mutable_turns())[Testing::MatchTestBed::PlayerId];
  mine.set_player_id(Testing::MatchTestBed::PlayerId);
  mine.set_score(1634);
  mine.set_seconds_left(42);
  *mine.add_scores() = Slot(game::Kings, 200, "Ks Kc Kh Kd");
  *mine.add_scores() = Slot(game::Aces, 250, "As Ac Ah Ad As");
  *mine.add_scores() = Slot(game::RoyalFlush, 250, "Ts Js Qs Ks As");
  game::MatchGameStateTurn& theirs = (*state.mutable_turns())[bot];
  theirs.set_player_id(bot);
  theirs.set_score(1210);
  theirs.set_seconds_left(5);
  // The seats carry the scores a second time, beside the turns, so both places get the same
  // numbers: 1210 for the bot and 1634 for the player.
  for (game::MatchGamePlayer& seat : *state.mutable_players()) {
    seat.set_score(seat.player_id() == bot ? 1210 : 1634);
  }
  host_.Match.Record().mutable_player_stats()->set_games_played(9);
  MatchEndSummary summary(*match, Testing::MatchTestBed::PlayerId);
  summary.outcome = MatchEndSummary::Outcome::Won;

  auto& end = Place<MatchEndSequence>(host_, MatchEndSequence::Asset, "MatchEnd");
  end.playerProfile = {};
  end.opponentProfile = {};
  end.Show(std::move(summary), [] {});
  // The breakdown and the buttons start out transparent in the template and come in after the
  // score is submitted, hence the click between the two waits.
  host_.Harness().Advance(1);
  end.OnSubmitScoreClicked();
  host_.Harness().Advance(1);
  ASSERT_TRUE(end.ShowAnimationDone());
  const std::string panel = "**/MatchEnd/Container/Panel/";
  ExpectApart({panel + "Outcome", panel + "MainContent/PlayerProfile", panel + "MainContent/OpponentProfile",
               panel + "MainContent/Scores", panel + "MainContent/Breakdown", panel + "MainContent/SummaryStats",
               panel + "Buttons/LobbyButton", panel + "Buttons/RematchButton",
               panel + "Buttons/OtherMatch/New/NewButton"});
  EXPECT_TRUE(std::filesystem::exists(host_.Screenshot("end_" + GetParam().Name())));
  // Four-digit scores and the dash between them stay inside their boxes; the won header reads on the panel.
  EXPECT_THAT(ScreenFindings(host_.Harness(), Engine::ScreenScan::Check::ClippedText), ::testing::IsEmpty());
  EXPECT_THAT(ScreenFindings(host_.Harness(), Engine::ScreenScan::Check::Contrast), ::testing::IsEmpty());
  // The players' cards take a finger's tap.
  EXPECT_THAT(ScreenFindings(host_.Harness(), Engine::ScreenScan::Check::TouchTarget), ::testing::IsEmpty());
}

game::Grant Reward(game::GrantType type, std::int32_t etid, std::int32_t amount) {
  game::Grant grant;
  grant.set_grant_type(type);
  grant.set_grant_subject_id(etid);
  grant.set_grant_amount(amount);
  return grant;
}

TEST_P(MatchIntroEndScreenshotTest, TheRewardsWithTheDoublingClaim) {
  host_.Localizer.SetPhrase(Common::Loc::GeneralSheet, "reward_amount", "{amount}");
  // Variant 1 of the experiment brings up the "x2" look of the claim, whose two buttons the globs
  // below name.
  std::map<std::string, std::int32_t> variants{{MatchEndRewardsPanel::DoubleRewardsExperiment, 1}};
  host_.Match.ActivePlayer().SetExperiments(std::make_unique<Testing::MapExperiments>(variants));
  (*host_.Match.Record().mutable_wallet())[KnownETs::PremiumCurrency] = 1250;
  MaybeOwned<Services::Social::Match> match = host_.Match.Pellmora.GetMatch(MatchScreenHost::MatchId);
  MatchEndSummary summary(*match, Testing::MatchTestBed::PlayerId);
  summary.outcome = MatchEndSummary::Outcome::Won;
  summary.grants = std::vector{Reward(game::ResourceGrant, KnownETs::PremiumCurrency, 25),
                               Reward(game::ResourceGrant, KnownETs::Xp, 120), Reward(game::LeagueScoreGrant, 0, 30)};
  Testing::FakeRewardedVideoAds video;
  ServiceLocator::SetRewardedVideos(&video);

  // The match screen's control bar under the overlay, as in the game.
  BuildMatchControlBar(host_.Screen(), "ControlBar");
  // Placed after the bar, so that its draws come later in the list and BarPartsShowing can find
  // them on top.
  auto& end = Place<MatchEndSequence>(host_, MatchEndSequence::Asset, "MatchEnd");
  end.playerProfile = {};
  end.opponentProfile = {};
  end.Show(std::move(summary), [] {});
  // No score is submitted here: with grants in the summary the rewards come up first.
  host_.Harness().Advance(1);
  EXPECT_EQ(BarPartsShowing(), std::vector<std::string>{});
  const std::string panel = "**/MatchEnd/Container/Panel/Rewards/";
  ExpectApart({"**/MatchEnd/Container/GemCounter", panel + "Title", panel + "Items/Item0", panel + "Items/Item1",
               panel + "Items/Item2", panel + "Claim/X2/ClaimRewardsButton", panel + "Claim/X2/DoubleButton"});
  EXPECT_TRUE(std::filesystem::exists(host_.Screenshot("end_rewards_" + GetParam().Name())));
  // The rewards cover the players' cards, which take no tap meanwhile.
  for (const Engine::ScreenScan::Check check :
       {Engine::ScreenScan::Check::Covered, Engine::ScreenScan::Check::TouchTarget})
    EXPECT_THAT(ScreenFindings(host_.Harness(), check), ::testing::IsEmpty());
  ASSERT_TRUE(host_.Harness().Tap(panel + "Claim/X2/DoubleButton"));
  host_.Harness().Advance(0.8);
  EXPECT_TRUE(std::filesystem::exists(host_.Screenshot("end_rewards_doubled_" + GetParam().Name())));
  // The claim's flights run out, so that no flow outlives the host.
  host_.Harness().Advance(5);
  EXPECT_TRUE(end.ShowAnimationDone());
  // The locator was given the address of a local, so it is cleared before that local goes out of
  // scope.
  ServiceLocator::SetRewardedVideos(nullptr);
}

TEST_P(MatchIntroEndScreenshotTest, TheDuelJourneyAfterALoss) {
  host_.Localizer.SetPhrase(Common::Loc::GeneralSheet, "lose_header", "You lost");
  (*host_.Match.Record().mutable_wallet())[KnownETs::PremiumCurrency] = 1250;
  host_.Match.Record().mutable_player_stats()->set_games_played(9);
  Testing::FakeDuelJourneyLadder ladder;
  // One life left of the three that ShowJourneyEnd sets: a loss that still leaves the way on open,
  // so PlayButton is expected beside LostCaption.
  ladder.state.set_lives_left(1);
  ladder.state.set_progress(3);
  MatchEndSequence& end = ShowJourneyEnd(ladder, MatchEndSummary::Outcome::Lost);
  ASSERT_TRUE(end.ShowAnimationDone());
  ExpectApart({kEndPanel + "Outcome", kEndPanel + "MainContent/Breakdown", kEndPanel + "MainContent/SummaryStats",
               kEndPanel + "DuelJourney/Hearts", kEndPanel + "DuelJourney/Percent",
               kEndPanel + "DuelJourney/LostCaption", kEndPanel + "DuelJourney/Boss",
               kEndPanel + "DuelJourney/Play/PlayButton", kEndPanel + "Buttons/LobbyButton"});
  EXPECT_TRUE(std::filesystem::exists(host_.Screenshot("end_duel_journey_" + GetParam().Name())));
}

// The journey's other ways on, each with what it shows and nothing over another.
TEST_P(MatchIntroEndScreenshotTest, TheDuelJourneysWonClaimAndEventOverLayouts) {
  host_.Localizer.SetPhrase(Common::Loc::GeneralSheet, "win_header", "You won");
  // Three ways the panel can go on after a win. Progress 4 offers the next play and progress 7 the
  // ladder's reward; in the third case the ladder is on event 6 while the match is on 5, and
  // EventOver is looked for instead.
  struct Case {
    std::string name;
    std::int32_t progress;
    std::int64_t ladderEvent;  // the match's event is 5
    std::vector<std::string> parts;
  };
  const std::vector<Case> cases = {
      {"won", 4, 5, {"DuelJourney/Percent", "DuelJourney/Boss", "DuelJourney/WonCaption", "DuelJourney/Play"}},
      {"claim", 7, 5, {"DuelJourney/Percent", "DuelJourney/Boss", "DuelJourney/WonCaption", "DuelJourney/ClaimLadder"}},
      {"event_over", 4, 6, {"DuelJourney/EventOver"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Testing::FakeDuelJourneyLadder ladder;
    ladder.state.set_lives_left(3);
    ladder.state.set_progress(c.progress);
    MatchEndSequence& end = ShowJourneyEnd(ladder, MatchEndSummary::Outcome::Won, c.ladderEvent);
    ASSERT_TRUE(end.ShowAnimationDone());
    std::vector<std::string> apart = {kEndPanel + "Outcome", kEndPanel + "MainContent/Breakdown",
                                      kEndPanel + "MainContent/SummaryStats", kEndPanel + "Buttons/LobbyButton"};
    for (const std::string& part : c.parts) apart.push_back(kEndPanel + part);
    ExpectApart(apart);
    EXPECT_TRUE(std::filesystem::exists(host_.Screenshot("end_duel_journey_" + c.name + "_" + GetParam().Name())));
    // Takes the overlay away and runs a frame before the next pass places another under the same
    // name: with two of them in the tree the globs would no longer name one node. The ladder it
    // points at is also a local of this pass and must not go first.
    Engine::Object::Destroy(&end.GetNode());
    host_.Harness().Frame();
  }
}

TEST_P(MatchIntroEndScreenshotTest, TheMatchEndDialog) {
  // The player cards read the player's level.
  ServiceLocator::SetUpDefaults();
  // The difficulty and the seats' scores go into the stored record before GetMatch is called, so
  // that the match, the summary and the dialog start from them.
  game::LocalMatch& local = (*host_.Match.Record().mutable_local_matches())[MatchScreenHost::MatchId];
  local.set_difficulty("Medium");
  for (game::MatchGamePlayer& seat : *local.mutable_game_state()->mutable_players()) {
    seat.set_score(seat.player_id() == Testing::MatchTestBed::PlayerId ? 1634 : 1210);
  }
  MaybeOwned<Services::Social::Match> match = host_.Match.Pellmora.GetMatch(MatchScreenHost::MatchId);
  MatchEndSummary summary(*match, Testing::MatchTestBed::PlayerId);
  summary.outcome = MatchEndSummary::Outcome::Won;
  // The task stands for the player's answer. It is kept in a local and checked last, after Escape
  // has answered the dialog in place of a button.
  Engine::Task<MatchEndDialog::Action> answer = MatchEndDialog::Display(std::move(summary), true);
  host_.Harness().Advance(1);
  ExpectApart({"**/Panel/Outcome", "**/Panel/PlayerProfile", "**/Panel/OpponentProfile", "**/Panel/Scores",
               "**/Panel/Difficulty", "**/Panel/Buttons/Rematch", "**/Panel/Buttons/Next", "**/Panel/Buttons/Lobby"});
  EXPECT_TRUE(std::filesystem::exists(host_.Screenshot("end_dialog_" + GetParam().Name())));
  host_.Ui.UI.OnEscapePressed();
  host_.Harness().Frame(2);
  EXPECT_TRUE(answer.IsCompleted());
}

// A new player's concession, its header the longest of the losses in French: the header keeps to its own line
// above the first matches' caption and whole inside its box, in either language at each size.
TEST(MatchEndOutcomeHeaderTest, AConcessionsHeaderStaysInItsBoxAboveTheCaption) {
  for (const char* language : {"en-US", "fr"}) {
    for (const ScreenSize& size : kWalkSizes) {
      SCOPED_TRACE(std::string(language) + " at " + size.Name());
      // A new host per pass keeps one language's phrases and one size's layout out of the next.
      MatchScreenHost host({.width = size.width, .height = size.height});
      // The language folders lie side by side: the last part of VEVIDU_SHEETS_DIR is replaced by
      // the language, so "x/en-US" becomes "x/fr".
      Testing::LoadBakedSheet(host.Localizer, game::General,
                              (std::filesystem::path(VEVIDU_SHEETS_DIR).parent_path() / language).string());
      (*host.Match.Record().mutable_local_matches())[MatchScreenHost::MatchId].set_conceded(true);
      MaybeOwned<Services::Social::Match> match = host.Match.Pellmora.GetMatch(MatchScreenHost::MatchId);
      MatchEndSummary summary(*match, Testing::MatchTestBed::PlayerId);
      summary.outcome = MatchEndSummary::Outcome::Lost;
      auto& end = Place<MatchEndSequence>(host, MatchEndSequence::Asset, "MatchEnd");
      end.playerProfile = {};
      end.opponentProfile = {};
      end.Show(std::move(summary), [] {});
      host.Harness().Advance(1);
      // Checks the wording before the layout, since a header left in the other language or with
      // the plain loss text would let the box checks pass for the wrong string.
      ASSERT_EQ(end.lostHeaderLabel.front()->Text(),
                std::string(language) == "fr" ? "Vous avez abandonné" : "You conceded");
      ASSERT_TRUE(host.Harness().Find("**/MatchEnd/Container/Panel/Layout/Ftue").Visible());
      EXPECT_TRUE(
          std::filesystem::exists(host.Screenshot("end_conceded_" + std::string(language) + "_" + size.Name())));
      for (const auto check : {Engine::ScreenScan::Check::ClippedText, Engine::ScreenScan::Check::Covered})
        EXPECT_THAT(ScreenFindings(host.Harness(), check), ::testing::IsEmpty());
    }
  }
}

// The size's name becomes part of the test's name, which GoogleTest wants unique and made of
// letters, digits and underscores. Through GetParam().Name() it also goes into the screenshots'
// names, so the sizes do not overwrite one another's pictures.
INSTANTIATE_TEST_SUITE_P(Phones, MatchIntroEndScreenshotTest, ::testing::ValuesIn(kPhoneSizes),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) { return info.param.Name(); });

}  // namespace
}  // namespace Vevidu::Game
