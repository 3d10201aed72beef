#pragma once

#include <string>
#include <vector>

#include "ui/loading/BaseDependencyAction.h"

namespace Vevidu::Services::Social {
class SocialManager;
}

namespace Vevidu::Game {

class StartupContext;

// Brings up the social service's client: makes the social manager, keeps it
// in the context and the service locator, and initialises it with the
// player's metadata, level and tokens. An unsuccessful initialisation ends
// the start-up with its code. Online it then makes the stakes manager over
// the social match list and binds the game's match manager to it (making one
// when the boot installed none); the game-side managers of events, teams,
// leagues and chat that follow it are not made yet.
class SocialInitDependencyAction : public BaseDependencyAction {
 public:
  static constexpr const char* FailedText = "Failed to initialize social ";
  static constexpr const char* BotsInLeaguesExperiment = "bots_in_leagues";

  explicit SocialInitDependencyAction(StartupContext& context);

  Engine::Task<void> Execute() override;
  std::vector<StepClass> GetDependencies() const override;
  // The System text "loading_init_social".
  std::string GetDescription() override;

 private:
  void StartMatchManagers(Services::Social::SocialManager& social);

  StartupContext& context_;
};

}  // namespace Vevidu::Game
