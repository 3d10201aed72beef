/*
 * Names the player's cloud blob and keeps a borrowed pointer to the installed environment, which
 * must outlive its use as the current one.
 */
#include "player/Environment.h"

#include "player/rules/BuildConstants.h"

namespace Vevidu::Game {

namespace {

const Environment* current = nullptr;

}  // namespace

std::string Environment::MainPlayerStateBlobName() {
  return "PlayerState-" + std::to_string(BuildConstants::GameDataVersion);
}

const Environment* Environment::Current() { return current; }

void Environment::SetCurrent(const Environment* environment) { current = environment; }

}  // namespace Vevidu::Game
