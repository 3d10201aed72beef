/*
 * Carries out the match flow's screen requests by passing each one on: a match id to the
 * registered opener, an alert to the dialog, a loading title to an overlay hold that the caller
 * owns.
 */
#include "match/screen/MatchFlowScreens.h"

#include <utility>

#include "engine/core/Logger.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/loading/BusyOverlayHold.h"
#include "ui/loading/LoadingScreen.h"

namespace Vevidu::Game {
namespace {

class OverlayLoadingHold final : public IMatchFlowScreens::LoadingHold {
 public:
  // The title is taken by value so that the coroutine keeps its own copy while suspended.
  Engine::Task<void> Display(std::string title) override {
    co_await overlay_.Display(std::move(title), 0, 0, LoadingScreen::DefaultAsset);
  }
  Engine::Task<void> Hide() override { co_await overlay_.Hide(); }

 private:
  BusyOverlayHold overlay_;
};

}  // namespace

MatchFlowScreens::MatchFlowScreens() : log_(Engine::Logger::Get("Vevidu.Game.MatchFlowScreens")) {}

void MatchFlowScreens::ShowMatch(const std::string& matchId) {
  // Calling an empty std::function would throw, so a missing opener is caught here.
  if (!opener_) {
    log_.Error("No match screen is registered to show the match " + matchId);
    return;
  }
  opener_(matchId);
}

std::unique_ptr<IMatchFlowScreens::LoadingHold> MatchFlowScreens::HoldLoadingScreen() {
  return std::make_unique<OverlayLoadingHold>();
}

Engine::Task<void> MatchFlowScreens::DisplayAlert(std::string header, std::string body) {
  co_await AlertDialog::Display(std::move(header), std::move(body), "", false);
}

}  // namespace Vevidu::Game
