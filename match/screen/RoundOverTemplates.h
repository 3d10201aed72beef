#pragma once

namespace Vevidu::Game {

// The round-over overlay drawn in code: both players with their scores and
// wins, the daily goals, the rewards with their claim, the duel-journey
// ladder, and the buttons of a match that goes on (with the gems video) or of
// a complete one.
void RegisterRoundOverTemplates();

}  // namespace Vevidu::Game
