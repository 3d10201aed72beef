#pragma once

namespace Vevidu::Game {

class IRankingChallengeManager;
class PellmoraGameManager;
class PlayerCommandRegistry;

// The player-turn commands of matches, registered once by the shell at boot.
// Each execution gets the collaborators it uses bound here, so none of them
// looks one up; they must outlive the registry. `rankingChallenge` is null
// where that feature is absent.
class MatchCommands {
 public:
  static void Register(PlayerCommandRegistry& registry, const PellmoraGameManager& pellmora,
                       IRankingChallengeManager* rankingChallenge);
};

}  // namespace Vevidu::Game
