#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/test/Harness.h"
#include "engine/test/ScreenCheckTable.h"
#include "engine/test/ScreenScan.h"
#include "engine/ui/CanvasGroup.h"
#include "game/match/player_match.pb.h"
#include "match/commands/MatchPlayerTurnAcceptCommand.h"
#include "match/commands/MatchPlayerTurnFillHandCommand.h"
#include "match/play/MatchEndSummary.h"
#include "match/play/MaybeOwned.h"
#include "match/screen/GameScreenTemplates.h"
#include "match/screen/GameScreenView_TurnBased.h"
#include "match/screen/MatchControlBarTemplates.h"
#include "match/screen/MatchEndSequence.h"
#include "match/screen/testing/GameScreenHost.h"
#include "match/screen/testing/MatchScreenHost.h"
#include "match/screen/testing/RealRequirements.h"
#include "match/testing/TestCards.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/matches/Match.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Testing::MatchScreenHost;

game::Grant Reward(game::GrantType type, std::int32_t etid, std::int32_t amount) {
  game::Grant grant;
  grant.set_grant_type(type);
  grant.set_grant_subject_id(etid);
  grant.set_grant_amount(amount);
  return grant;
}

// What the checks find on the frame, less what the game's table of checks lists as by design on the match
// screen, whose overlays these are; the names players typed are names, as the walks tell the checks.
std::vector<std::string> AtRestFindings(Engine::Harness& harness,
                                        const std::string& screen = GameScreenTemplates::ClassicAsset,
                                        std::vector<std::string> typedNames = {}) {
  const auto table = Engine::ScreenCheckTable::Load(VEVIDU_SCREEN_CHECKS);
  Engine::ScreenScan::Rules rules = table.RulesFor(screen);
  rules.typedNames = std::move(typedNames);
  std::vector<std::string> found;
  for (const auto& finding : Engine::ScreenScan::Run(harness.Shown(), harness.Pixels(), rules)) {
    if (!table.Excuses(screen, finding)) found.push_back(finding.node + ": " + finding.text);
  }
  return found;
}

// The match end over the match screen's control bar, each of its steps once its fades have settled, through
// every check the walks make.
class MatchEndAtRestScreenChecksTest : public ::testing::TestWithParam<ScreenSize> {
 protected:
  MatchEndAtRestScreenChecksTest() : host_({.width = GetParam().width, .height = GetParam().height}) {
    host_.Localizer.SetPhrase(Common::Loc::GeneralSheet, "reward_amount", "{amount}");
    (*host_.Match.Record().mutable_wallet())[KnownETs::PremiumCurrency] = 1250;
    host_.Match.Record().mutable_player_stats()->set_games_played(9);
  }

  MatchEndSequence& Show(bool turnBased) {
    MaybeOwned<Services::Social::Match> match = host_.Match.Pellmora.GetMatch(MatchScreenHost::MatchId);
    match->DeserializedGameState()->set_enable_turn_based(turnBased);
    MatchEndSummary summary(*match, Testing::MatchTestBed::PlayerId);
    summary.outcome = MatchEndSummary::Outcome::Won;
    summary.grants = std::vector{Reward(game::ResourceGrant, KnownETs::PremiumCurrency, 25),
                                 Reward(game::ResourceGrant, KnownETs::Xp, 50)};
    BuildMatchControlBar(host_.Screen(), "ControlBar");
    auto built = Engine::TemplateRegistry::Main().Build(MatchEndSequence::Asset);
    Engine::Node& node = Engine::Node::Clone(*built, &host_.Screen());
    node.SetName("MatchEnd");
    auto& end = *node.GetComponent<MatchEndSequence>();
    end.Init();
    end.ResetUI();
    end.playerProfile = {};
    end.opponentProfile = {};
    end.Show(std::move(summary), [] {});
    // The cards' set-up needs the whole player model: long names as players type them stand in.
    for (const auto& [card, name] :
         {std::pair{"PlayerProfile", "PlayerLANTERN500"}, std::pair{"OpponentProfile", "Wilhelmina Lanternford"}}) {
      const std::string path = std::string("**/MatchEnd/Container/Panel/MainContent/") + card + "/Name";
      host_.Harness().Find(path).One().GetComponent<TextLabel>()->SetText(name);
      typed_.emplace_back(name);
    }
    return end;
  }

  std::vector<std::string> Findings(const std::string& step) {
    EXPECT_TRUE(std::filesystem::exists(host_.Screenshot("end_at_rest_" + step + "_" + GetParam().Name())));
    return AtRestFindings(host_.Harness(), GameScreenTemplates::ClassicAsset, typed_);
  }

  // The rewards before the claim, then the panel with its ways on once the claim's flights have landed (the
  // classic end's first under its submission).
  void ExpectEachStepPassesEveryCheck(bool turnBased) {
    const std::string model = turnBased ? "turnbased" : "classic";
    MatchEndSequence& end = Show(turnBased);
    host_.Harness().Advance(1);
    EXPECT_THAT(Findings(model + "_rewards"), ::testing::IsEmpty());
    ASSERT_TRUE(host_.Harness().Tap("**/MatchEnd/Container/Panel/Rewards/Claim/Default/ClaimRewardsButton"));
    ASSERT_TRUE(host_.Harness().AdvanceUntil([&end] { return end.ShowAnimationDone(); }, 20));
    // The classic end asks for the score's submission once the rewards are in, its ways on already shown.
    if (!turnBased) {
      host_.Harness().Advance(1);
      EXPECT_THAT(Findings(model + "_submit"), ::testing::IsEmpty());
      ASSERT_TRUE(host_.Harness().Tap("**/MatchEnd/Container/Panel/SubmitScore/SubmitButton"));
    }
    host_.Harness().Advance(1);
    EXPECT_THAT(Findings(model + "_buttons"), ::testing::IsEmpty());
  }

  // The ways on shown while their group takes no taps (its input given back only later) still read.
  void ExpectTheWaysOnReadWhileTheyTakeNoTaps(bool turnBased) {
    MatchEndSequence& end = Show(turnBased);
    host_.Harness().Advance(1);
    ASSERT_TRUE(host_.Harness().Tap("**/MatchEnd/Container/Panel/Rewards/Claim/Default/ClaimRewardsButton"));
    ASSERT_TRUE(host_.Harness().AdvanceUntil([&end] { return end.ShowAnimationDone(); }, 20));
    end.buttonsContainer->interactable = false;
    host_.Harness().Advance(1);
    EXPECT_THAT(Findings(std::string(turnBased ? "turnbased" : "classic") + "_buttons_off"), ::testing::IsEmpty());
  }

  MatchScreenHost host_;
  Testing::RealRequirements requirements_;
  std::vector<std::string> typed_;  // the names on the cards, as their players typed them
};

TEST_P(MatchEndAtRestScreenChecksTest, TheClassicEnd) { ExpectEachStepPassesEveryCheck(false); }

// A name is shown as its player typed it, whoever's card it is on, however like a code word it reads.
TEST_P(MatchEndAtRestScreenChecksTest, NamesTypedLikeCodeWordsPassOnBothCards) {
  MatchEndSequence& end = Show(true);
  host_.Harness().Advance(1);
  ASSERT_TRUE(host_.Harness().Tap("**/MatchEnd/Container/Panel/Rewards/Claim/Default/ClaimRewardsButton"));
  ASSERT_TRUE(host_.Harness().AdvanceUntil([&end] { return end.ShowAnimationDone(); }, 20));
  for (const char* card : {"PlayerProfile", "OpponentProfile"}) {
    const std::string path = std::string("**/MatchEnd/Container/Panel/MainContent/") + card + "/Name";
    host_.Harness().Find(path).One().GetComponent<TextLabel>()->SetText("Lantern_500");
  }
  typed_.emplace_back("Lantern_500");
  host_.Harness().Advance(1);
  EXPECT_THAT(Findings("typed_names"), ::testing::IsEmpty());
}

TEST_P(MatchEndAtRestScreenChecksTest, TheTurnBasedEnd) { ExpectEachStepPassesEveryCheck(true); }

// With matches waiting the way on is the next one, its count on the button's corner as the button's own.
TEST_P(MatchEndAtRestScreenChecksTest, TheNextMatchsCountLiesOnItsButton) {
  MatchEndSequence& end = Show(true);
  host_.Harness().Advance(1);
  ASSERT_TRUE(host_.Harness().Tap("**/MatchEnd/Container/Panel/Rewards/Claim/Default/ClaimRewardsButton"));
  ASSERT_TRUE(host_.Harness().AdvanceUntil([&end] { return end.ShowAnimationDone(); }, 20));
  end.buttonStateSwitch->SetState("next");
  end.nextGameBadgeLabel->SetText("2");
  host_.Harness().Advance(1);
  EXPECT_THAT(Findings("turnbased_next"), ::testing::IsEmpty());
}

TEST_P(MatchEndAtRestScreenChecksTest, TheClassicWaysOnReadWhileTheyTakeNoTaps) {
  ExpectTheWaysOnReadWhileTheyTakeNoTaps(false);
}

TEST_P(MatchEndAtRestScreenChecksTest, TheTurnBasedWaysOnReadWhileTheyTakeNoTaps) {
  ExpectTheWaysOnReadWhileTheyTakeNoTaps(true);
}

INSTANTIATE_TEST_SUITE_P(Phones, MatchEndAtRestScreenChecksTest, ::testing::ValuesIn(kWalkSizes),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) { return info.param.Name(); });

// The classic screen waiting for the bot's turn, its overlay faded in, with the side buttons beside its panel.
class WaitingAtRestScreenChecksTest : public ::testing::TestWithParam<ScreenSize> {
 protected:
  WaitingAtRestScreenChecksTest() : host_({.width = GetParam().width, .height = GetParam().height}) {}
  Testing::GameScreenHost host_;
};

TEST_P(WaitingAtRestScreenChecksTest, TheWaitingLayerPassesEveryCheck) {
  host_.AddMatch();
  host_.Run(MatchPlayerTurnAcceptCommand::Create(Testing::GameScreenHost::MatchId));
  host_.TurnState().set_status(game::RoundOver);
  ASSERT_TRUE(host_.Open());
  host_.Harness().Advance(2);
  ASSERT_TRUE(host_.Harness().Find("**/Game/WaitingLayer/Waiting/Container/Panel/WaitingText").Visible());
  EXPECT_TRUE(std::filesystem::exists(host_.Screenshot("waiting_at_rest_" + GetParam().Name())));
  EXPECT_THAT(AtRestFindings(host_.Harness()), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Phones, WaitingAtRestScreenChecksTest, ::testing::ValuesIn(kWalkSizes),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) { return info.param.Name(); });

// The classic screen on a dealt turn, its hint over the table faded in, through every check.
TEST_P(WaitingAtRestScreenChecksTest, ADealtTurnPassesEveryCheck) {
  host_.AddMatch();
  ASSERT_TRUE(host_.Open());
  ASSERT_TRUE(host_.Harness().AdvanceUntil([this] { return host_.TurnState().status() == game::TurnStarted; }, 30));
  host_.Harness().Advance(2);
  ASSERT_TRUE(host_.Harness().Find("**/Game/CardTable/TapToHold").Visible());
  EXPECT_TRUE(std::filesystem::exists(host_.Screenshot("turn_at_rest_" + GetParam().Name())));
  EXPECT_THAT(AtRestFindings(host_.Harness()), ::testing::IsEmpty());
}

// The turn-based screen reopened on the player's move, the bot's last turn recapped: its line, with the bot's
// card and what it scored, once faded in.
class RecapAtRestScreenChecksTest : public ::testing::TestWithParam<ScreenSize> {
 protected:
  RecapAtRestScreenChecksTest() : host_({.width = GetParam().width, .height = GetParam().height}) {}

  // The player's turn and the bot's after it, filed in the match.
  void BothTurnsFiled() {
    constexpr const char* id = Testing::GameScreenHost::MatchId;
    host_.AddMatch(id, true);
    host_.Run(MatchPlayerTurnAcceptCommand::Create(id));
    host_.Run(MatchPlayerTurnFillHandCommand::Create(id));
    host_.TurnState().set_status(game::RoundOver);
    game::MatchGameState& state = *host_.Match.Record().mutable_local_matches()->at(id).mutable_game_state();
    const std::pair<std::int64_t, game::PlayerTurnScore> turns[] = {
        {host_.Match.Record().id(), Testing::Slot(game::Tens, 20, "Th Td")},
        {kBot, Testing::Slot(game::FullHouse, 300, "Kc Kd Kh Qs Qd")}};
    for (const auto& [playerId, slot] : turns) {
      game::MatchGameStateTurn& turn = *state.add_submitted_turns();
      turn.set_player_id(playerId);
      *turn.add_scores() = slot;
      *turn.mutable_scores(0)->mutable_hand() = Testing::Hand("Kc Kd Kh Qs Qd");
      turn.set_score(slot.score());
      for (game::MatchGamePlayer& player : *state.mutable_players()) {
        if (player.player_id() == playerId) player.set_score(player.score() + turn.score());
      }
    }
  }

  static constexpr std::int64_t kBot = -1;
  Testing::GameScreenHost host_;
};

TEST_P(RecapAtRestScreenChecksTest, TheRecapLinePassesEveryCheck) {
  BothTurnsFiled();
  ASSERT_TRUE(host_.Open());
  GameScreenView_TurnBased* screen = host_.TurnBased();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(host_.Harness().AdvanceUntil([screen] { return screen->recapLabelContainer->alpha >= 1; }, 10));
  // Held before the bot's cards fly to its board.
  host_.Harness().Advance(0.2);
  ASSERT_TRUE(host_.Harness().Find("**/Recap/RecapLine/RecapLabel").Visible());
  // What the bot scored is told beside its card, never over the card's name or streak.
  EXPECT_FALSE(Overlap(host_.Harness().Find("**/Recap/RecapLine/RecapLabel").ScreenRect(),
                       host_.Harness().Find("**/Recap/RecapLine/RecapProfile").ScreenRect()));
  EXPECT_TRUE(std::filesystem::exists(host_.Screenshot("recap_at_rest_" + GetParam().Name())));
  EXPECT_THAT(AtRestFindings(host_.Harness(), GameScreenTemplates::TurnBasedAsset), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Phones, RecapAtRestScreenChecksTest, ::testing::ValuesIn(kWalkSizes),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) { return info.param.Name(); });

}  // namespace
}  // namespace Vevidu::Game
