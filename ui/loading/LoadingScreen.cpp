/*
 * Tracks the live loading overlay for the whole process and runs it through coroutines. Display
 * retitles the live overlay or creates one and fades it in; Hide and HideImmediate first clear the
 * live reference, then take the node down, with or without a fade. An overlay can be hidden or
 * destroyed during a wait, so the coroutines test a Ref again before touching it.
 */
#include "ui/loading/LoadingScreen.h"

#include <stdexcept>
#include <utility>

#include "common/text/Loc.h"
#include "engine/anim/Ease.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/scene/Node.h"
#include "game/templates/content_localization.pb.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {
namespace {

// Cleared at the start of closing, so a new overlay may fade in while the old one fades out.
Engine::Ref<LoadingScreen>& LiveOverlay() {
  static Engine::Ref<LoadingScreen> instance;
  return instance;
}

}  // namespace

LoadingScreen* LoadingScreen::Instance() { return LiveOverlay().Get(); }

Engine::Task<bool> LoadingScreen::Display(std::string title, int minWaitTime, int showDelay, std::string assetPath) {
  if (title.empty()) title = Common::Loc::alize(game::General, "loading_title_generic");
  // An overlay that is already up is only retitled: the wait, the delay and the asset path of this
  // call are ignored.
  if (LoadingScreen* live = Instance()) {
    live->SetTitle(std::move(title));
    co_return true;
  }
  UIManager* manager = UIManager::Installed();
  Engine::Node* created = manager ? co_await manager->AddRawToSystemCanvas(assetPath) : nullptr;
  LoadingScreen* overlay = created ? created->GetComponent<LoadingScreen>() : nullptr;
  if (overlay == nullptr) {
    // A node without the component would stay on the canvas with no live reference to hide it by.
    if (created != nullptr) Engine::Object::Destroy(created);
    throw std::runtime_error("The loading screen " + assetPath + " could not be created");
  }
  LiveOverlay() = Engine::Ref<LoadingScreen>(*overlay);
  Engine::Task<bool> shown = overlay->DisplayInstance(std::move(title), showDelay);
  // Started before the display is awaited, so the two run side by side: a display taking 3 and a
  // wait of 5 end after 5, not 8.
  Engine::Task<void> waited = Engine::Delay(minWaitTime);
  co_await shown;
  co_await waited;
  co_return true;
}

Engine::Task<bool> LoadingScreen::Hide() {
  // Held locally, as the shared reference is cleared before the fade and may name a newer overlay
  // by its end.
  Engine::Ref<LoadingScreen> overlay = LiveOverlay();
  if (!overlay) co_return true;
  LiveOverlay() = {};
  try {
    co_await overlay->HideInstance();
  } catch (...) {
    // The overlay blocks the whole interface; it goes even when its closing fails.
    if (overlay) Engine::Object::Destroy(&overlay->GetNode());
    throw;
  }
  if (overlay) Engine::Object::Destroy(&overlay->GetNode());
  co_return true;
}

void LoadingScreen::HideImmediate() {
  LoadingScreen* overlay = Instance();
  if (overlay == nullptr) return;
  LiveOverlay() = {};
  // A display still waiting out its showDelay reads this on resuming and stops before it switches
  // the node on again.
  overlay->displayed_ = false;
  overlay->GetNode().SetActive(false);
  Engine::Object::Destroy(&overlay->GetNode());
}

Engine::Task<bool> LoadingScreen::DisplayInstance(std::string title, int showDelay) {
  if (displayed_) co_return true;
  displayed_ = true;
  const Engine::Ref<LoadingScreen> self(*this);
  if (showDelay >= 1) {
    co_await Engine::Delay(showDelay);
    if (!self || !displayed_) co_return false;
  }
  SetTitle(std::move(title));
  StartDots();
  GetNode().SetActive(true);
  if (LoadingScreenCanvasGroup) {
    LoadingScreenCanvasGroup->alpha = 0;
    co_await Engine::PropertyTweens::Fade(*LoadingScreenCanvasGroup, 1, FadeSeconds).Completion();
  }
  co_return true;
}

Engine::Task<bool> LoadingScreen::HideInstance() {
  displayed_ = false;
  const Engine::Ref<LoadingScreen> self(*this);
  if (LoadingScreenCanvasGroup) {
    co_await Engine::PropertyTweens::Fade(*LoadingScreenCanvasGroup, 0, FadeSeconds).Completion();
  }
  if (self) HideInstanceImmediate();
  co_return true;
}

void LoadingScreen::HideInstanceImmediate() {
  displayed_ = false;
  GetNode().SetActive(false);
}

void LoadingScreen::SetTitle(std::string title) {
  if (LoadingScreenTitle) LoadingScreenTitle->SetText(std::move(title));
}

void LoadingScreen::StartDots() {
  // The pulses loop without end, so a second start would put another set of tweens on the same
  // dots.
  if (dotsAnimStarted_) return;
  dotsAnimStarted_ = true;
  for (std::size_t i = 0; i < Dots.size(); ++i) {
    Engine::Image* dot = Dots[i].Get();
    // A missing dot keeps its place in the stagger, as the delay goes by index: the dot at index 2
    // waits twice DotStaggerSeconds either way.
    if (dot == nullptr) continue;
    dot->SetAlpha(0);
    Engine::PropertyTweens::Fade(*dot, 1, DotPulseSeconds)
        .SetEase(Engine::Ease::InOutCubic)
        .Delay(static_cast<float>(i) * DotStaggerSeconds)
        .SetLoops(-1, Engine::LoopType::Yoyo);
  }
}

}  // namespace Vevidu::Game
