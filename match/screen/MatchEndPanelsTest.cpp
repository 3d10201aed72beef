/*
 * Drives the whole match-end overlay over a hosted match and checks its rewards, duel-journey and
 * league panels together. The fixture clones the overlay from its template, hands it a fake video
 * player, ladder and league list, and gives the wallet 1000 gems. A test typically sets the fakes
 * and the record, calls Show, advances the time, taps a button by its path and looks at the
 * result. Rewards are real where a test calls Resolve, which runs the match through the command
 * pipeline; grants passed straight to Show are only displayed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/CryptUtil.h"
#include "common/text/Loc.h"
#include "engine/anim/Animator.h"
#include "engine/core/Task.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "game/match/player_match.pb.h"
#include "match/commands/ClaimDoubledMatchRewardsCommand.h"
#include "match/commands/ResolvedMatchCommand.h"
#include "match/play/MatchEndSummary.h"
#include "match/play/MaybeOwned.h"
#include "match/screen/ChestOpenedRewardItem.h"
#include "match/screen/IDuelJourneyLadder.h"
#include "match/screen/ILeagueListView.h"
#include "match/screen/MatchEndDuelJourneyPanel.h"
#include "match/screen/MatchEndLeaguePanel.h"
#include "match/screen/MatchEndRewardsPanel.h"
#include "match/screen/MatchEndSequence.h"
#include "match/screen/ScriptedMatchPlayer.h"
#include "match/screen/testing/FakeDuelJourneyLadder.h"
#include "match/screen/testing/FakeRewardedVideoAds.h"
#include "match/screen/testing/MatchScreenHost.h"
#include "match/screen/testing/RealRequirements.h"
#include "player/Player.h"
#include "player/commands/SkipItExchangeCommand.h"
#include "player/pipeline/PlayerPayload.h"
#include "player/rules/GrantManager.h"
#include "player/testing/MapExperiments.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/matches/Match.h"
#include "ui/widgets/ResourceWidget.h"
#include "ui/widgets/RewardLineItem.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Testing::MatchScreenHost;

game::Grant Resource(std::int32_t etid, std::int32_t amount) {
  game::Grant grant;
  grant.set_grant_type(game::ResourceGrant);
  grant.set_grant_subject_id(etid);
  grant.set_grant_amount(amount);
  return grant;
}

// The host's content, where a won match pays 30 gems.
TestContentPack RewardingPack() {
  TestContentPack pack;
  Testing::AddGlobalTuning(pack);
  *Testing::AddMatchTuning(pack, 1, "Default", "classic").add_win_rewards() =
      TestResources::ResourceGrant(KnownETs::PremiumCurrency, 30);
  Testing::AddPremiumCurrency(pack);
  return pack;
}

// Unlike a resource grant this one names no subject, only an amount.
game::Grant LeaguePoints(std::int32_t amount) {
  game::Grant grant;
  grant.set_grant_type(game::LeagueScoreGrant);
  grant.set_grant_amount(amount);
  return grant;
}

// A leaderboard of one row, or none, under the league panel's list area.
class FakeLeagueList : public ILeagueListView {
 public:
  explicit FakeLeagueList(Engine::Node& list) : list_(list) {}
  void Init() override { ++inits; }
  void RenderLeaderboard(std::int32_t playerScoreOffset, bool usePlayersLast) override {
    rendered.emplace_back(playerScoreOffset, usePlayersLast);
    // The row is built at the first drawing and kept, so a redraw adds a call to `rendered` but
    // neither a second row nor a reset of the score.
    if (!withPlayerRow || marker_ != nullptr) return;
    Engine::Node& row = Engine::Node::Create("MyRow", &list_);
    marker_ = &Engine::Node::Create("Marker", &row);
    score_ = &Engine::Node::Create("Score", &row).AddComponent<TextLabel>();
    // The score before the match: the live 540 less the 25 points the league tests grant. A later
    // reading of 540 therefore shows that the panel itself updated the row.
    SetPlayerScore(515);
  }
  void ScrollToMyPosition(bool immediate) override { scrolled.push_back(immediate); }
  Engine::Node* PlayerScoreMarker() const override { return marker_; }
  void SetPlayerScore(std::int32_t score) override {
    if (score_ != nullptr) score_->SetText(std::to_string(score));
  }
  Engine::Task<void> AnimatePlayerToSpot() override {
    ++movedToSpot;
    return Engine::CompletedTask();
  }
  std::int32_t MyScore() const override { return 540; }
  Engine::Task<bool> CatchUpWithTheLeague() override {
    ++catchUps;
    // Completes at once. True tells the panel that the table changed, which makes it draw again.
    return Engine::Task<bool>::FromResult(refreshesOnCatchUp);
  }
  TextLabel* Score() const { return score_; }

  // When false, PlayerScoreMarker stays null and the panel has nowhere to send the points.
  bool withPlayerRow = true;
  bool refreshesOnCatchUp = false;
  int catchUps = 0;
  int inits = 0;
  std::vector<std::pair<std::int32_t, bool>> rendered;
  std::vector<bool> scrolled;
  int movedToSpot = 0;

 private:
  Engine::Node& list_;
  Engine::Node* marker_ = nullptr;
  TextLabel* score_ = nullptr;
};

// The match-end overlay over the host's local match, with a video, a
// ladder and a league list of the test's, and 1000 gems in the wallet.
class MatchEndPanelsTest : public ::testing::Test {
 protected:
  static constexpr const char* Panel = "**/MatchEnd/Container/Panel/";

  MatchEndPanelsTest() {
    // With the bare placeholder as the phrase, an amount is expected as its number alone, such as
    // "30".
    host_.Localizer.SetPhrase(Common::Loc::GeneralSheet, "reward_amount", "{amount}");
    Gems(1000);
    auto built = Engine::TemplateRegistry::Main().Build(MatchEndSequence::Asset);
    Engine::Node& node = Engine::Node::Clone(*built, &host_.Screen());
    // The paths that start with `Panel` look for this name.
    node.SetName("MatchEnd");
    end_ = node.GetComponent<MatchEndSequence>();
    // The player cards need the whole player model; their set-up has tests of its own.
    end_->playerProfile = {};
    end_->opponentProfile = {};
    ServiceLocator::SetRewardedVideos(&video_);
    ServiceLocator::SetGrants(&grants_);
    // Replaces the installed ladder that the panel picked up when it was made.
    end_->duelJourneyPanel->ladder = &ladder_;
    // The list needs its parent node, which exists only once the overlay is cloned; hence the
    // optional that is filled here.
    list_.emplace(host_.Harness().Find(std::string(Panel) + "Leagues/List").One());
    end_->leaguePanel->leaguesListView = &*list_;
    end_->Init();
    end_->ResetUI();
    // Tests set `variants_` after the constructor has run and count on the overlay seeing the
    // change, so they must do so before calling Show.
    host_.Match.ActivePlayer().SetExperiments(std::make_unique<Testing::MapExperiments>(variants_));
  }
  // The time lets flows that are still running come to their end while the fakes they use exist.
  // The video fake is a member about to go, so the locator must not keep its address.
  ~MatchEndPanelsTest() override {
    host_.Harness().Advance(4);
    ServiceLocator::SetRewardedVideos(nullptr);
  }

  // Resolves the host's match as won through the pipeline; what it paid.
  std::vector<game::Grant> Resolve() {
    game::MatchCompletionPerformance won;
    won.set_did_win(true);
    const game::PlayerCommandResult resolved =
        host_.Run(ResolvedMatchCommand::Create(MatchScreenHost::MatchId, won, game::MatchCompletionPerformance()));
    const auto& grants = resolved.resolved_match_result().grants();
    return {grants.begin(), grants.end()};
  }
  // The player record on the device, once every save handed over is written.
  game::Player OnDevice() {
    PlayerTestBed& players = host_.Match.Players();
    // Saves are written on another thread, so reading the file without this wait could give an
    // older state.
    players.Manager().WaitForSaves();
    const auto state = players.Manager().SaveFiles().ReadSaveState(Testing::MatchTestBed::PlayerId);
    // Without a save the result is an empty player, whose wallet has no entry, so a later `at` on
    // it fails loudly.
    if (!state) return {};
    const Common::CryptUtil crypt(players.Environment.VediVaraSessionId, players.Environment.SaveCipherSalt);
    return PlayerPayload::Decode(
        std::span(reinterpret_cast<const std::uint8_t*>(state->pay_load().data()), state->pay_load().size()), crypt);
  }
  // The balance in the record, which can differ from Counter: the widget lags behind until the
  // rewards are claimed.
  std::int32_t Wallet() { return host_.Match.Record().wallet().at(KnownETs::PremiumCurrency); }
  void Gems(std::int32_t balance) { (*host_.Match.Record().mutable_wallet())[KnownETs::PremiumCurrency] = balance; }
  MatchEndRewardsPanel& Rewards() { return *end_->rewardsPanel; }
  int Counter() { return Rewards().gemsWidget->CurrentRenderedAmount(); }
  std::string Amount(std::size_t view) { return Rewards().rewardItems[view]->amountText->Text(); }
  // All three are needed: a group can be active while it is still fading in or does not yet take
  // taps.
  static bool Shown(const Engine::Ref<Engine::CanvasGroup>& group) {
    return group->GetNode().ActiveSelf() && group->alpha == 1 && group->interactable;
  }

  // No value and an empty list are different inputs here, and one test covers both. The outcome
  // and the grants replace whatever the summary took from the match, so the record need not agree
  // with them.
  void Show(std::optional<std::vector<game::Grant>> grants,
            MatchEndSummary::Outcome outcome = MatchEndSummary::Outcome::Won) {
    MaybeOwned<Services::Social::Match> match = host_.Match.Pellmora.GetMatch(MatchScreenHost::MatchId);
    MatchEndSummary summary(*match, Testing::MatchTestBed::PlayerId);
    summary.outcome = outcome;
    summary.grants = std::move(grants);
    // Counts how often the overlay asks to be left, which the duel-journey tests check.
    end_->Show(std::move(summary), [this] { ++hidden_; });
    host_.Harness().Frame();
  }
  // The host's match as a duel-journey match of `matchEvent`, the ladder in event 12.
  void DuelJourney(std::int64_t matchEvent, std::int32_t livesTotal, std::int32_t livesLeft, std::int32_t progress) {
    game::LocalMatch& local = (*host_.Match.Record().mutable_local_matches())[MatchScreenHost::MatchId];
    local.set_local_match_type(game::DuelJourney);
    local.set_event_id(matchEvent);
    // The ladder's event is fixed at 12, so any other `matchEvent` makes the match one of an event
    // that is over.
    ladder_.state.set_event_id(12);
    ladder_.state.set_lives_total(livesTotal);
    ladder_.state.set_lives_left(livesLeft);
    ladder_.state.set_progress(progress);
  }
  static std::vector<std::string> States(const std::vector<Engine::Ref<StateSwitch>>& views) {
    std::vector<std::string> states;
    for (const Engine::Ref<StateSwitch>& view : views) {
      // Views that are kept but hidden do not count, so the result is what the player would see. A
      // view without a state shows up as "?".
      if (view->GetNode().ActiveSelf()) states.push_back(view->State().value_or("?"));
    }
    return states;
  }

  // Twentieth-second frames: the panels' tweens last tenths of seconds.
  MatchScreenHost host_{{.fixedDelta = 1.0 / 20}, RewardingPack()};
  Testing::RealRequirements requirements_;
  // The resolution and the doubled claim pay through it.
  GrantManager grants_;
  std::map<std::string, std::int32_t> variants_;
  Testing::FakeRewardedVideoAds video_;
  Testing::FakeDuelJourneyLadder ladder_;
  std::optional<FakeLeagueList> list_;
  // Part of the cloned scene under the host's screen, so the fixture does not delete it.
  MatchEndSequence* end_ = nullptr;
  int hidden_ = 0;
};

TEST_F(MatchEndPanelsTest, WithoutGrantsTheOverlayGoesStraightToTheButtons) {
  // Neither a missing list of grants nor an empty one may leave the overlay waiting for a claim
  // that has no button.
  for (const auto& grants : {std::optional<std::vector<game::Grant>>(), std::optional(std::vector<game::Grant>())}) {
    Show(grants);
    host_.Harness().Advance(0.6);
    EXPECT_TRUE(end_->ShowAnimationDone()) << grants.has_value();
    EXPECT_FALSE(end_->rewardsContainer->GetNode().ActiveSelf());
    EXPECT_TRUE(Shown(end_->buttonsContainer));
  }
}

TEST_F(MatchEndPanelsTest, TheGemCounterRollsBackByTheGemsWonAndTheClaimBringsItToTheBalance) {
  struct Case {
    std::int32_t balance;
    std::int32_t won;
    int before;
  };
  // The counter starts at the balance less the gems won: 1000 - 30 = 970. With 20 - 30 it would
  // fall to -10, so it stops at 0.
  for (const Case& c : {Case{1000, 30, 970}, Case{20, 30, 0}}) {
    Gems(c.balance);
    // The gems come second, so their amount is in view 1, after the experience in view 0.
    Show(std::vector{Resource(KnownETs::Xp, 50), Resource(KnownETs::PremiumCurrency, c.won)});
    EXPECT_EQ(Counter(), c.before) << c.balance;
    EXPECT_EQ(Amount(1), std::to_string(c.won));
    EXPECT_FALSE(Rewards().rewardItems[2]->GetNode().ActiveSelf()) << "no third grant";
    host_.Harness().Advance(1);
    EXPECT_EQ(Counter(), c.before) << "the counter waits for the claim";
    EXPECT_FALSE(end_->ShowAnimationDone());
    EXPECT_FALSE(end_->buttonsContainer->GetNode().ActiveSelf());

    ASSERT_TRUE(host_.Harness().Tap(std::string(Panel) + "Rewards/Claim/Default/ClaimRewardsButton"));
    // Long enough for the counter to run up and the box to make way for the buttons.
    host_.Harness().Advance(5);
    EXPECT_EQ(Counter(), c.balance);
    EXPECT_TRUE(end_->ShowAnimationDone());
    EXPECT_FALSE(end_->rewardsContainer->GetNode().ActiveSelf());
    EXPECT_TRUE(video_.spawned.empty()) << "a plain claim shows no video";
  }
}

TEST_F(MatchEndPanelsTest, TheDoublingClaimShowsTwiceTheAmountsAndPaysThemOnce) {
  variants_[MatchEndRewardsPanel::DoubleRewardsExperiment] = 1;
  // The video stays open until FinishVideo, which gives the test time to look at the save in
  // between.
  video_.holdVideos = true;
  const std::vector<game::Grant> won = Resolve();
  // The resolution has already paid the 30 gems of the tuning on top of the 1000; the overlay only
  // shows them.
  ASSERT_EQ(Wallet(), 1030);
  Show(won);
  EXPECT_EQ(Rewards().rewardButtonStateSwitch->State(), "x2");
  host_.Harness().Advance(1);
  ASSERT_TRUE(host_.Harness().Tap(std::string(Panel) + "Rewards/Claim/X2/DoubleButton"));
  // The second tap calls the handler directly, so it arrives whether or not the button still takes
  // touches.
  Rewards().OnClaimDoubleClicked();
  // The video waits for the save to the device, which runs on the save worker's thread.
  ASSERT_TRUE(host_.Harness().AdvanceUntil([this] { return video_.VideoOpen(); }, 5));
  EXPECT_EQ(OnDevice().doublable_match_rewards_size(), 1) << "a crash during the video leaves the rewards to double";
  video_.FinishVideo();
  host_.Harness().Advance(0.5);
  // Twice the 30 gems the match paid.
  EXPECT_EQ(Amount(0), "x60");
  ASSERT_EQ(video_.spawned.size(), 1U) << "a second tap while the claim runs is ignored";
  const auto& video = video_.spawned.front();
  EXPECT_EQ(video.source, "match_x2");
  EXPECT_EQ(video.promptResult.Reason, "match_x2");
  EXPECT_TRUE(video.promptResult.ShouldShow);
  EXPECT_EQ(video.currencyRewarded, "");
  EXPECT_EQ(video.amountRewarded, -1);
  EXPECT_TRUE(video.tryUseSkipIts);
  host_.Harness().Advance(5);
  // 1000 to begin with, 30 from the match and 30 from the doubling: 1060.
  EXPECT_EQ(Wallet(), 1060) << "what the match paid, paid once more";
  EXPECT_EQ(Counter(), 1060);
  EXPECT_TRUE(end_->ShowAnimationDone());
  const game::Player saved = OnDevice();
  // The payment and the emptied entry are in the same save, so a restart finds the gems paid and
  // nothing left to double.
  EXPECT_EQ(saved.doublable_match_rewards_size(), 0);
  EXPECT_EQ(saved.wallet().at(KnownETs::PremiumCurrency), 1060);

  // The command reports success although there is nothing to claim, so the wallet is the only sign
  // that it paid nothing more.
  const game::PlayerCommandResult again = host_.Run(ClaimDoubledMatchRewardsCommand::Create(MatchScreenHost::MatchId));
  EXPECT_TRUE(again.successful());
  EXPECT_EQ(Wallet(), 1060) << "a repeated claim grants nothing";
}

TEST_F(MatchEndPanelsTest, AVideoWithoutRewardReleasesTheClaimForAPlainOne) {
  variants_[MatchEndRewardsPanel::DoubleRewardsExperiment] = 1;
  // The video plays to its end but earns nothing.
  video_.rewards = false;
  Show(Resolve());
  host_.Harness().Advance(1);
  ASSERT_TRUE(host_.Harness().Tap(std::string(Panel) + "Rewards/Claim/X2/DoubleButton"));
  host_.Harness().Advance(1.5);
  ASSERT_EQ(video_.spawned.size(), 1U);
  // The claim has to be released, or the plain claim button tapped below would be ignored like a
  // second tap.
  EXPECT_FALSE(Rewards().Claiming());
  EXPECT_EQ(Amount(0), "30") << "nothing doubled";
  EXPECT_FALSE(end_->ShowAnimationDone()) << "the overlay still waits for a claim";

  // The doubling layout has a plain claim button of its own, beside the one for the video.
  ASSERT_TRUE(host_.Harness().Tap(std::string(Panel) + "Rewards/Claim/X2/ClaimRewardsButton"));
  host_.Harness().Advance(5);
  EXPECT_TRUE(end_->ShowAnimationDone());
  // Only what the match itself paid. The record still lists the rewards as doublable, since a
  // plain claim does not use them up.
  EXPECT_EQ(Wallet(), 1030);
  EXPECT_EQ(Counter(), 1030);
  EXPECT_TRUE(ClaimDoubledMatchRewardsCommand::CanClaim(host_.Match.Record(), MatchScreenHost::MatchId))
      << "still claimable";
}

TEST_F(MatchEndPanelsTest, ASkipItGoneBeforeTheDoublingShowsTheRefusalAndDoublesNothing) {
  variants_[MatchEndRewardsPanel::DoubleRewardsExperiment] = 1;
  // The doubling is to be paid with a skip-it instead of a video, while the wallet is set to hold
  // none.
  video_.skipItSource = "match_x2";
  (*host_.Match.Record().mutable_wallet())[KnownETs::ResourceSkipIts] = 0;
  Show(Resolve());
  host_.Harness().Advance(1);
  ASSERT_TRUE(host_.Harness().Tap(std::string(Panel) + "Rewards/Claim/X2/DoubleButton"));
  // The refusal comes after several waits, so the test runs until the alert is there and gives up
  // after 5 seconds.
  ASSERT_TRUE(
      host_.Harness().AdvanceUntil([this] { return host_.Harness().Find("**/AlertDialog/Panel/Body").Exists(); }, 5));
  EXPECT_EQ(host_.Harness().Find("**/AlertDialog/Panel/Body").Text(),
            Common::Loc::alize(Common::Loc::GeneralSheet, SkipItExchangeCommand::RefusedBodyKey));
  EXPECT_FALSE(Rewards().Claiming());
  EXPECT_EQ(Amount(0), "30") << "nothing doubled";
  EXPECT_EQ(Wallet(), 1030);
  EXPECT_TRUE(ClaimDoubledMatchRewardsCommand::CanClaim(host_.Match.Record(), MatchScreenHost::MatchId));
  // A refused exchange is an ordinary answer to the player and must not be reported as a panic.
  EXPECT_TRUE(host_.Match.Players().Game.Panics.empty());
}

TEST_F(MatchEndPanelsTest, ADoubledClaimWithNothingLeftToDoubleShowsNoVideo) {
  variants_[MatchEndRewardsPanel::DoubleRewardsExperiment] = 1;
  // These grants are only shown: the match was never resolved, so the record holds nothing to
  // double and the wallet stays at 1000.
  Show(std::vector{Resource(KnownETs::PremiumCurrency, 30)});
  host_.Harness().Advance(1);
  ASSERT_TRUE(host_.Harness().Tap(std::string(Panel) + "Rewards/Claim/X2/DoubleButton"));
  host_.Harness().Advance(5);
  EXPECT_TRUE(video_.spawned.empty());
  EXPECT_EQ(Amount(0), "30");
  EXPECT_EQ(Wallet(), 1000);
  EXPECT_TRUE(end_->ShowAnimationDone()) << "it claims plainly";
}

TEST_F(MatchEndPanelsTest, WithoutTheExperimentTheClaimButtonsAreTheDefaultOnes) {
  Show(std::vector{Resource(KnownETs::Xp, 50)});
  EXPECT_EQ(Rewards().rewardButtonStateSwitch->State(), "default");
}

TEST_F(MatchEndPanelsTest, ALostLadderMatchBreaksTheHeartOfTheLifeItCost) {
  // Event 12, 3 lives in all, 1 left after the loss, and 3 levels done.
  DuelJourney(12, 3, 1, 3);
  Show(std::nullopt, MatchEndSummary::Outcome::Lost);
  MatchEndDuelJourneyPanel& ladder = *end_->duelJourneyPanel;
  EXPECT_EQ(end_->stateSwitch->State(), "dj_lost");
  // One life is left, but the heart just lost is still drawn full, so two of three are full.
  EXPECT_EQ(States(ladder.Hearts()), (std::vector<std::string>{"full", "full", "empty"}));
  // The fake ladder has 7 levels, and 3 of 7 is 42.86 percent, rounded to 43.
  EXPECT_EQ(ladder.duelJourneyProgressAmountText->Text(), "43%");
  EXPECT_EQ(States(ladder.ProgressSteps()), (std::vector<std::string>{"complete", "complete", "complete", "incomplete",
                                                                      "incomplete", "incomplete", "incomplete"}));
  host_.Harness().Advance(0.5);
  for (std::size_t i = 0; i < ladder.Hearts().size(); ++i) {
    auto* animator = ladder.Hearts()[i]->GetNode().GetComponent<Engine::Animator>();
    // Only heart 1 may break, the one whose index equals the lives left. The other animators stay
    // off.
    EXPECT_EQ(animator->Enabled() && animator->CurrentState().state == MatchEndDuelJourneyPanel::LoseHeartState, i == 1)
        << i;
  }
  EXPECT_FALSE(end_->ShowAnimationDone()) << "the pause after the heart";
  // The pause after the heart is 2.5 seconds, so after 0.5 it is still running and after 4 in all
  // it is over.
  host_.Harness().Advance(3.5);
  EXPECT_TRUE(end_->ShowAnimationDone());
}

TEST_F(MatchEndPanelsTest, TheLadderLayoutFollowsTheOutcomeTheRewardAndTheEvent) {
  struct Case {
    const char* name;
    std::int64_t matchEvent;
    std::int32_t progress;
    MatchEndSummary::Outcome outcome;
    const char* layout;
    const char* percent;
  };
  using Outcome = MatchEndSummary::Outcome;
  for (const Case& c :
       {Case{"won", 12, 3, Outcome::Won, "dj_won", "43%"}, Case{"a draw", 12, 0, Outcome::Draw, "dj_lost", "0%"},
        Case{"the last level", 12, 7, Outcome::Won, "dj_claim", "100%"},
        Case{"an ended event", 11, 3, Outcome::Lost, "dj_event_over", "0%"}}) {
    // A known text to start from: in the ended event it must still read "0%" although the ladder
    // is at 3 of 7, because the panel then draws nothing but its layout.
    end_->duelJourneyPanel->duelJourneyProgressAmountText->SetText("0%");
    DuelJourney(c.matchEvent, 3, 2, c.progress);
    Show(std::nullopt, c.outcome);
    EXPECT_EQ(end_->stateSwitch->State(), c.layout) << c.name;
    EXPECT_EQ(end_->duelJourneyPanel->duelJourneyProgressAmountText->Text(), c.percent) << c.name;
    EXPECT_FALSE(end_->duelJourneyPanel->duelJourneyLifeHeartTemplate->GetNode().ActiveInHierarchy())
        << c.name << ": the heart the hearts are copied from stays out of sight";
    // Lets this showing finish, as the same overlay is used for the next case.
    host_.Harness().Advance(4);
  }
  EXPECT_TRUE(end_->duelJourneyPanel->Hearts().empty()) << "only a loss of a running event lays out hearts";
}

TEST_F(MatchEndPanelsTest, TheProgressRoundsHalfToEven) {
  struct Case {
    std::int32_t progress;
    std::int32_t levels;
    std::int32_t percent;
  };
  // The halves show the rule: 12.5 goes down to 12 and 37.5 up to 38, 0.5 down to 0 and 1.5 up to
  // 2. The last case has no levels and must not divide by them.
  for (const Case& c : {Case{3, 7, 43}, Case{0, 7, 0}, Case{1, 8, 12}, Case{3, 8, 38}, Case{1, 200, 0}, Case{3, 200, 2},
                        Case{2, 0, 0}}) {
    EXPECT_EQ(MatchEndDuelJourneyPanel::ProgressPercent(c.progress, c.levels), c.percent)
        << c.progress << "/" << c.levels;
  }
}

TEST_F(MatchEndPanelsTest, PlayingOnWithoutLivesOffersARevivalFirst) {
  struct Case {
    const char* name;
    std::int32_t livesLeft;
    std::int32_t livesAfterDialog;
    bool beginSucceeds;
    int dialogs;
    std::size_t begun;
    int hidden;
  };
  // With 2 lives the match begins without a dialog. At 0 the dialog comes first: with 3 lives
  // after it the match begins, with 0 the overlay is left instead. A failed start has tried once
  // and leaves the overlay up.
  for (const Case& c : {Case{"lives left", 2, 0, true, 0, 1, 0}, Case{"revived", 0, 3, true, 1, 1, 0},
                        Case{"given up", 0, 0, true, 1, 0, 1}, Case{"a failed start", 1, 0, false, 0, 1, 0}}) {
    // A fresh ladder for each case, as the counts of dialogs and started matches would otherwise
    // add up.
    ladder_ = Testing::FakeDuelJourneyLadder();
    end_->duelJourneyPanel->ladder = &ladder_;
    hidden_ = 0;
    DuelJourney(12, 3, c.livesLeft, 3);
    ladder_.livesAfterDialog = c.livesAfterDialog;
    ladder_.beginSucceeds = c.beginSucceeds;
    // Won, so that no heart animation delays the buttons; the lives come from the case.
    Show(std::nullopt, MatchEndSummary::Outcome::Won);
    host_.Harness().Advance(1);
    end_->OnDuelJourneyPlayLevel();
    host_.Harness().Advance(2);
    EXPECT_EQ(ladder_.outOfLivesShown, c.dialogs) << c.name;
    ASSERT_EQ(ladder_.begun.size(), c.begun) << c.name;
    // The case that was given up has no entry to look at.
    if (c.begun > 0) {
      EXPECT_EQ(ladder_.begun[0].levelIndex, -1) << c.name;
    }
    EXPECT_EQ(hidden_, c.hidden) << c.name;
  }
}

TEST_F(MatchEndPanelsTest, ClaimingTheLadderRewardLeavesForTheLobby) {
  // Level 7 of 7 is done, which makes the reward claimable and brings up its button.
  DuelJourney(12, 3, 2, 7);
  Show(std::nullopt, MatchEndSummary::Outcome::Won);
  host_.Harness().Advance(1.5);
  ASSERT_TRUE(host_.Harness().Tap(std::string(Panel) + "DuelJourney/ClaimLadder/ClaimLadderButton"));
  host_.Harness().Frame();
  // One call, with false as its argument. The overlay asks to be left only after the claim has
  // completed.
  EXPECT_EQ(ladder_.claimed, std::vector<bool>{false});
  EXPECT_EQ(hidden_, 1);
}

TEST_F(MatchEndPanelsTest, ATableRefreshedWhileThePointsWereOnTheirWayIsDrawnAgainBeforeTheyFly) {
  list_->refreshesOnCatchUp = true;
  Show(std::vector{LeaguePoints(25)});
  host_.Harness().Advance(1);
  ASSERT_TRUE(host_.Harness().Tap(std::string(Panel) + "Rewards/Claim/Default/ClaimRewardsButton"));
  host_.Harness().Advance(4);
  EXPECT_EQ(list_->catchUps, 1);
  // The second drawing uses the same 25 points, which the panel kept from the first.
  EXPECT_EQ(list_->rendered, (std::vector<std::pair<std::int32_t, bool>>{{25, true}, {25, true}}))
      << "drawn at the match end, then again from the refreshed table";
  // The fake writes 515 when it builds the row, so 540 can only come from the panel after the
  // flight.
  EXPECT_EQ(list_->Score()->Text(), "540");
  EXPECT_TRUE(end_->leaguePanel->WaitsForContinue());
}

TEST_F(MatchEndPanelsTest, TheLeaguePointsFlyOntoThePlayersRowAndContinueLeadsBack) {
  Show(std::vector{LeaguePoints(25), Resource(KnownETs::Xp, 50)});
  // Drawn when the overlay opens, before any claim, with the row set back by the 25 points.
  ASSERT_EQ(list_->rendered, (std::vector<std::pair<std::int32_t, bool>>{{25, true}}));
  EXPECT_EQ(list_->scrolled, std::vector<bool>{true});
  EXPECT_EQ(Amount(0), "25");
  EXPECT_TRUE(Rewards().rewardItems[0]->normalBackground->ActiveSelf());
  EXPECT_FALSE(Rewards().rewardItems[0]->timerContainer->ActiveSelf());
  host_.Harness().Advance(1);
  ASSERT_TRUE(host_.Harness().Tap(std::string(Panel) + "Rewards/Claim/Default/ClaimRewardsButton"));
  // Covers the claim, the half-second flight and the marker's pop, so the panel has come to rest
  // and waits for continue.
  host_.Harness().Advance(4);
  EXPECT_EQ(list_->Score()->Text(), "540") << "the score on the leaderboard";
  EXPECT_EQ(list_->catchUps, 1) << "the points on their way are waited for";
  EXPECT_EQ(list_->rendered.size(), 1U) << "a table that was live is not drawn again";
  // The marker was enlarged to 1.2 when the points landed and must end at its normal size.
  EXPECT_EQ(list_->PlayerScoreMarker()->Rect().LocalScale().x, 1);
  EXPECT_EQ(list_->movedToSpot, 1);
  EXPECT_TRUE(end_->leaguePanel->WaitsForContinue());
  EXPECT_EQ(end_->leaguesContent->alpha, 1);
  // The overlay is not done while the league panel waits; only continue lets it go on.
  EXPECT_FALSE(end_->ShowAnimationDone());

  ASSERT_TRUE(host_.Harness().Tap(std::string(Panel) + "Leagues/Continue/LeaguesContinueButton"));
  host_.Harness().Advance(2);
  EXPECT_EQ(end_->leaguesContent->alpha, 0);
  // A faded group that still caught touches would keep them from the buttons beneath it.
  EXPECT_FALSE(end_->leaguesContent->blocksRaycasts);
  EXPECT_TRUE(end_->ShowAnimationDone());
}

// The league table takes the rewards box's place: the box goes from beneath it, so that its claim takes no tap
// there and its title meets none of the table's header, and it does not come back over the panel after it.
TEST_F(MatchEndPanelsTest, TheRewardsBoxGoesOnceTheLeagueTableTakesItsPlace) {
  Show(std::vector{LeaguePoints(25), Resource(KnownETs::Xp, 50)});
  host_.Harness().Advance(1);
  ASSERT_TRUE(host_.Harness().Tap(std::string(Panel) + "Rewards/Claim/Default/ClaimRewardsButton"));
  host_.Harness().Advance(4);
  ASSERT_TRUE(end_->leaguePanel->WaitsForContinue());
  EXPECT_EQ(end_->leaguesContent->alpha, 1);
  EXPECT_EQ(end_->rewardsContainer->alpha, 0);
  EXPECT_FALSE(end_->rewardsContainer->blocksRaycasts);

  ASSERT_TRUE(host_.Harness().Tap(std::string(Panel) + "Leagues/Continue/LeaguesContinueButton"));
  // 40 frames of a twentieth of a second are 2 seconds. Every frame is checked, because a box that
  // flashed up and went again would pass a check at the end.
  for (int frame = 0; frame < 40; ++frame) {
    host_.Harness().Frame();
    ASSERT_EQ(end_->rewardsContainer->alpha, 0) << "frame " << frame;
  }
  EXPECT_TRUE(end_->ShowAnimationDone());
}

// The scripted player taps only what a touch reaches: the claim, the league panel's continue, the close.
TEST_F(MatchEndPanelsTest, TheScriptedPlayerClaimsGoesOnFromTheLeaguePanelAndReachesTheClose) {
  (*host_.Match.Record().mutable_local_matches())[MatchScreenHost::MatchId].set_status(
      Services::Social::Match::MatchStatus_Complete);
  Show(std::vector{LeaguePoints(25)});
  using Kind = ScriptedMatchPlayer::Kind;
  ScriptedMatchPlayer player(MatchScreenHost::MatchId);
  std::vector<Kind> made;
  // Looks every tenth of a second for at most 40 seconds, so a flow that gets stuck fails the
  // comparison below instead of hanging the test.
  for (int look = 0; look < 400 && (made.empty() || made.back() != Kind::Close); ++look) {
    host_.Harness().Advance(0.1);
    const std::optional<ScriptedMatchPlayer::Move> move = player.Next();
    // No move is offered while the overlay is busy, so the loop looks again later.
    if (!move) continue;
    // A move made again while the screen was busy counts once.
    if (made.empty() || made.back() != move->kind) made.push_back(move->kind);
    if (move->kind == Kind::Continue) EXPECT_TRUE(end_->leaguePanel->WaitsForContinue());
    // The press goes to the point on the screen, not to a button by name, so anything lying over
    // the button would take it.
    host_.Harness().PointerDown(move->at);
    host_.Harness().PointerUp(move->at);
  }
  // The order matters as much as the moves: the league panel has to come between the claim and the
  // close.
  EXPECT_EQ(made, (std::vector{Kind::Claim, Kind::Continue, Kind::Close}));
}

TEST_F(MatchEndPanelsTest, WithoutThePlayersRowTheLeaguePanelStillLeadsBack) {
  // Without a row there is no marker, so the panel skips the flight and offers continue at once.
  // That is why one second is enough below.
  list_->withPlayerRow = false;
  Show(std::vector{LeaguePoints(25)});
  host_.Harness().Advance(1);
  ASSERT_TRUE(host_.Harness().Tap(std::string(Panel) + "Rewards/Claim/Default/ClaimRewardsButton"));
  host_.Harness().Advance(1);
  // The list is never asked to move a row it does not have.
  EXPECT_EQ(list_->movedToSpot, 0);
  EXPECT_EQ(end_->leaguePanel->leaguesContinueButton->alpha, 1);
  EXPECT_TRUE(end_->leaguesContent->interactable);
  end_->leaguePanel->OnLeaguesContinueClicked();
  host_.Harness().Advance(2);
  EXPECT_EQ(end_->leaguesContent->alpha, 0);
  EXPECT_EQ(end_->mainContent->alpha, 1);
  EXPECT_TRUE(end_->ShowAnimationDone());
  // The first click used up the promise, so this one must neither fail nor begin a new wait.
  end_->leaguePanel->OnLeaguesContinueClicked();
  EXPECT_FALSE(end_->leaguePanel->WaitsForContinue()) << "a continue click with nothing waiting does nothing";
}

}  // namespace
}  // namespace Vevidu::Game
