#include "match/screen/MatchFlowScreens.h"

#include <utility>

#include "engine/core/Logger.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/loading/LoadingScreen.h"

namespace Vevidu::Game {

MatchFlowScreens::MatchFlowScreens() : log_(Engine::Logger::Get("Vevidu.Game.MatchFlowScreens")) {}

void MatchFlowScreens::ShowMatch(const std::string& matchId) {
  if (!opener_) {
    log_.Error("No match screen is registered to show the match " + matchId);
    return;
  }
  opener_(matchId);
}

Engine::Task<void> MatchFlowScreens::DisplayLoadingScreen(std::string title) {
  co_await LoadingScreen::Display(std::move(title), 0, 0, LoadingScreen::DefaultAsset);
}

Engine::Task<void> MatchFlowScreens::HideLoadingScreen() { co_await LoadingScreen::Hide(); }

Engine::Task<void> MatchFlowScreens::DisplayAlert(std::string header, std::string body) {
  co_await AlertDialog::Display(std::move(header), std::move(body), "", false);
}

}  // namespace Vevidu::Game
