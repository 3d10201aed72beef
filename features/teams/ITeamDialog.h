#pragma once

#include <optional>
#include <string>

#include "engine/core/LifetimeGuard.h"

namespace Vevidu::Services::Social {
class TeamSummary;
}

namespace Vevidu::Game {

// What the team screens tell the team dialog behind them after they changed
// the player's team; the dialog then replaces or redraws itself. A screen that
// waits on the service watches the dialog first (Watch) and tells it nothing
// once it has gone: the team update of the same reply may have freed it.
class ITeamDialog {
 public:
  using Token = Engine::LifetimeGuard::Token;

  virtual ~ITeamDialog() = default;
  Token Watch() const { return lifetime_.Watch(); }
  // A token of `dialog`, none for none: the screens' pointer to the dialog behind them may be null.
  static std::optional<Token> WatchOf(const ITeamDialog* dialog) {
    return dialog != nullptr ? std::optional<Token>(dialog->Watch()) : std::nullopt;
  }
  // `dialog` when its token still lives.
  static ITeamDialog* IfAlive(ITeamDialog* dialog, const std::optional<Token>& token) {
    return dialog != nullptr && token && *token ? dialog : nullptr;
  }

  virtual void OnNewTeamJoined(const Services::Social::TeamSummary& team) = 0;
  virtual void OnNewTeamCreated(const std::string& teamName) = 0;
  virtual void OnTeamUpdated() = 0;
  virtual void OnTeamLeft() = 0;
  virtual void ReloadTeam() = 0;
  virtual void CloseTeamDialog() = 0;

 private:
  Engine::LifetimeGuard lifetime_;
};

}  // namespace Vevidu::Game
