/*
 * Drives one row's switches, labels and marker from the two scores it remembers. `Setup` wipes
 * both scores and picks the row's state, while each score setter stores its value and then shows
 * it. All three end in `UpdateHighestScore`, which derives the marker from the stored scores
 * alone. The playing setters flip one switch and leave the stored score as it was.
 */
#include "match/screen/RoundListItem.h"

#include <array>
#include <string>

#include "common/text/Loc.h"
#include "common/view/SafeSetExtensions.h"
#include "engine/scene/Node.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Common::SafeSetExtensions;

void ShowScore(StateSwitch* states, TextLabel* scoreLabel, TextLabel* wordsLabel, int score, int words) {
  SafeSetExtensions::SafeSetState(states, "has_score");
  SafeSetExtensions::SafeSetText(scoreLabel, std::to_string(score));
  // A flat name and value pair: {"num", "5"} fills the {num} of the phrase.
  const std::array<std::string, 2> subs = {"num", std::to_string(words)};
  SafeSetExtensions::SafeSetText(wordsLabel, Common::Loc::GeneralSheet, "round_words", subs);
}

}  // namespace

void RoundListItem::Setup(int thisround, int roundindex) {
  playerScore_ = NoScore;
  opponentScore_ = NoScore;
  SafeSetExtensions::SafeSetState(playerStateSwitch, "no_score");
  SafeSetExtensions::SafeSetState(opponentStateSwitch, "no_score");
  // With `thisround` 2, index 2 is current, 3 is previous, and 1 and 4 stay default.
  const char* state = "default";
  if (thisround == roundindex) {
    state = "current_round";
  } else if (roundindex == thisround + 1) {
    state = "previous_round";
  }
  SafeSetExtensions::SafeSetState(stateSwitch, state);
  // With both scores unset this turns the marker off, which a reused row may still show.
  UpdateHighestScore();
}

void RoundListItem::SetPlayerPlaying() { SafeSetExtensions::SafeSetState(playerStateSwitch, "playing"); }

void RoundListItem::SetOpponentPlaying() { SafeSetExtensions::SafeSetState(opponentStateSwitch, "playing"); }

void RoundListItem::SetPlayerScore(int score, int words) {
  playerScore_ = score;
  ShowScore(playerStateSwitch.Get(), playerScoreLabel.Get(), playerWordsLabel.Get(), score, words);
  UpdateHighestScore();
}

void RoundListItem::SetOpponentScore(int score, int words) {
  opponentScore_ = score;
  ShowScore(opponentStateSwitch.Get(), opponentScoreLabel.Get(), opponentWordsLabel.Get(), score, words);
  UpdateHighestScore();
}

void RoundListItem::UpdateHighestScore() {
  // 0 is a real score and `NoScore` is -1, so without this test a lone 0 would beat a missing
  // opponent. The comparison below is strict: 90 against 90 shows no marker.
  const bool bothSet = playerScore_ >= 0 && opponentScore_ >= 0;
  SafeSetExtensions::SafeSetActive(playerHighestScore, bothSet && opponentScore_ < playerScore_);
}

}  // namespace Vevidu::Game
