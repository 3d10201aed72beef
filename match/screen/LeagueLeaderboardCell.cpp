/*
 * Writes the score as ungrouped digits, 1234 as "1234", and does nothing when no label is set.
 */
#include "match/screen/LeagueLeaderboardCell.h"

#include <string>

#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

void LeagueLeaderboardCell::SetScore(std::int64_t score) {
  if (TextLabel* label = scoreLabel.Get()) label->SetText(std::to_string(score));
}

}  // namespace Vevidu::Game
