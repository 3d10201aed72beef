#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "ui/loading/BaseDependencyAction.h"

namespace Vevidu::Game {

class Player;
class StartupContext;

// Establishes who is playing: identifies the account through the identity
// service, opens the storage session and the save-state manager, loads or
// creates the player record through the simulation manager and binds the
// player's experiments and remote configuration to it. A deleted account
// holds the start-up behind the account-deleted dialog, whose start-over
// forgets the local identity and restarts, so the next boot is a new install.
class IdentifyPlayerDependencyAction : public BaseDependencyAction {
 public:
  static constexpr const char* AccountErrorText =
      "An error occurred connecting you to your account, please try again soon. Error code ";
  static constexpr const char* IdentifyFailedText = "Failed to identify user ";
  static constexpr const char* LoginFlowFailedText = "Failed to make it through login flow";
  static constexpr const char* StorageFailedText = "Failed to initialize storage successfully";
  static constexpr const char* SaveStateFailedText = "Failed to initialize saved state manager successfully";
  static constexpr const char* SimulationFailedText = "Failed to initialize game sim properly";
  static constexpr const char* NewVersionHeader = "New Version";
  static constexpr const char* NewVersionText = "A new version is available, please update to continue!";

  // Shows the account-deleted dialog and answers once the player chose to start over.
  using AccountDeletedPrompt = std::function<Engine::Task<bool>()>;
  // Restarts the game; empty: the running main game's restart.
  using RestartAction = std::function<void()>;

  explicit IdentifyPlayerDependencyAction(StartupContext& context, AccountDeletedPrompt prompt = {},
                                          RestartAction restart = {});

  Engine::Task<void> Execute() override;
  std::vector<StepClass> GetDependencies() const override;
  // The System text "loading_identify_player".
  std::string GetDescription() override;
  std::int32_t TimeOutSeconds() const override { return WaitsForPlayerTimeOutSeconds; }

  // Keeps the text in the environment and reads its two log switches; an
  // unreadable text is logged and changes nothing more.
  static void LoadPlayerOverrides(const std::string& overrides);

 private:
  Engine::Task<void> Identify();
  Engine::Task<void> ShowAccountDeleted();
  // False when it failed the step.
  Engine::Task<bool> OpenStorage();
  Engine::Task<void> LoadPlayer();
  void BindPlayer(Player& player);

  StartupContext& context_;
  AccountDeletedPrompt prompt_;
  RestartAction restart_;
};

}  // namespace Vevidu::Game
