#pragma once

namespace Vevidu::Game {

// The challenge's view assets, drawn in code: the screen "RankingChallenge",
// the carousel page, the intro, leaderboard and finished dialogs and the
// start sequence under "UI/RankingChallenge/"; also installs what the match
// screens ask of the challenge.
void RegisterRankingChallengeTemplates();

}  // namespace Vevidu::Game
