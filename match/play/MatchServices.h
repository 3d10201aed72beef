#pragma once

#include <string_view>

namespace Vevidu::Game {

class IAchievementsManager;
class IDailyLeaderboardManager;
class IDuelJourneyManager;
class IRankingChallengeManager;
class IScoreEventManager;
class PellmoraGameManager;

// The managers of the service locator that match code reaches on its own:
// the match-play service (`Pellmora`) and the features a match reports to.
// The locator installs them at bootstrap; each is null until then, and a
// feature whose manager is null is absent. Not owned.
class MatchServices {
 public:
  static PellmoraGameManager* Pellmora();
  static void SetPellmora(PellmoraGameManager* pellmora);

  static IAchievementsManager* Achievements();
  static void SetAchievements(IAchievementsManager* achievements);

  // The high-score and the total-score events.
  static IScoreEventManager* HighScoreEventManager();
  static void SetHighScoreEventManager(IScoreEventManager* manager);
  static IScoreEventManager* TotalScoreEventManager();
  static void SetTotalScoreEventManager(IScoreEventManager* manager);

  static IDailyLeaderboardManager* DailyLeaderboardManager();
  static void SetDailyLeaderboardManager(IDailyLeaderboardManager* manager);

  static IDuelJourneyManager* DuelJourneyManager();
  static void SetDuelJourneyManager(IDuelJourneyManager* manager);

  // Match resolution books ranking-challenge results through it.
  static IRankingChallengeManager* RankingChallenge();
  static void SetRankingChallenge(IRankingChallengeManager* rankingChallenge);

  // The match-play service for code that cannot go on without it; its
  // absence is a logic error naming `caller`.
  static PellmoraGameManager& RequirePellmora(std::string_view caller);

  // Installs managers for a scope and restores every slot after, for tests.
  class Scope;

 private:
  // One pointer per slot, all null at first.
  struct Slots {
    PellmoraGameManager* pellmora = nullptr;
    IAchievementsManager* achievements = nullptr;
    IScoreEventManager* highScoreEvents = nullptr;
    IScoreEventManager* totalScoreEvents = nullptr;
    IDailyLeaderboardManager* dailyLeaderboards = nullptr;
    IDuelJourneyManager* duelJourney = nullptr;
    IRankingChallengeManager* rankingChallenge = nullptr;
  };
  static Slots slots_;
};

class MatchServices::Scope {
 public:
  Scope() : saved_(slots_) {}
  ~Scope() { slots_ = saved_; }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

 private:
  Slots saved_;
};

}  // namespace Vevidu::Game
