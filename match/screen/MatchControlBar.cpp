#include "match/screen/MatchControlBar.h"

namespace Vevidu::Game {

void MatchControlBar::Init() {}
void MatchControlBar::Setup(const std::string& matchId) { matchId_ = matchId; }
void MatchControlBar::SetInitialState(bool /*immediate*/) {}
void MatchControlBar::SetStartTurn() {}
void MatchControlBar::SetTurnStarted(bool /*isTimerDisabled*/, int /*turnTime*/) {}
void MatchControlBar::SetTimer(float /*seconds*/) {}
void MatchControlBar::SetRoundOver() {}
void MatchControlBar::UpdateDrawButton() {}
void MatchControlBar::SetDrawButtonVisibilty(bool /*isVisible*/) {}
void MatchControlBar::UpdateGemsRvButton() {}
void MatchControlBar::IncScoreAnimated(int /*points*/) {}
void MatchControlBar::PlaySoundFX(int /*points*/) {}
Engine::Task<void> MatchControlBar::PlayFeedbackOverlayText(std::string /*text*/) { co_return; }

}  // namespace Vevidu::Game
