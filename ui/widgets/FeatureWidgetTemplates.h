#pragma once

namespace Vevidu::Game {

// The feature bar with its buttons, the feature teasers, the hamburger
// window, the progression bar, the reward line, the rubber banner, the team
// emblem and the boss portrait, drawn as placeholders in code.
void RegisterFeatureWidgetTemplates();

}  // namespace Vevidu::Game
