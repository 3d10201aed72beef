#pragma once

#include <memory>

#include "engine/core/Task.h"

namespace Engine {
class Texture;
}  // namespace Engine

namespace Vevidu::Game {

class IBotManager;
class ILeagueManager;

// The social service's manager, as far as the player model and the screens
// reach it. The social subsystem implements it.
class ISocialManager {
 public:
  virtual ~ISocialManager() = default;
  // The league client; null while there is none.
  virtual ILeagueManager* Leagues() = 0;
  // The server bots; null while there are none.
  virtual IBotManager* Bots() { return nullptr; }
  // Called by the game's frame update every frame once the manager exists.
  virtual void Update() {}
  // Stores the picture (sent as PNG) as the player's profile picture and
  // refreshes the profile; whether it did. A service without picture storage refuses.
  virtual Engine::Task<bool> UploadCustomProfilePicture(std::shared_ptr<Engine::Texture> /*picture*/) {
    return Engine::Task<bool>::FromResult(false);
  }
};

}  // namespace Vevidu::Game
