#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "game/match/player_match.pb.h"
#include "match/play/MatchEndSummary.h"
#include "match/play/MaybeOwned.h"
#include "match/screen/MatchEndSequence.h"
#include "match/screen/MatchIntroSequence.h"
#include "match/screen/testing/MatchScreenHost.h"
#include "match/screen/testing/RealRequirements.h"
#include "match/testing/TestCards.h"
#include "services/social/Match.h"
#include "ui/testing/PhoneScreens.h"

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

  MatchScreenHost host_;
  Testing::RealRequirements requirements_;
};

TEST_P(MatchIntroEndScreenshotTest, TheIntroBannerBetweenBothPlayers) {
  auto& intro = Place<MatchIntroSequence>(host_, MatchIntroSequence::Asset, "Intro");
  // The player cards stay as drawn: their set-up needs the whole player model.
  intro.PlayerProfileWidget = {};
  intro.OpponentProfileWidget = {};
  intro.Show(MatchScreenHost::MatchId, [] {});
  host_.Harness().Advance(MatchIntroSequence::BannerDelaySeconds + 0.5);
  ExpectApart(
      {"**/Intro/MatchStart/OpponentProfile", "**/Intro/MatchStart/Banner", "**/Intro/MatchStart/PlayerProfile"});
  EXPECT_TRUE(std::filesystem::exists(host_.Screenshot("intro_" + GetParam().Name())));
}

TEST_P(MatchIntroEndScreenshotTest, TheMatchEndWithTheBreakdownAndTheButtons) {
  MaybeOwned<Services::Social::Match> match = host_.Match.Pellmora.GetMatch(MatchScreenHost::MatchId);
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
}

INSTANTIATE_TEST_SUITE_P(Phones, MatchIntroEndScreenshotTest, ::testing::ValuesIn(kPhoneSizes),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) { return info.param.Name(); });

}  // namespace
}  // namespace Vevidu::Game
