/*
 * Runs the life of a page: it is set up, slid or faded in, slid or faded out, and sent back along
 * its link. Show and Hide run the hooks around a shared Transition and switch the scene's input
 * off for its length. That input flag is also the gate: Back and ShowScreen drop requests while it
 * is off, whereas Show, Hide and BackAsync do not check it. Coroutines hold a Ref to the screen
 * and stop after a wait if it has been destroyed.
 */
#include "ui/scenes/ScreenView.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "schema/game/events/ViewEvents.h"
#include "ui/core/AdSensitiveInset.h"
#include "ui/core/IAdBanner.h"
#include "ui/core/UIManager.h"
#include "ui/dialogs/DialogTitles.h"
#include "ui/scenes/BaseScene.h"

namespace Vevidu::Game {
namespace {

// A screen reached from this one keeps it as its back target, whatever override is asked for.
constexpr std::string_view kDuelJourney = "DuelJourney";

}  // namespace

bool ScreenView::IsActive() const { return GetNode().ActiveSelf(); }

// Gives 0 without an installed UI or a scene canvas; a swipe then has no distance to cover.
float ScreenView::ScreenWidth() const {
  const UIManager* ui = UIManager::Installed();
  const Engine::Node* canvas = ui != nullptr ? ui->SceneCanvas() : nullptr;
  return canvas != nullptr ? canvas->Rect().Size().x : 0.0F;
}

Engine::CanvasGroup& ScreenView::CanvasGroup() { return GetNode().GetOrAddComponent<Engine::CanvasGroup>(); }

// The inset is added only for a screen that neither lays itself out around the bar nor holds it
// down, and only if the node has none yet, so the space is not reserved twice.
void ScreenView::Init(BaseScene& scene, std::string id) {
  scene_ = &scene;
  id_ = std::move(id);
  if (!KeepsClearOfTheAdBarItself() && !HoldsTheAdBarDown() && GetNode().GetComponent<AdSensitiveInset>() == nullptr)
    GetNode().AddComponent<AdSensitiveInset>().OffsetY = AdBarSpace;
  DialogTitles::KeepClearOfCloseButtons(GetNode());
}

void ScreenView::CleanUp() { Unsubscribe(); }

// Calls the derived Unsubscribe. An override must call this first and add its own subscriptions
// afterwards, or they are dropped again at once.
void ScreenView::Subscribe() { Unsubscribe(); }

void ScreenView::ToggleInput(bool on) { ToggleSceneInput(on); }

Engine::Task<void> ScreenView::Setup(std::any /*args*/) {
  Subscribe();
  return Engine::CompletedTask();
}

// Needed besides Setup because going back shows a screen without setting it up again, after its
// hiding had unsubscribed it.
void ScreenView::OnShowing(bool /*back*/) { Subscribe(); }

void ScreenView::OnShown(bool /*back*/) { game::RaiseScreenShownViewEvent(ServiceLocator::ViewEvents(), id_); }

void ScreenView::OnHidding(bool /*back*/) { CleanUp(); }

void ScreenView::Back() {
  if (SceneInputEnabled()) Common::TaskExtensions::WrapErrors(BackAsync(false, TransitionType::Swipe));
}

void ScreenView::Back(TransitionType transitionType) {
  if (SceneInputEnabled()) Common::TaskExtensions::WrapErrors(BackAsync(false, transitionType));
}

bool ScreenView::OnEscapePressed() {
  Back();
  return true;
}

void ScreenView::ShowScreen(std::string_view id) { ShowScreen(id, {}, false, false, TransitionType::Swipe); }

// Both the missing scene and the blocked input end here, so scene_ is not null below.
void ScreenView::ShowScreen(std::string_view id, std::any args, bool immediate, bool back,
                            TransitionType transitionType) {
  if (!SceneInputEnabled()) return;
  Common::TaskExtensions::WrapErrors(
      scene_->BeginShowScreenAsync(std::string(id), std::move(args), immediate, back, transitionType, ""));
}

// Settles the back link, activates the node, runs OnShowing, moves, then runs OnShown. Input comes
// back before OnShown, so that hook can already ask for another screen.
Engine::Task<void> ScreenView::Show(ScreenView* fromView, bool back, bool immediate, TransitionType transitionType,
                                    std::string overrideBackScreenId) {
  const Engine::Ref<ScreenView> self(*this);
  // A return keeps the old link. Otherwise going from C back to B would lose B's way to A.
  if (!back) fromView_ = fromView;
  if (!overrideBackScreenId.empty() && (fromView == nullptr || fromView->Id() != kDuelJourney)) {
    ScreenView* target = co_await scene_->GetScreenView(overrideBackScreenId);
    // Loading the target may take time, and this screen can be gone by the end of it.
    if (!self) co_return;
    fromView_ = target;
  }
  GetNode().SetActive(true);
  // The check keeps one hold per screen when it is shown again without having been hidden.
  if (HoldsTheAdBarDown() && !adBar_.Active()) adBar_.Begin();
  OnShowing(back);
  ToggleSceneInput(false);
  co_await Transition(true, back, immediate, transitionType);
  if (!self) co_return;
  ToggleSceneInput(true);
  OnShown(back);
}

Engine::Task<void> ScreenView::Hide(bool back, bool immediate, TransitionType transitionType) {
  const Engine::Ref<ScreenView> self(*this);
  // Released at the start of the move, so the bar need not wait for the screen to finish leaving.
  adBar_.End();
  OnHidding(back);
  ToggleSceneInput(false);
  co_await Transition(false, back, immediate, transitionType);
  if (!self) co_return;
  ToggleSceneInput(true);
  // Only after the transition, as the screen must stay active to be seen moving out.
  GetNode().SetActive(false);
  OnHidden(back);
}

// Hides this screen and shows the linked one side by side, waiting for both. Without a link, or
// when the linked screen has been destroyed, the scene handles the return to no screen.
Engine::Task<void> ScreenView::BackAsync(bool immediate, TransitionType transitionType) {
  const Engine::Ref<ScreenView> self(*this);
  BaseScene* scene = scene_;
  ToggleSceneInput(false);
  std::vector<Engine::Task<void>> moves;
  moves.push_back(Hide(true, false, transitionType));
  if (ScreenView* target = fromView_.Get()) {
    moves.push_back(target->Show(nullptr, true, immediate, transitionType, ""));
  } else if (scene != nullptr) {
    moves.push_back(scene->HandleBackToNullScene());
  }
  co_await Engine::WhenAll(std::move(moves));
  if (self) ToggleSceneInput(true);
}

void ScreenView::SetInputEnabled(bool enabled) { SetFlags(enabled); }

// A screen can be destroyed without being hidden, so the hold on the bar and the subscriptions are
// let go here too.
void ScreenView::OnDestroy() {
  adBar_.End();
  CleanUp();
}

bool ScreenView::SceneInputEnabled() const { return scene_ != nullptr && scene_->InputEnabled(); }

void ScreenView::ToggleSceneInput(bool on) const {
  if (scene_ != nullptr) scene_->ToggleInput(on);
}

Engine::Task<void> ScreenView::Transition(bool show, bool back, bool immediate, TransitionType transitionType) {
  switch (transitionType) {
    case TransitionType::Fade: return TransitionFade(show, immediate);
    case TransitionType::Swipe: return TransitionSwipe(show, back, immediate);
  }
  return Engine::CompletedTask();
}

// With a width of 1080, a forward show runs from 1080 to 0 and a forward hide from 0 to -1080;
// back flips both signs. Only x is animated.
Engine::Task<void> ScreenView::TransitionSwipe(bool show, bool back, bool immediate) {
  const float width = ScreenWidth();
  const float offscreen = back ? width : -width;
  const float target = show ? 0.0F : offscreen;
  Engine::RectTransform& rect = GetNode().Rect();
  const float y = rect.AnchoredPosition().y;
  // Jumps to the end position and sets the same final flags as the slide would.
  if (immediate) {
    rect.SetAnchoredPosition({target, y});
    SetFlags(show);
    co_return;
  }
  SetFlags(false);
  rect.SetAnchoredPosition({show ? -offscreen : 0.0F, y});
  // The tween's callbacks hold the node through a Ref and do nothing once it is destroyed.
  const Engine::Ref<Engine::Node> node(GetNode());
  Engine::Tween move = Engine::Tweens::To<float>([node] { return node ? node->Rect().AnchoredPosition().x : 0.0F; },
                                                 [node](float x) {
                                                   if (!node) return;
                                                   // Y is read afresh at each step, so a change made to
                                                   // it during the slide is kept.
                                                   const float at = node->Rect().AnchoredPosition().y;
                                                   node->Rect().SetAnchoredPosition({x, at});
                                                 },
                                                 target, TransitionDuration);
  // Out-quint starts fast: half-way through the 0.3 s, a slide from 1080 has about 34 left to go.
  move.SetEase(Engine::Ease::OutQuint).SetTarget(GetNode());
  const Engine::Ref<ScreenView> self(*this);
  co_await move.Completion();
  if (self) SetFlags(show);
}

Engine::Task<void> ScreenView::TransitionFade(bool show, bool immediate) {
  Engine::RectTransform& rect = GetNode().Rect();
  // An earlier swipe may have left the screen a full width to the side, where a fade would not be
  // seen.
  rect.SetAnchoredPosition({0, rect.AnchoredPosition().y});
  Engine::CanvasGroup& group = CanvasGroup();
  if (immediate) {
    group.alpha = show ? 1.0F : 0.0F;
    SetFlags(true);
    co_return;
  }
  SetFlags(false);
  // Starts from the full opposite value, whatever alpha the last transition left behind.
  group.alpha = show ? 0.0F : 1.0F;
  const Engine::Ref<Engine::CanvasGroup> fade(group);
  Engine::Tween tween = Engine::Tweens::To<float>([fade] { return fade ? fade->alpha : 0.0F; },
                                                  [fade](float alpha) {
                                                    if (fade) fade->alpha = alpha;
                                                  },
                                                  show ? 1.0F : 0.0F, TransitionDuration);
  tween.SetEase(Engine::Ease::OutQuint).SetTarget(GetNode());
  const Engine::Ref<ScreenView> self(*this);
  co_await tween.Completion();
  if (self) SetFlags(show);
}

// The two flags change together: a screen that is moving neither reacts to touches nor stops them
// from reaching what lies beneath.
void ScreenView::SetFlags(bool on) {
  Engine::CanvasGroup& group = CanvasGroup();
  group.interactable = on;
  group.blocksRaycasts = on;
}

}  // namespace Vevidu::Game
