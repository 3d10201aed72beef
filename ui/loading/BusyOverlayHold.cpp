#include "ui/loading/BusyOverlayHold.h"

#include <utility>

#include "ui/loading/LoadingScreen.h"

namespace Vevidu::Game {
namespace {

// The live holds of one overlay; a new overlay starts its own count.
struct Holders {
  Engine::Ref<LoadingScreen> overlay;
  int count = 0;
};

Holders& SharedHolders() {
  static Holders holders;
  return holders;
}

}  // namespace

BusyOverlayHold::~BusyOverlayHold() {
  LoadingScreen* held = held_.Get();
  if (held == nullptr) return;
  Release();
  const Holders& holders = SharedHolders();
  if (holders.overlay.Get() == held && holders.count > 0) return;
  if (LoadingScreen::Instance() == held) LoadingScreen::HideImmediate();
}

Engine::Task<bool> BusyOverlayHold::Display(std::string title, int minWaitTime, int showDelay, std::string assetPath) {
  // The overlay is made as the display starts, so it is known before the first wait.
  Engine::Task<bool> shown = LoadingScreen::Display(std::move(title), minWaitTime, showDelay, std::move(assetPath));
  Take(LoadingScreen::Instance());
  return shown;
}

Engine::Task<bool> BusyOverlayHold::Hide() {
  Release();
  return LoadingScreen::Hide();
}

void BusyOverlayHold::HideImmediate() {
  Release();
  LoadingScreen::HideImmediate();
}

void BusyOverlayHold::Take(LoadingScreen* overlay) {
  if (overlay == nullptr || held_.Get() == overlay) return;
  Release();
  Holders& holders = SharedHolders();
  if (holders.overlay.Get() != overlay) holders = Holders{Engine::Ref<LoadingScreen>(overlay), 0};
  ++holders.count;
  held_ = Engine::Ref<LoadingScreen>(overlay);
}

void BusyOverlayHold::Release() {
  Holders& holders = SharedHolders();
  if (held_.Get() != nullptr && holders.overlay.Get() == held_.Get()) --holders.count;
  held_ = {};
}

}  // namespace Vevidu::Game
