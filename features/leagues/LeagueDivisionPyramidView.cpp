/*
 * Marks a ladder of tier items against a league and works out where to scroll so that the league's
 * item is in view. The two RenderDivisions overloads set or clear the season result first, because
 * RenderLeagueTiers reads it to choose the reference tier and to remember the two items of the
 * move. AnimatePerformance then plays the move between those items, so it has to follow a render
 * with a result.
 */
#include "features/leagues/LeagueDivisionPyramidView.h"

#include <algorithm>

#include "common/hub/ServiceLocator.h"
#include "common/view/SafeSetExtensions.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "features/leagues/GameLeagueManager.h"
#include "features/leagues/LeagueTierListItem.h"
#include "services/social/leagues/LeagueConfiguration.h"
#include "services/social/leagues/LeagueManager.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game {
namespace {

using Common::SafeSetExtensions;

// Returns null without a league manager or a configuration. In the second case *service is still
// set, in the first it is left untouched, so the caller has to start it at null.
const std::vector<Services::Social::LeagueTier>* ConfiguredTiers(const Services::Social::LeagueManager** service) {
  auto* leagues = dynamic_cast<GameLeagueManager*>(ServiceLocator::Leagues());
  if (leagues == nullptr) return nullptr;
  *service = &leagues->Service();
  const auto& configuration = leagues->Service().Configuration();
  return configuration.has_value() ? &configuration->Tiers : nullptr;
}

}  // namespace

void LeagueDivisionPyramidView::RenderDivisions(const Services::Social::LeagueReward& performance) {
  performance_ =
      SeasonMove{performance.CompletedLeague, performance.NewLeague, performance.DidPromote, performance.DidDemote};
  // Stays set from here on: later renders by name keep the scroll position of the result instead
  // of computing one.
  shownResult_ = true;
  ShowLeagueIcon(performance.NewLeague);
  RenderLeagueTiers(performance.NewLeague);
}

void LeagueDivisionPyramidView::RenderDivisions(const std::string& leagueName) {
  // With the result and both items cleared, AnimatePerformance returns at once.
  performance_.reset();
  myLastLeague_ = nullptr;
  myCurrentLeague_ = nullptr;
  ShowLeagueIcon(leagueName);
  RenderLeagueTiers(leagueName);
  if (Engine::ScrollRect* scroll = ScrollRect.Get()) scroll->SetVerticalNormalizedPosition(scrollTo_);
}

void LeagueDivisionPyramidView::ShowLeagueIcon(const std::string& leagueName) {
  // Icons are matched by node name; a name that fits none hides them all.
  for (const auto& icon : LeagueIcons) {
    if (Engine::Node* node = icon.Get()) node->SetActive(node->Name() == leagueName);
  }
}

void LeagueDivisionPyramidView::ComputeScrollTo(const LeagueTierListItem& item) {
  Engine::ScrollRect* scroll = ScrollRect.Get();
  if (scroll == nullptr || scroll->viewport.Get() == nullptr || scroll->content.Get() == nullptr) return;
  const float y = item.GetNode().Rect().AnchoredPosition().y;
  const float viewport = scroll->viewport->Rect().Size().y;
  const float content = scroll->content->Rect().Size().y;
  // Content exactly as tall as the viewport would divide by zero; the earlier position is kept.
  if (content - viewport == 0) return;
  // Centres the item. With a viewport of 800, content of 2000 and y = -1000 it gives 1 - 600 /
  // 1200 = 0.5; y = -100 gives 1.25, which is clamped to 1.
  const float t = 1 - (-0.5F * viewport - y) / (content - viewport);
  scrollTo_ = t < 0 ? 0 : std::min(t, 1.0F);
}

void LeagueDivisionPyramidView::RenderLeagueTiers(const std::string& leagueName) {
  const Services::Social::LeagueManager* service = nullptr;
  const std::vector<Services::Social::LeagueTier>* tiers = ConfiguredTiers(&service);
  const std::size_t count = tiers != nullptr ? tiers->size() : 0;
  // With a result the ladder is first drawn as it stood before the move, around the completed
  // league; the animation changes the marks afterwards.
  const std::size_t reference =
      service != nullptr ? service->GetLeagueTierIndex(performance_ ? performance_->CompletedLeague : leagueName) : 0;
  for (std::size_t i = 0; i < TierItems.size(); ++i) {
    LeagueTierListItem* item = TierItems[i].Get();
    if (item == nullptr) continue;
    // Items beyond the configured tiers are hidden. Without a configuration count is 0, so each
    // item ends here and tiers is not dereferenced.
    if (i >= count) {
      item->GetNode().SetActive(false);
      continue;
    }
    const std::string& id = (*tiers)[i].Id;
    item->GetNode().SetActive(true);
    SafeSetExtensions::SafeSetState(item->tierStateSwitch, id);
    if (performance_) {
      if (performance_->NewLeague == id) {
        myCurrentLeague_ = item;
        ComputeScrollTo(*item);
      }
      // Tested apart from the new league: when the player stays, both refs point to the same item.
      if (performance_->CompletedLeague == id) myLastLeague_ = item;
    }
    if (!shownResult_ && i == reference) ComputeScrollTo(*item);
    // Undoes the enlargement that AnimatePerformance may have left on the item.
    if (StateSwitch* look = item->tierStateSwitch.Get()) look->GetNode().Rect().SetLocalScale({1, 1, 1});
    // For reference 2, items 0 and 1 are "prev", 2 is "current" and 3 onwards are "next".
    SafeSetExtensions::SafeSetState(item->stateSwitch, i == reference ? "current" : i > reference ? "next" : "prev");
  }
}

Engine::Task<void> LeagueDivisionPyramidView::AnimatePerformance() {
  LeagueTierListItem* last = myLastLeague_.Get();
  LeagueTierListItem* current = myCurrentLeague_.Get();
  if (!performance_ || last == nullptr || current == nullptr) co_return;
  // A copy, since a render during one of the waits below can replace or clear performance_.
  const SeasonMove move = *performance_;
  if (Engine::CanvasGroup* scroll = ScrollCanvasGroup.Get()) scroll->interactable = false;
  if (Engine::CanvasGroup* ok = OkButtonCanvasGroup.Get()) ok->alpha = 0;
  if (Engine::ScrollRect* scroll = ScrollRect.Get()) scroll->SetVerticalNormalizedPosition(scrollTo_);

  Engine::Node* marker = current->youContainer.Get();
  Engine::Node* lastMarker = last->youContainer.Get();
  if (marker != nullptr && lastMarker != nullptr && marker != lastMarker) {
    Engine::Node* home = marker->Parent();
    marker->SetActive(true);
    // The marker is placed on the completed tier's marker and then returned to its own parent, so
    // the later move to {0, 0} runs from the old tier to the new one. It has to be back home
    // before lastMarker is switched off, or it would be hidden along with it.
    marker->SetParent(lastMarker, true);
    marker->Rect().SetAnchoredPosition({0, 0});
    marker->SetParent(home, true);
    lastMarker->SetActive(false);
  }
  // A stay is one item: its marker stays in view.
  if (marker != nullptr && marker == lastMarker) marker->SetActive(true);
  co_await Engine::Delay(500);
  // The view can be destroyed during a wait, so this is checked after each one before members are
  // used again.
  if (IsDestroyed()) co_return;
  Engine::Node* look = current->tierStateSwitch.Get() != nullptr ? &current->tierStateSwitch->GetNode() : nullptr;
  if (look != nullptr) co_await Engine::PropertyTweens::Scale(*look, 1.2F, ScaleSeconds).Completion();
  if (IsDestroyed()) co_return;
  if (move.DidPromote || move.DidDemote) {
    // After a demotion the completed tier lies above the player, so it turns to "next" as the
    // marker sets off; a promotion marks the new tier only once the marker has arrived.
    if (move.DidDemote) SafeSetExtensions::SafeSetState(last->stateSwitch, "next");
    if (marker != nullptr && !marker->IsDestroyed()) {
      co_await Engine::PropertyTweens::AnchorPos(*marker, {0, 0}, MoveSeconds).Completion();
    }
    if (IsDestroyed()) co_return;
    if (move.DidPromote) SafeSetExtensions::SafeSetState(current->stateSwitch, "current");
  }
  // These last tweens are not awaited: the task ends while they still play.
  if (look != nullptr && !look->IsDestroyed()) Engine::PropertyTweens::Scale(*look, 1.0F, ScaleSeconds);
  if (Engine::CanvasGroup* ok = OkButtonCanvasGroup.Get()) Engine::PropertyTweens::Fade(*ok, 1, 0.3F);
  if (Engine::CanvasGroup* scroll = ScrollCanvasGroup.Get()) scroll->interactable = true;
}

}  // namespace Vevidu::Game
