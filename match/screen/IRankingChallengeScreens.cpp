/*
 * Holds the installed challenge screens and hands them out either directly or by match id.
 */
#include "match/screen/IRankingChallengeScreens.h"

namespace Vevidu::Game {
namespace {

IRankingChallengeScreens* installed = nullptr;

}  // namespace

IRankingChallengeScreens* IRankingChallengeScreens::Installed() { return installed; }

void IRankingChallengeScreens::Install(IRankingChallengeScreens* screens) { installed = screens; }

IRankingChallengeScreens* IRankingChallengeScreens::For(const std::string& matchId) {
  // Compares the text, not the pointers; the challenge's own match also gets null while nothing is
  // installed.
  return matchId == MatchId ? installed : nullptr;
}

}  // namespace Vevidu::Game
