#pragma once

#include <string_view>

namespace Vevidu::Game {

class IAnalyticsManager;
class IRankingChallengeManager;
class IResourceManager;
class PellmoraGameManager;

// The managers of the service locator that match code reaches on its own:
// the match-play service (`Pellmora`), the player's wallet and the analytics
// manager. The locator installs them at bootstrap; each is null until then.
// Not owned.
// The ranking-challenge manager too: match resolution books ranking-challenge
// results through it.
class MatchServices {
 public:
  static PellmoraGameManager* Pellmora();
  static IResourceManager* Resources();
  static IAnalyticsManager* Analytics();
  static IRankingChallengeManager* RankingChallenge();

  static void SetPellmora(PellmoraGameManager* pellmora);
  static void SetResources(IResourceManager* resources);
  static void SetAnalytics(IAnalyticsManager* analytics);
  static void SetRankingChallenge(IRankingChallengeManager* rankingChallenge);

  // The match-play service for code that cannot go on without it; its
  // absence is a logic error naming `caller`.
  static PellmoraGameManager& RequirePellmora(std::string_view caller);

  // Installs managers for a scope and restores all three after, for tests.
  // (The ranking-challenge manager is restored too.)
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
    IRankingChallengeManager* rankingChallenge_ = RankingChallenge();
  };
};

}  // namespace Vevidu::Game
