/*
 * Runs the match-end overlay from the stored summary to the buttons that leave it. Show keeps the
 * summary, Setup fills labels and panels from the match's game state, and PlayShowAnimation
 * reveals the parts in turn: rewards, duel journey, daily goals, race progress, buttons. The two
 * halves talk through the scene: a panel node that is active after Setup tells the animation that
 * there is something to reveal. Closing, playing another match and asking for a rematch each pass
 * through KeepStreakCheck first.
 */
#include "match/screen/MatchEndSequence.h"

#include <cstdio>
#include <initializer_list>
#include <stdexcept>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "content/ListExtensions.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "game/player/player.pb.h"
#include "match/play/IMatchPlayFlows.h"
#include "match/play/IRaceModeScore.h"
#include "match/play/PellmoraGameManager.h"
#include "match/screen/ChestOpenedRewardItem.h"
#include "match/screen/IKeepStreakDialog.h"
#include "match/screen/MatchEndDailyGoalsPanel.h"
#include "match/screen/MatchEndDuelJourneyPanel.h"
#include "match/screen/MatchEndLeaguePanel.h"
#include "match/screen/MatchEndRewardsPanel.h"
#include "player/rules/Feature.h"
#include "schema/game/match/MatchGameState.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/matches/Match.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Services::Social::Match;

// The result may own the match, so a caller has to keep it in a local for as long as it uses the
// match or the game state read from it. Without a game manager it is empty.
MaybeOwned<Match> LookUp(const std::string& matchId) {
  PellmoraGameManager* pellmora = ServiceLocator::Pellmora();
  return pellmora != nullptr ? pellmora->GetMatch(matchId) : MaybeOwned<Match>();
}

const game::PlayerStatistics* Statistics() {
  const game::Player* record = GameState::PlayerRecord();
  return record != nullptr && record->has_player_stats() ? &record->player_stats() : nullptr;
}

std::int64_t LocalPlayerId() {
  const game::Player* record = GameState::PlayerRecord();
  return record != nullptr ? record->id() : 0;
}

// This helper and the ones below skip a null target, so a layout may leave out a label, switch or
// node without the callers testing for it.
void SetText(TextLabel* label, const std::string& text) {
  if (label != nullptr) label->SetText(text);
}
void SetNumber(TextLabel* label, std::int64_t value) { SetText(label, std::to_string(value)); }
void SetState(StateSwitch* states, std::optional<std::string> state) {
  if (states != nullptr) states->SetState(std::move(state));
}
void SetActive(Engine::Node* node, bool active) {
  if (node != nullptr) node->SetActive(active);
}

// Immediately shown or hidden: opacity, input and the object together.
void SetVisibility(Engine::CanvasGroup* group, bool visible) {
  if (group == nullptr) return;
  group->alpha = visible ? 1.0F : 0.0F;
  group->interactable = visible;
  group->blocksRaycasts = visible;
  group->GetNode().SetActive(visible);
}

// A group given its taps back takes them only where it shows.
void TakeTaps(Engine::CanvasGroup* group, bool on) {
  if (group == nullptr) return;
  // Giving taps back to a group that is inactive or fully transparent would let something unseen
  // catch them. Taking them away needs no such test, as both flags then become false anyway.
  const bool shown = group->GetNode().ActiveSelf() && group->alpha > 0;
  group->interactable = on && shown;
  group->blocksRaycasts = on && shown;
}

std::string MinutesSeconds(std::int32_t seconds) {
  // 125 seconds give 02:05 and a negative value gives 00:00. Minutes are not capped, so 6000
  // seconds give 100:00; even the largest 32-bit value fits the buffer.
  const std::int32_t clamped = seconds < 0 ? 0 : seconds;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", clamped / 60, clamped % 60);
  return text;
}

// The face total is computed as well, but only the bonus is wanted here.
std::int32_t UpperBonusOfSlots(const game::MatchGameStateTurn& turn) {
  std::int32_t faceTotal = 0;
  std::int32_t bonus = 0;
  PellmoraGameManager::CalculateScore(turn.scores(), faceTotal, bonus, true);
  return bonus;
}

MatchEndSequence::Breakdown Split(const game::MatchGameStateTurn& turn, std::int32_t upperBonus, bool timerDisabled) {
  MatchEndSequence::Breakdown breakdown;
  breakdown.total = turn.score();
  breakdown.upperBonus = upperBonus;
  breakdown.secondsLeft = turn.seconds_left();
  breakdown.timeBonus = timerDisabled ? 0 : 2 * turn.seconds_left();
  // The base is whatever the bonuses leave, so base, time and upper bonus add up to the total. A
  // score of 300 with 20 seconds left and an upper bonus of 30 splits into 40 for time, 30 and
  // 230; with the timer disabled the time part is 0 and the base 270.
  breakdown.base = breakdown.total - breakdown.timeBonus - breakdown.upperBonus;
  return breakdown;
}

}  // namespace

void MatchEndSequence::Show(MatchEndSummary summary, Callback onFinished) {
  SequenceBehaviour::Show(std::move(onFinished));
  // The summary has to be stored before Setup, which dereferences it throughout. If Setup throws
  // for want of a game state, the exception reaches the caller and the animation is not started.
  summary_ = std::move(summary);
  Setup();
  Common::TaskExtensions::WrapErrors(PlayShowAnimation());
}

void MatchEndSequence::Hide() {
  SequenceBehaviour::Hide();
  SetActive(container.Get(), false);
}

void MatchEndSequence::ResetUI() {
  SetActive(container.Get(), false);
  const game::PlayerStatistics* stats = Statistics();
  // With 0, 1 or 4 games played, or no statistics at all, the layout is "ftue"; with 2, 3, 5 or
  // more it is "classic".
  const bool firstGames = stats == nullptr || stats->games_played() < 2 || stats->games_played() == 4;
  SetState(stateSwitch.Get(), firstGames ? "ftue" : "classic");
  SetVisibility(submitScoreContent.Get(), true);
  for (Engine::CanvasGroup* group : {mainContent.Get(), rewardsContainer.Get(), buttonsContainer.Get(),
                                     dailyGoalsContainer.Get(), duelJourneyContainer.Get()}) {
    SetVisibility(group, false);
  }
  // Unlike the groups above, this one is only made transparent and closed to taps; its node keeps
  // whatever active state it had.
  if (Engine::CanvasGroup* leagues = leaguesContent.Get()) {
    leagues->blocksRaycasts = false;
    leagues->interactable = false;
    leagues->alpha = 0;
  }
  showAnimationDone_ = false;
}

void MatchEndSequence::Setup() {
  // SetupPanels sets the league panel up only when there are points to show, so any other showing
  // is left with what this reset gives.
  if (MatchEndLeaguePanel* leagues = leaguePanel.Get()) leagues->Reset();
  SetActive(timerScoreContainer.Get(), !summary_->timerDisabled);
  MaybeOwned<Match> match = LookUp(summary_->matchId);
  const game::MatchGameState* state = match ? match->DeserializedGameState() : nullptr;
  // The state is null for a missing match too, so this one test also covers the dereference of
  // match further down.
  if (state == nullptr) throw std::runtime_error("The finished match " + summary_->matchId + " has no game state");
  SetActive(scoreBreakdownContainer.Get(), !state->enable_turn_based());
  // The statistics are the timed model's: a turn-based end would show them empty.
  if (state->enable_turn_based()) {
    SetActive(summaryStatsContainer.Get(), false);
  } else {
    SetupStatisticsSummary(*state);
  }
  SetupOutcomeHeader();
  SetupPlayers(*state);
  // Has to run before SetupPanels, which asks the rewards panel whether it holds a view for the
  // league points.
  if (MatchEndRewardsPanel* rewards = rewardsPanel.Get()) rewards->Setup(summary_->matchId, summary_->grants);
  SetupNextMatchButton();
  SetupPanels(*match);
  // A turn-based end has no submission step: the main content shows at once instead of waiting for
  // OnSubmitScoreClicked.
  if (state->enable_turn_based()) {
    SetVisibility(submitScoreContent.Get(), false);
    SetVisibility(mainContent.Get(), true);
  }
}

void MatchEndSequence::SetupStatisticsSummary(const game::MatchGameState& state) {
  if (state.mode() == "ftue") {
    SetActive(summaryStatsContainer.Get(), false);
    return;
  }
  SetActive(summaryStatsContainer.Get(), true);
  const game::PlayerStatistics* stats = Statistics();
  SetNumber(averageScoreLabel.Get(), stats != nullptr ? stats->average_score() : 0);
  SetNumber(bestTodayScoreLabel.Get(), stats != nullptr ? stats->highest_score_today() : 0);
  SetNumber(bestAllTimeScoreLabel.Get(), stats != nullptr ? stats->highest_score() : 0);

  std::int32_t royalFlushes = 0;
  std::int32_t fivesOfAKind = 0;
  summary_->CountSpecials(royalFlushes, fivesOfAKind);
  Engine::Node* icons = iconContainer.Get();
  Engine::Node* royalFlush = royalFlushIconTemplate.Get();
  Engine::Node* fiveOfAKind = fiveOfAKindIconTemplate.Get();
  if (icons != nullptr) {
    // Icons cloned at an earlier showing are removed first, or the counts would add up from match
    // to match. The two templates may sit in the same container and are spared, since the new
    // copies are made from them.
    for (Engine::Node* child : icons->Children()) {
      if (child != royalFlush && child != fiveOfAKind) Engine::Object::Destroy(child);
    }
    // Two royal flushes and one five of a kind give three icons. Each clone is switched on
    // explicitly because the template is hidden at the end of this method, and from the second
    // showing on it is already inactive when cloned.
    const auto addCopies = [icons](Engine::Node* original, std::int32_t count) {
      for (std::int32_t i = 0; original != nullptr && i < count; ++i)
        Engine::Node::Clone(*original, icons).SetActive(true);
    };
    addCopies(royalFlush, royalFlushes);
    addCopies(fiveOfAKind, fivesOfAKind);
  }
  SetActive(royalFlush, false);
  SetActive(fiveOfAKind, false);
}

void MatchEndSequence::SetupOutcomeHeader() {
  switch (summary_->outcome) {
    case MatchEndSummary::Outcome::Won: SetState(outcomeStateSwitch.Get(), "won"); break;
    case MatchEndSummary::Outcome::Draw: SetState(outcomeStateSwitch.Get(), "draw"); break;
    case MatchEndSummary::Outcome::Lost: {
      SetState(outcomeStateSwitch.Get(), "lost");
      MaybeOwned<Match> match = LookUp(summary_->matchId);
      // The header starts as a plain loss; a time-out takes precedence over a concession if the
      // match carries both flags.
      const char* key = "lose_header";
      if (match && match->TimedOut) {
        key = "timedout_by_you_header";
      } else if (match && match->Conceded) {
        key = "concede_by_you_header";
      }
      const std::string text = Common::Loc::alize(Common::Loc::GeneralSheet, key);
      for (const Engine::Ref<TextLabel>& label : lostHeaderLabel) SetText(label.Get(), text);
      break;
    }
  }
}

void MatchEndSequence::SetupPlayers(const game::MatchGameState& state) {
  if (PlayerProfileWidget* me = playerProfile.Get()) me->SetupAsMe();
  if (PlayerProfileWidget* opponent = opponentProfile.Get()) opponent->SetupAsOpponent(summary_->matchId);
  const game::MatchGamePlayer* mine = game::MyPlayer(state);
  const game::MatchGamePlayer* theirs = game::OpponentPlayer(state);
  SetNumber(playerScoreLabel.Get(), mine != nullptr ? mine->score() : 0);
  SetNumber(opponentScoreLabel.Get(), theirs != nullptr ? theirs->score() : 0);

  const game::PlayerStatistics* stats = Statistics();
  const std::int64_t opponentId = theirs != nullptr ? theirs->player_id() : 0;
  // An opponent without an entry reads as 0, and the lookup adds nothing to the map.
  const auto entry = [opponentId](const google::protobuf::Map<std::int64_t, std::int32_t>& entries) {
    const auto found = entries.find(opponentId);
    return found != entries.end() ? found->second : 0;
  };
  // Both maps are read from the local player's side: wins against this opponent go under the
  // player, losses to them under the opponent. Three wins and one loss therefore read 3 to 1.
  SetNumber(playerWinsLabel.Get(), stats != nullptr ? entry(stats->opponent_wins()) : 0);
  SetNumber(opponentWinsLabel.Get(), stats != nullptr ? entry(stats->opponent_losses()) : 0);

  // Turn-based totals come straight from the players' scores, and the method ends here because
  // Setup has hidden the breakdown for such a match.
  if (state.enable_turn_based()) {
    for (const Engine::Ref<TextLabel>& label : playerTotalScore)
      SetNumber(label.Get(), mine != nullptr ? mine->score() : 0);
    for (const Engine::Ref<TextLabel>& label : opponentTotalScore) {
      SetNumber(label.Get(), theirs != nullptr ? theirs->score() : 0);
    }
    return;
  }
  if (const game::MatchGameStateTurn* turn = game::GetPlayersLastTurn(state, LocalPlayerId())) {
    ShowBreakdown(PlayerBreakdown(*turn, summary_->timerDisabled), playerBonusScore.Get(), playerTimeScore.Get(),
                  playerTimeAmount.Get(), playerBaseScore.Get(), playerTotalScore);
  }
  // Without an opponent the id above is 0, and the null test keeps that placeholder from being
  // used to look up a turn.
  if (const game::MatchGameStateTurn* turn =
          theirs != nullptr ? game::GetPlayersLastTurn(state, opponentId) : nullptr) {
    ShowBreakdown(OpponentBreakdown(*turn, summary_->timerDisabled), opponentBonusScore.Get(), opponentTimeScore.Get(),
                  opponentTimeAmount.Get(), opponentBaseScore.Get(), opponentTotalScore);
  }
}

// The bonus comes from the turn's slots alone; the fallbacks are for the opponent's turn.
MatchEndSequence::Breakdown MatchEndSequence::PlayerBreakdown(const game::MatchGameStateTurn& turn,
                                                              bool timerDisabled) {
  return Split(turn, UpperBonusOfSlots(turn), timerDisabled);
}

MatchEndSequence::Breakdown MatchEndSequence::OpponentBreakdown(const game::MatchGameStateTurn& turn,
                                                                bool timerDisabled) {
  // A turn filed without its slots or bonus (a server's summary) falls back on its score.
  std::int32_t bonus = 0;
  // The sources are tried from the most exact to the least: the slots, the filed bonus, then an
  // inference from the score. For that last one the score must exceed the threshold; a score equal
  // to it gets no bonus.
  if (turn.scores_size() > 0) {
    bonus = UpperBonusOfSlots(turn);
  } else if (turn.bonus_points() > 0) {
    bonus = turn.bonus_points();
  } else if (turn.score() > UpperBonusScoreThreshold) {
    bonus = UpperBonusPoints;
  }
  return Split(turn, bonus, timerDisabled);
}

// The time left appears twice, as points in one label and as a clock in another: 20 seconds read
// 40 and 00:20 when the timer counts, 0 and 00:20 when it does not.
void MatchEndSequence::ShowBreakdown(const Breakdown& breakdown, TextLabel* bonus, TextLabel* time, TextLabel* amount,
                                     TextLabel* base, const std::vector<Engine::Ref<TextLabel>>& totals) {
  SetNumber(bonus, breakdown.upperBonus);
  SetNumber(time, breakdown.timeBonus);
  SetText(amount, MinutesSeconds(breakdown.secondsLeft));
  SetNumber(base, breakdown.base);
  for (const Engine::Ref<TextLabel>& label : totals) SetNumber(label.Get(), breakdown.total);
}

void MatchEndSequence::SetupNextMatchButton() {
  std::vector<Match*> waiting;
  // Only the list filled here is used. If it stays empty, also for want of a manager, the button
  // offers a new match and the badge reads 0.
  if (PellmoraGameManager* pellmora = ServiceLocator::Pellmora()) pellmora->HasPlayerTurnMatch(waiting);
  SetState(buttonStateSwitch.Get(), waiting.empty() ? "new" : "next");
  SetText(nextGameBadgeLabel.Get(),
          Common::CultureInfo::CurrentCulture().FormatN0(static_cast<std::int64_t>(waiting.size())));
}

void MatchEndSequence::SetupPanels(const Match& match) {
  SetupRaceProgress(match);
  if (match.IsClassicMatch()) {
    if (MatchEndDailyGoalsPanel* goals = dailyGoalsPanel.Get()) goals->Setup(dailyGoalsContainer.Get());
  } else if (match.IsDuelJourneyMatch() && duelJourneyPanel.Get() != nullptr && duelJourneyPanel->ladder != nullptr) {
    if (Engine::CanvasGroup* panel = duelJourneyContainer.Get()) {
      // Active but transparent: nothing is seen yet, while the active node is what later makes
      // PlayShowAnimation fade the panel in.
      panel->alpha = 0;
      panel->GetNode().SetActive(true);
    }
    duelJourneyPanel->Setup(*summary_, stateSwitch.Get());
  }
  MatchEndRewardsPanel* rewards = rewardsPanel.Get();
  MatchEndLeaguePanel* leagues = leaguePanel.Get();
  // Points counted at an earlier showing have no flight to show.
  if (!summary_->HasGrants() || rewards == nullptr || leagues == nullptr ||
      rewards->GetRewardItem(game::LeagueScoreGrant) == nullptr)
    return;
  // The amount is read from the summary, whereas the test above asked the rewards panel, so the
  // flight needs the points both in the summary and on a view.
  if (const game::Grant* points = ListExtensions::GetGrant(*summary_->grants, game::LeagueScoreGrant)) {
    leagues->Setup(points->grant_amount());
  }
}

void MatchEndSequence::SetupRaceProgress(const Match& match) {
  Engine::Node* slot = raceModeContainer.Get();
  if (slot == nullptr) return;
  IRaceModeScore* race = IRaceModeScore::Installed();
  // The slot is shown only if an installed race mode placed something in it for this match;
  // PlayShowAnimation later goes by that active state.
  slot->SetActive(race != nullptr && race->PlaceMatchEndProgress(match, *slot));
}

Engine::Task<void> MatchEndSequence::ShowRewards() {
  // The box lies over the submission and the main content: they take no taps
  // while it shows, and the submission, beneath it, shows again as it goes.
  Engine::CanvasGroup* submit = submitScoreContent.Get();
  // Remembered before anything is hidden. If the player has already moved on to the main content,
  // the submission must not come back when the box goes.
  const bool submitShown = submit != nullptr && submit->GetNode().ActiveSelf() && submit->alpha > 0;
  TakeTaps(mainContent.Get(), false);
  TakeTaps(submit, false);
  co_await FadeAsync(rewardsContainer.Get(), true, RewardsFadeSeconds, true);
  SetVisibility(submitScoreContent.Get(), false);
  if (rewardsPanel.Get() == nullptr) co_return;
  co_await rewardsPanel->WaitForClaim();
  // The wait lasts until the player claims, and the panel may be destroyed in the meantime, so its
  // reference is tested again after each await.
  if (rewardsPanel.Get() == nullptr) co_return;
  co_await rewardsPanel->PlayClaimAnimations(playerProfile.Get());
  MatchEndRewardsPanel* rewards = rewardsPanel.Get();
  MatchEndLeaguePanel* leagues = leaguePanel.Get();
  ChestOpenedRewardItem* points = rewards != nullptr ? rewards->GetRewardItem(game::LeagueScoreGrant) : nullptr;
  // The points fly to the league table only if a view shows them and the leaderboard is ready;
  // otherwise the box simply fades out.
  const bool toLeagues = points != nullptr && leagues != nullptr && leagues->IsLeaguesLeaderboardReady();
  if (toLeagues) {
    co_await leagues->BeginLeagueRewardsAnimation(*points, mainContent.Get(), leaguesContent.Get(),
                                                  rewardsContainer.Get());
  }
  SetVisibility(submitScoreContent.Get(), submitShown);
  // Main content that is still hidden behind the submission stays closed to taps here;
  // OnSubmitScoreClicked opens it later.
  TakeTaps(mainContent.Get(), true);
  // The league table took the box away already: a fade from full would bring it back over the panel.
  if (toLeagues) {
    SetVisibility(rewardsContainer.Get(), false);
  } else {
    co_await FadeAsync(rewardsContainer.Get(), false, RewardsFadeSeconds, true);
  }
}

Engine::Task<void> MatchEndSequence::PlayShowAnimation() {
  SetActive(container.Get(), true);
  // Comes after the container is switched on, because the gem counter then redraws the full
  // balance and would undo an earlier rollback.
  if (MatchEndRewardsPanel* rewards = rewardsPanel.Get()) rewards->RollBackGems();
  if (Engine::AnimationPlayer* animation = showAnimation.Get()) {
    animation->Play();
    // The length is turned from seconds into milliseconds, so 1.5 becomes a wait of 1500.
    co_await Engine::Delay(static_cast<int>(animation->Length() * 1000));
  }
  // The panel's list is preferred because it may hold rewards kept for a doubled claim although
  // the summary brought none. The summary decides only where there is no panel.
  const bool hasRewards = rewardsPanel.Get() != nullptr ? !rewardsPanel->Grants().empty() : summary_->HasGrants();
  if (hasRewards && rewardsContainer.Get() != nullptr) {
    co_await ShowRewards();
  }
  if (Engine::CanvasGroup* panel = duelJourneyContainer.Get(); panel != nullptr && panel->GetNode().ActiveSelf()) {
    co_await FadeAsync(panel, true, PanelFadeSeconds, true);
    // The lost heart waits for the fade, so that it plays on a panel already in view.
    if (summary_->outcome == MatchEndSummary::Outcome::Lost && duelJourneyPanel.Get() != nullptr) {
      co_await duelJourneyPanel->PlayHeartLost();
    }
  }
  if (Engine::CanvasGroup* panel = dailyGoalsContainer.Get(); panel != nullptr && panel->GetNode().ActiveSelf()) {
    co_await FadeAsync(panel, true, PanelFadeSeconds, true);
  }
  IRaceModeScore* race = IRaceModeScore::Installed();
  if (Engine::Node* slot = raceModeContainer.Get(); race != nullptr && slot != nullptr && slot->ActiveSelf()) {
    co_await race->AnimateMatchEndProgress(*slot);
  }
  if (buttonsContainer.Get() != nullptr) {
    co_await FadeAsync(buttonsContainer.Get(), true, ButtonsFadeSeconds, true);
  }
  // Reached only after the steps above have run to their end; an exception in one of them leaves
  // the flag as it was.
  showAnimationDone_ = true;
}

void MatchEndSequence::OnSubmitScoreClicked() {
  SetVisibility(submitScoreContent.Get(), false);
  // The fade is started without being awaited, so the tap handler returns at once.
  if (mainContent.Get() != nullptr) Fade(mainContent.Get(), true, MainContentFadeSeconds, true);
}

void MatchEndSequence::OnCloseClicked() { Common::TaskExtensions::WrapErrors(Close()); }

void MatchEndSequence::OnPlayOtherMatchClicked() { Common::TaskExtensions::WrapErrors(PlayOtherMatch()); }

void MatchEndSequence::OnRematchClicked() { Common::TaskExtensions::WrapErrors(Rematch()); }

void MatchEndSequence::OnDuelJourneyPlayLevel() {
  if (duelJourneyPanel.Get() == nullptr) return;
  // The callback holds a reference instead of this, because the overlay may be gone when the panel
  // calls it; the reference then gives null and Hide is skipped.
  const Engine::Ref<MatchEndSequence> self(*this);
  Common::TaskExtensions::WrapErrors(duelJourneyPanel->PlayNextLevel([self] {
    if (self.Get() != nullptr) self->Hide();
  }));
}

void MatchEndSequence::OnDuelJourneyClaimReward() {
  if (duelJourneyPanel.Get() == nullptr) return;
  // Guards the callback against a destroyed overlay in the same way as in OnDuelJourneyPlayLevel.
  const Engine::Ref<MatchEndSequence> self(*this);
  Common::TaskExtensions::WrapErrors(duelJourneyPanel->ClaimReward([self] {
    if (self.Get() != nullptr) self->Hide();
  }));
}

Engine::Task<void> MatchEndSequence::KeepStreakCheck() const {
  const game::PlayerStatistics* stats = Statistics();
  // Each early exit ends the check quietly, and the calling button flow carries on as if the
  // dialog had been closed.
  if (stats == nullptr || !summary_ || keepStreakDialog == nullptr) co_return;
  if (!Feature::IsUnlocked(KnownETs::FeatureKeepStreak)) co_return;
  MaybeOwned<Match> match = LookUp(summary_->matchId);
  if (!match || match->IsLocalMatch()) co_return;
  // Shows only for a streak of at least two that has just dropped to nothing: 5 before and 0 now
  // opens the dialog with 5, while 1 before, or 1 now, does not.
  if (stats->prev_win_streak() > 1 && stats->current_win_streak() < 1) {
    co_await keepStreakDialog->Display(stats->prev_win_streak());
  }
}

Engine::Task<void> MatchEndSequence::Close() {
  // The overlay stays up until the streak dialog has finished, as hiding comes only after the
  // await.
  co_await KeepStreakCheck();
  Hide();
}

Engine::Task<void> MatchEndSequence::PlayOtherMatch() {
  co_await KeepStreakCheck();
  // Opening a match replaces the screen; on failure the flow shows its own alert.
  if (flows != nullptr) co_await flows->BeginPlayAnyMatch(OtherMatchSource);
}

Engine::Task<void> MatchEndSequence::Rematch() {
  // Copied before the dialog opens, since another Show could replace the summary while it is up;
  // the rematch must concern the match the button was pressed for.
  const std::string matchId = summary_ ? summary_->matchId : std::string();
  co_await KeepStreakCheck();
  if (flows != nullptr) co_await flows->BeginRematch(matchId, RematchSource);
}

}  // namespace Vevidu::Game
