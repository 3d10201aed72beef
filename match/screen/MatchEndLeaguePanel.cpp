/*
 * Draws the leaderboard for the match-end overlay and plays the league points' flight onto the
 * player's row. Setup draws the table and remembers the grant; BeginLeagueRewardsAnimation swaps
 * the overlay's content groups, flies a copy of the reward icon to the row, then waits on a
 * promise that OnLeaguesContinueClicked fulfils. Scene objects can go while the flow waits, so it
 * holds the groups and the marker through Refs and checks them after each wait.
 */
#include "match/screen/MatchEndLeaguePanel.h"

#include "common/TaskExtensions.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "match/screen/ChestOpenedRewardItem.h"
#include "match/screen/ILeagueListView.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {
namespace {

// Fades a group without waiting; touch catching and interactable are set at once.
void Switch(Engine::CanvasGroup* group, bool shown, bool interactable) {
  // A group may be absent: `rewardsContent` is null by default.
  if (group == nullptr) return;
  group->blocksRaycasts = shown;
  group->interactable = interactable;
  Engine::PropertyTweens::Fade(*group, shown ? 1.0F : 0.0F, MatchEndLeaguePanel::SwitchSeconds);
}

}  // namespace

ILeagueListView* MatchEndLeaguePanel::List() const {
  if (leaguesListView != nullptr) return leaguesListView;
  const Engine::Node* area = leaguesListArea.Get();
  return area != nullptr ? area->GetComponentInChildren<ILeagueListView>(true) : nullptr;
}

bool MatchEndLeaguePanel::Setup(std::int32_t pointsGrant) {
  // Cleared first, so that a panel without a list does not stay ready from an earlier match.
  ready_ = false;
  pointsGrant_ = pointsGrant;
  ILeagueListView* list = List();
  if (list == nullptr) return false;
  list->Init();
  list->RenderLeaderboard(pointsGrant, true);
  list->ScrollToMyPosition(true);
  ready_ = true;
  return true;
}

Engine::Task<void> MatchEndLeaguePanel::BeginLeagueRewardsAnimation(ChestOpenedRewardItem& leaguesRewardItem,
                                                                    Engine::CanvasGroup* mainContent,
                                                                    Engine::CanvasGroup* leaguesContent,
                                                                    Engine::CanvasGroup* rewardsContent) {
  // The groups are held as Refs because the overlay may be torn down during a wait. The reward
  // item comes as a plain reference and is read after the first wait, so the caller must keep it
  // alive until then.
  const Engine::Ref<Engine::CanvasGroup> main(mainContent);
  const Engine::Ref<Engine::CanvasGroup> leagues(leaguesContent);
  const Engine::Ref<Engine::CanvasGroup> rewards(rewardsContent);
  if (ILeagueListView* waiting = List()) {
    const bool refreshed = co_await waiting->CatchUpWithTheLeague();
    // The table the match end drew may predate the points: draw it again from the live one.
    if (refreshed) Setup(pointsGrant_);
  }
  Switch(main.Get(), false, false);
  // Shown but not yet interactable: continue must not be pressed before the promise below exists.
  Switch(leagues.Get(), true, false);
  Switch(rewards.Get(), false, false);
  if (Engine::CanvasGroup* button = leaguesContinueButton.Get()) button->alpha = 0;

  // Without the player's row the points have nowhere to fly; continue still leads back.
  ILeagueListView* list = List();
  // Looked up only now, since the redraw above may have built a new row.
  const Engine::Ref<Engine::Node> marker(list != nullptr ? list->PlayerScoreMarker() : nullptr);
  Engine::Node* icon = leaguesRewardItem.iconRt.Get();
  if (marker && icon != nullptr) {
    co_await FlyPointsOnto(*icon, *marker);
    // The row may have gone during the flight, and the list with it, so neither is touched any
    // more.
    if (marker.Get() == nullptr) co_return;
    // Until the points land the row shows the score from before the match; now it takes the live
    // one.
    list->SetPlayerScore(list->MyScore());
    marker->Rect().SetLocalScale(Engine::Vec3(MarkerPopScale, MarkerPopScale, 1));
    co_await Engine::PropertyTweens::Scale(*marker, 1, MarkerPopSeconds).SetEase(Engine::Ease::OutCubic).Completion();
    co_await list->AnimatePlayerToSpot();
    if (Engine::CanvasGroup* group = leagues.Get()) group->interactable = true;
    if (Engine::CanvasGroup* button = leaguesContinueButton.Get()) {
      Engine::PropertyTweens::Fade(*button, 1, ContinueFadeSeconds);
    }
  } else {
    if (Engine::CanvasGroup* group = leagues.Get()) group->interactable = true;
    if (Engine::CanvasGroup* button = leaguesContinueButton.Get()) button->alpha = 1;
  }

  // Made only once the panel is ready to be left. From here until the click WaitsForContinue is
  // true.
  leaguesContinuePromise_.emplace();
  co_await leaguesContinuePromise_->GetTask();
  Switch(main.Get(), true, true);
  Switch(leagues.Get(), false, false);
}

Engine::Task<void> MatchEndLeaguePanel::FlyPointsOnto(Engine::Node& icon, Engine::Node& marker) {
  UIManager* ui = UIManager::Installed();
  Engine::Node* top = ui != nullptr && ui->DialogCanvas() != nullptr ? ui->DialogCanvas() : &icon.Root();
  Engine::Node& copy = Engine::Node::Clone(icon, top, true);
  // Start and end must be measured under the same parent to be comparable. The copy is put on the
  // marker, moved back under `top` to read that spot in its coordinates, and returned to the
  // start, all before any wait, so no frame shows it there.
  const Engine::Vec2 start = copy.Rect().AnchoredPosition();
  copy.SetParent(&marker, true);
  copy.Rect().SetAnchoredPosition({0, 0});
  copy.SetParent(top, true);
  const Engine::Vec2 end = copy.Rect().AnchoredPosition();
  copy.Rect().SetAnchoredPosition(start);
  const Engine::Ref<Engine::Node> flying(copy);
  // The two easings bend the path: halfway through the time the copy has gone about 29% of the way
  // in x but 71% in y.
  Engine::PropertyTweens::AnchorPosX(copy, end.x, FlightSeconds).SetEase(Engine::Ease::InSine);
  Engine::PropertyTweens::AnchorPosY(copy, end.y, FlightSeconds).SetEase(Engine::Ease::OutSine);
  // The three tweens last equally long, so waiting for the scale alone covers the flight.
  co_await Engine::PropertyTweens::Scale(copy, FlightEndScale, FlightSeconds)
      .SetEase(Engine::Ease::InSine)
      .Completion();
  if (Engine::Node* done = flying.Get()) Engine::Object::Destroy(done);
}

void MatchEndLeaguePanel::OnLeaguesContinueClicked() {
  // A click before the wait begins finds no promise, and a second click finds it already taken.
  if (!leaguesContinuePromise_ || !leaguesContinuePromise_->IsPending()) return;
  // The waiting flow resumes inside TrySetResult and may clear the member.
  Engine::Promise<bool> promise = *leaguesContinuePromise_;
  leaguesContinuePromise_.reset();
  promise.TrySetResult(true);
}

}  // namespace Vevidu::Game
