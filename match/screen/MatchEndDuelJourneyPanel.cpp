/*
 * Fills the duel-journey part of the match-end overlay from the ladder's state and runs the ways
 * on from it. Setup picks the layout and draws hearts, progress and boss; PlayHeartLost then
 * animates one of the hearts that Setup laid out, so it has to come after it. PlayNextLevel and
 * ClaimReward are coroutines that wait on the ladder and call back when the overlay should go. The
 * ladder's state is read afresh at each step, not kept.
 */
#include "match/screen/MatchEndDuelJourneyPanel.h"

#include <cmath>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/view/IAssetManager.h"
#include "common/view/UIUtils.h"
#include "common/view/ViewObjectExtensions.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "game/player/player.pb.h"
#include "match/play/MatchEndSummary.h"
#include "match/play/PellmoraGameManager.h"
#include "match/screen/IDuelJourneyLadder.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/loading/BusyOverlayHold.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/widgets/DuelJourneyBoss.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// Gives 0 both without a player record and for a match the record does not hold, so Setup treats
// either as a match of event 0.
std::int64_t EventOfMatch(const std::string& matchId) {
  const game::Player* record = GameState::PlayerRecord();
  if (record == nullptr) return 0;
  const auto found = record->local_matches().find(matchId);
  return found != record->local_matches().end() ? found->second.event_id() : 0;
}

void SetAnimatorOn(StateSwitch& heart, bool on) {
  if (auto* animator = heart.GetNode().GetComponent<Engine::Animator>()) animator->SetEnabled(on);
}

}  // namespace

void MatchEndDuelJourneyPanel::Setup(const MatchEndSummary& summary, StateSwitch* stateSwitch) {
  if (ladder == nullptr) return;
  const game::DuelJourneyLocalState& state = ladder->GetState();
  // Returning here leaves the hearts, the progress text and the boss as they were; only the switch
  // changes.
  if (EventOfMatch(summary.matchId) != state.event_id()) {
    if (stateSwitch != nullptr) stateSwitch->SetState("dj_event_over");
    return;
  }
  const char* layout = "dj_lost";
  // A reward to claim goes before the outcome: winning level 7 of 7 shows "dj_claim", not
  // "dj_won".
  if (ladder->CanClaimRewards()) {
    layout = "dj_claim";
  } else if (summary.outcome == MatchEndSummary::Outcome::Won) {
    layout = "dj_won";
  }
  if (stateSwitch != nullptr) stateSwitch->SetState(layout);
  // A draw also gets the "dj_lost" layout, but costs no heart, so the hearts are not laid out for
  // it.
  if (summary.outcome == MatchEndSummary::Outcome::Lost) LayOutHearts();
  LayOutProgress();
  ShowBoss();
}

void MatchEndDuelJourneyPanel::LayOut(StateSwitch& original, std::vector<Engine::Ref<StateSwitch>>& copies,
                                      std::int32_t count, const std::function<std::string(std::int32_t)>& state) {
  // The original serves only as a template and stays hidden; each copy is switched on below once
  // its state is set.
  original.GetNode().SetActive(false);
  for (std::int32_t i = 0; i < count; ++i) {
    if (copies.size() < static_cast<std::size_t>(i) + 1) {
      Engine::Node& copy = Engine::Node::Clone(original.GetNode(), original.GetNode().Parent());
      copies.emplace_back(copy.GetComponent<StateSwitch>());
    }
    StateSwitch* view = copies[static_cast<std::size_t>(i)].Get();
    // A copy without a StateSwitch, or one destroyed since, keeps its slot, so that index i still
    // means the i-th view.
    if (view == nullptr) continue;
    view->SetState(state(i));
    view->GetNode().SetActive(true);
  }
  // Views beyond the count are hidden and kept for a later showing: with 5 copies and a count of
  // 3, copies 3 and 4 go dark. The max keeps a negative count from turning into a huge unsigned
  // index.
  for (std::size_t i = static_cast<std::size_t>(std::max(count, 0)); i < copies.size(); ++i) {
    if (StateSwitch* extra = copies[i].Get()) extra->GetNode().SetActive(false);
  }
}

void MatchEndDuelJourneyPanel::LayOutHearts() {
  StateSwitch* heart = duelJourneyLifeHeartTemplate.Get();
  if (heart == nullptr) return;
  // The heart this loss costs is still drawn full: it breaks in the show animation.
  const std::int32_t livesLeft = ladder->GetState().lives_left();
  // With 3 lives in all and 1 left after the loss, hearts 0 and 1 are full and heart 2 is empty.
  LayOut(*heart, lifeHeartInstances_, ladder->GetTotalLives(),
         [livesLeft](std::int32_t i) { return i < livesLeft + 1 ? "full" : "empty"; });
  // The animators stay off until PlayHeartLost switches one on. This also quiets a reused heart
  // that broke in an earlier showing.
  for (const Engine::Ref<StateSwitch>& view : lifeHeartInstances_) {
    if (StateSwitch* made = view.Get()) SetAnimatorOn(*made, false);
  }
}

void MatchEndDuelJourneyPanel::LayOutProgress() {
  const std::int32_t progress = ladder->GetState().progress();
  const std::int32_t levels = ladder->GetLevelCount();
  if (TextLabel* label = duelJourneyProgressAmountText.Get()) {
    label->SetText(std::to_string(ProgressPercent(progress, levels)) + "%");
  }
  // Progress counts finished levels, so steps 0 up to progress - 1 are complete: at 3 of 7 these
  // are steps 0, 1 and 2.
  if (StateSwitch* step = duelJourneyProgressItemTemplate.Get()) {
    LayOut(*step, duelJourneyProgressItems_, levels,
           [progress](std::int32_t i) { return i < progress ? "complete" : "incomplete"; });
  }
}

std::int32_t MatchEndDuelJourneyPanel::ProgressPercent(std::int32_t progress, std::int32_t levels) {
  if (levels <= 0) return 0;
  // 3 of 7 gives 42.86 and so 43, 1 of 8 gives 12.5 and so 12, and 3 of 8 gives 37.5 and so 38.
  const float percent = static_cast<float>(progress) / static_cast<float>(levels) * 100.0F;
  // The default rounding mode rounds half to even.
  return static_cast<std::int32_t>(std::nearbyint(percent));
}

void MatchEndDuelJourneyPanel::ShowBoss() {
  Engine::Node* container = duelJourneyBossIconContainer.Get();
  if (container == nullptr) return;
  // Emptied before the icon is looked up, so that the boss of an earlier showing does not stay
  // when there is no new one.
  Common::ViewObjectExtensions::DestroyAllChildren(*container);
  const std::string path = ladder->GetBossViewIcon();
  Common::IAssetManager* assets = ServiceLocator::Assets();
  Engine::Node* icon = path.empty() || assets == nullptr ? nullptr : assets->CreateAsset(path, "", true);
  if (icon == nullptr) return;
  Common::UIUtils::SetParentScaleToFit(*icon, *container);
  if (auto* boss = icon->GetComponent<DuelJourneyBoss>()) boss->Setup(false, false);
}

Engine::Task<void> MatchEndDuelJourneyPanel::PlayHeartLost() {
  const std::int32_t livesLeft = ladder != nullptr ? ladder->GetState().lives_left() : -1;
  // The lives left serve as the index of the heart just lost: with 1 life left, heart 1 is the
  // last one drawn full. Without a ladder the -1 fails the check and only the pause remains.
  if (livesLeft >= 0 && static_cast<std::size_t>(livesLeft) < lifeHeartInstances_.size()) {
    if (StateSwitch* heart = lifeHeartInstances_[static_cast<std::size_t>(livesLeft)].Get()) {
      SetAnimatorOn(*heart, true);
      if (auto* animator = heart->GetNode().GetComponent<Engine::Animator>()) animator->Play(LoseHeartState);
    }
  }
  co_await Engine::Delay(AfterHeartLostMs);
}

Engine::Task<void> MatchEndDuelJourneyPanel::PlayNextLevel(std::function<void()> hideOverlay) {
  if (ladder == nullptr) co_return;
  if (ladder->GetState().lives_left() <= 0) {
    co_await ladder->DisplayOutOfLivesDialog();
    // Asked again because the dialog may have given lives back; only if it did not does the
    // overlay go.
    if (ladder->GetState().lives_left() < 1) {
      hideOverlay();
      co_return;
    }
  }
  BusyOverlayHold overlay;
  co_await overlay.Display(Common::Loc::alize(Common::Loc::GeneralSheet, "starting_match_loading_screen"), 0, 0,
                           "SceneElements/LoadingScreen");
  const bool begun = co_await ladder->BeginDuelsJourneyMatch(-1, false, false);
  // Hidden on success and failure alike, and before the alert is shown.
  co_await overlay.Hide();
  if (!begun) {
    // The alert is started without waiting for it. `hideOverlay` is not called on this path, so
    // the match-end overlay stays.
    Common::TaskExtensions::WrapErrors(AlertDialog::Display(
        Common::Loc::alize(Common::Loc::GeneralSheet, "create_match_error_generic_header"),
        Common::Loc::alize(Common::Loc::GeneralSheet, "create_match_error_generic_body"), "", false));
    co_return;
  }
  // The new match screen replaces this one.
  if (PellmoraGameManager* pellmora = ServiceLocator::Pellmora()) co_await pellmora->PlayMatch(MatchId, MatchSource);
}

Engine::Task<void> MatchEndDuelJourneyPanel::ClaimReward(std::function<void()> hideOverlay) {
  if (ladder == nullptr) co_return;
  co_await ladder->ClaimRewards(false);
  hideOverlay();
}

}  // namespace Vevidu::Game
