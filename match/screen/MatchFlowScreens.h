#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Task.h"
#include "match/play/IMatchFlowScreens.h"

namespace Engine {
class Logger;
}

namespace Vevidu::Game {

// The screens of the match-play flows in the UI: the process-wide loading
// screen, the alert dialog on the dialog layer and the match screen, which
// its view registers as the opener. Main thread only.
class MatchFlowScreens final : public IMatchFlowScreens {
 public:
  using MatchScreenOpener = std::function<void(const std::string& matchId)>;

  MatchFlowScreens();

  // Replaces the opener; an empty one takes it away.
  void SetMatchScreenOpener(MatchScreenOpener opener) { opener_ = std::move(opener); }

  // Logged and ignored while no match screen is registered.
  void ShowMatch(const std::string& matchId) override;
  // The process-wide loading screen through a BusyOverlayHold.
  std::unique_ptr<LoadingHold> HoldLoadingScreen() override;
  Engine::Task<void> DisplayAlert(std::string header, std::string body) override;

 private:
  Engine::Logger& log_;
  MatchScreenOpener opener_;
};

}  // namespace Vevidu::Game
