#pragma once

#include <string>

namespace Vevidu::Services::Social {
class TeamSummary;
}

namespace Vevidu::Game {

// What the team screens tell the team dialog behind them after they changed
// the player's team; the dialog then replaces or redraws itself.
class ITeamDialog {
 public:
  virtual ~ITeamDialog() = default;
  virtual void OnNewTeamJoined(const Services::Social::TeamSummary& team) = 0;
  virtual void OnNewTeamCreated(const std::string& teamName) = 0;
  virtual void OnTeamUpdated() = 0;
  virtual void OnTeamLeft() = 0;
  virtual void ReloadTeam() = 0;
  virtual void CloseTeamDialog() = 0;
};

}  // namespace Vevidu::Game
