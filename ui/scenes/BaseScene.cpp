/*
 * Resolves screen ids to views, creates a missing view from its asset path, and swaps the shown
 * screen for the requested one. The ShowScreen overloads end in the five-argument one, which
 * checks the input gate and starts BeginShowScreenAsync; that fetches the view, sets it up with
 * the arguments and hands it to ShowScreenAsync for the moves. The current screen is not stored
 * anywhere: it is read from the active state of the nodes in screenViews. A screen may be
 * destroyed during a wait, so the show path holds an Engine::Ref and checks it afterwards.
 */
#include "ui/scenes/BaseScene.h"

#include <utility>

#include <fmt/format.h>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/view/EngineAssetManager.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "ui/core/UIManager.h"
#include "ui/scenes/BaseSceneArguments.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.BaseScene"); }

// The service locator is asked on each call, so a manager installed later takes over from the
// fallback at once.
Common::IAssetManager& Assets() {
  static Common::EngineAssetManager fallback;
  Common::IAssetManager* installed = ServiceLocator::Assets();
  return installed != nullptr ? *installed : fallback;
}

}  // namespace

// Reports both refs of each screen entry besides the click catcher; a Ref added to the scene or to
// ScreenViewInfo must be listed here to be visited too.
void BaseScene::VisitRefs(Engine::RefVisitor& visitor) {
  Engine::Component::VisitRefs(visitor);
  visitor(ClickCatch);
  for (ScreenViewInfo& info : screenViews) VisitEach(visitor, info.screenView, info.container);
}

// Input has no flag of its own: it is on when the catcher is inactive. A scene without a catcher
// therefore always has input on, and ToggleInput changes nothing there.
bool BaseScene::InputEnabled() const { return !ClickCatch || !ClickCatch->ActiveSelf(); }

void BaseScene::ToggleInput(bool on) {
  if (ClickCatch) ClickCatch->SetActive(!on);
}

Engine::Task<bool> BaseScene::CleanUp() { return Engine::Task<bool>::FromResult(false); }

// The initial hides are started but not awaited, so the returned task is complete at once. Entries
// that have only an asset path are passed over by InitScreenView and get initialized when first
// requested.
Engine::Task<bool> BaseScene::Setup(std::shared_ptr<BaseSceneArguments> /*arguments*/) {
  ToggleInput(true);
  for (ScreenViewInfo& info : screenViews) Common::TaskExtensions::WrapErrors(InitScreenView(info));
  return Engine::Task<bool>::FromResult(false);
}

void BaseScene::OnEscapePressed() {
  if (UIManager* ui = UIManager::Installed()) Common::TaskExtensions::WrapErrors(ui->BeginPromptQuit());
}

Engine::Task<bool> BaseScene::OnDisplayed() { return Engine::Task<bool>::FromResult(false); }

Engine::Task<void> BaseScene::HandleBackToNullScene() { return Engine::CompletedTask(); }

void BaseScene::ShowScreen(std::string_view id) { ShowScreen(id, {}, false, false, ""); }

void BaseScene::ShowScreen(std::string_view id, std::any args) { ShowScreen(id, std::move(args), false, false, ""); }

void BaseScene::ShowScreen(std::string_view id, std::any args, bool immediate) {
  ShowScreen(id, std::move(args), immediate, false, "");
}

void BaseScene::ShowScreen(std::string_view id, std::any args, bool immediate, bool back) {
  ShowScreen(id, std::move(args), immediate, back, "");
}

void BaseScene::ShowScreen(std::string_view id, std::any args, bool immediate, bool back,
                           std::string overrideBackScreenId) {
  // The gate is read once, at the call: a request made while input is off is dropped, not queued.
  if (!InputEnabled()) return;
  // The id is copied because the coroutine can outlive the characters the caller's view points to.
  Common::TaskExtensions::WrapErrors(BeginShowScreenAsync(std::string(id), std::move(args), immediate, back,
                                                          ScreenView::TransitionType::Swipe,
                                                          std::move(overrideBackScreenId)));
}

Engine::Task<ScreenView*> BaseScene::BeginShowScreenAsync(std::string id, std::any args, bool immediate, bool back,
                                                          ScreenView::TransitionType transitionType,
                                                          std::string overrideBackScreenId) {
  ScreenView* screen = co_await GetScreenView(id);
  if (screen == nullptr) co_return nullptr;
  // Setup may suspend, and the raw pointer says nothing about a screen destroyed meanwhile; the
  // ref does.
  const Engine::Ref<ScreenView> alive(*screen);
  co_await screen->Setup(std::move(args));
  if (!alive) co_return nullptr;
  co_return co_await ShowScreenAsync(*screen, immediate, back, std::move(overrideBackScreenId), transitionType);
}

Engine::Task<ScreenView*> BaseScene::ShowScreenAsync(ScreenView& screenView, bool immediate, bool back,
                                                     std::string overrideBackScreenId,
                                                     ScreenView::TransitionType transitionType) {
  ScreenView* current = GetActiveScreenView();
  // A screen that is already up gets no move; it only hears OnShowing and then OnShown, so that it
  // can take in its new arguments.
  if (current == &screenView) {
    screenView.OnShowing(back);
    screenView.OnShown(back);
    co_return &screenView;
  }
  // Hide and Show are both created before the wait, so the old screen leaves while the new one
  // arrives. With nothing shown before, Show is the only move and gets null as its predecessor.
  std::vector<Engine::Task<void>> moves;
  if (current != nullptr) moves.push_back(current->Hide(back, immediate, transitionType));
  moves.push_back(screenView.Show(current, back, immediate, transitionType, std::move(overrideBackScreenId)));
  const Engine::Ref<ScreenView> alive(screenView);
  co_await Engine::WhenAll(std::move(moves));
  co_return alive.Get();
}

// The first active entry in list order wins; entries whose screen has not been created yet are
// skipped.
ScreenView* BaseScene::GetActiveScreenView() const {
  for (const ScreenViewInfo& info : screenViews) {
    if (ScreenView* screen = info.screenView.Get(); screen != nullptr && screen->GetNode().ActiveSelf()) return screen;
  }
  return nullptr;
}

BaseScene::ScreenViewInfo* BaseScene::GetSubScreenViewInfo(std::string_view id) {
  for (ScreenViewInfo& info : screenViews) {
    if (info.id == id) return &info;
  }
  return nullptr;
}

Engine::Task<ScreenView*> BaseScene::GetScreenView(std::string_view id) {
  ScreenViewInfo* info = GetSubScreenViewInfo(id);
  if (info == nullptr) {
    Log().Error(fmt::format("{} no screen with id {}", TypeName(), id));
    co_return nullptr;
  }
  if (ScreenView* existing = info->screenView.Get()) co_return existing;
  if (info->assetPath.empty()) {
    Log().Error(fmt::format("{} missing Screen View or Asset Path", TypeName()));
    co_return nullptr;
  }
  Engine::Node* created = Assets().CreateAsset(info->assetPath, "", true);
  ScreenView* screen = created != nullptr ? created->GetComponent<ScreenView>() : nullptr;
  if (screen == nullptr) {
    // An asset without a ScreenView is of no use here, so its node is destroyed rather than left
    // without an owner.
    if (created != nullptr) Engine::Object::Destroy(created);
    Log().Error(fmt::format("{} failed to load ScreenView at path {}", TypeName(), info->assetPath));
    co_return nullptr;
  }
  // Stored before InitScreenView, which reads the view from the entry; later requests for this id
  // then reuse it.
  info->screenView = screen;
  Engine::Node* parent = info->container ? info->container.Get() : &GetNode();
  created->SetParent(parent, false);
  const Engine::Ref<ScreenView> alive(*screen);
  co_await InitScreenView(*info);
  co_return alive.Get();
}

Engine::Task<void> BaseScene::InitScreenView(ScreenViewInfo& screenViewInfo) {
  ScreenView* screen = screenViewInfo.screenView.Get();
  if (screen == nullptr) co_return;
  // Init comes first, so the screen knows its scene and id by the time Hide runs on it.
  screen->Init(*this, screenViewInfo.id);
  co_await screen->Hide(false, true, ScreenView::TransitionType::Swipe);
}

}  // namespace Vevidu::Game
