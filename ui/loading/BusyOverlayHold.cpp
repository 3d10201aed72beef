#include "ui/loading/BusyOverlayHold.h"

#include <utility>

#include "ui/loading/LoadingScreen.h"

namespace Vevidu::Game {
namespace {

// The live holds of one overlay; a new overlay starts its own count. `putUpByAHold`: a hold's Display made it,
// rather than retitled one that a plain LoadingScreen::Display put up, whose caller takes it down.
struct Holders {
  Engine::Ref<LoadingScreen> overlay;
  int count = 0;
  bool putUpByAHold = false;
};

Holders& SharedHolders() {
  static Holders holders;
  return holders;
}

}  // namespace

BusyOverlayHold::~BusyOverlayHold() {
  if (LetGo()) LoadingScreen::HideImmediate();
}

Engine::Task<bool> BusyOverlayHold::Display(std::string title, int minWaitTime, int showDelay, std::string assetPath) {
  const bool wasUp = LoadingScreen::Instance() != nullptr;
  // The overlay is made as the display starts, so it is known before the first wait.
  Engine::Task<bool> shown = LoadingScreen::Display(std::move(title), minWaitTime, showDelay, std::move(assetPath));
  Take(LoadingScreen::Instance(), !wasUp);
  return shown;
}

Engine::Task<bool> BusyOverlayHold::Hide() {
  if (!LetGo()) return Engine::Task<bool>::FromResult(true);
  return LoadingScreen::Hide();
}

void BusyOverlayHold::HideImmediate() {
  if (LetGo()) LoadingScreen::HideImmediate();
}

void BusyOverlayHold::Take(LoadingScreen* overlay, bool putUpHere) {
  if (overlay == nullptr || held_.Get() == overlay) return;
  Release();
  Holders& holders = SharedHolders();
  if (holders.overlay.Get() != overlay) holders = Holders{Engine::Ref<LoadingScreen>(overlay), 0, putUpHere};
  ++holders.count;
  held_ = Engine::Ref<LoadingScreen>(overlay);
}

void BusyOverlayHold::Release() {
  Holders& holders = SharedHolders();
  if (held_.Get() != nullptr && holders.overlay.Get() == held_.Get()) --holders.count;
  held_ = {};
}

bool BusyOverlayHold::LetGo() {
  LoadingScreen* held = held_.Get();
  if (held == nullptr) return false;
  Release();
  const Holders& holders = SharedHolders();
  const bool shared = holders.overlay.Get() == held && holders.count > 0;
  return !shared && holders.putUpByAHold && LoadingScreen::Instance() == held;
}

}  // namespace Vevidu::Game
