#pragma once

#include <string_view>

namespace Vevidu::Game {

class IAnalyticsManager;
class IResourceManager;
class PellmoraGameManager;

// The managers of the service locator that match code reaches on its own:
// the match-play service (`Pellmora`), the player's wallet and the analytics
// manager. The locator installs them at bootstrap; each is null until then.
// Not owned.
class MatchServices {
 public:
  static PellmoraGameManager* Pellmora();
  static IResourceManager* Resources();
  static IAnalyticsManager* Analytics();

  static void SetPellmora(PellmoraGameManager* pellmora);
  static void SetResources(IResourceManager* resources);
  static void SetAnalytics(IAnalyticsManager* analytics);

  // The match-play service for code that cannot go on without it; its
  // absence is a logic error naming `caller`.
  static PellmoraGameManager& RequirePellmora(std::string_view caller);

  // Installs managers for a scope and restores all three after, for tests.
  class Scope {
   public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    PellmoraGameManager* pellmora_;
    IResourceManager* resources_;
    IAnalyticsManager* analytics_;
  };
};

}  // namespace Vevidu::Game
