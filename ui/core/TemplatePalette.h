#pragma once

#include "engine/math/Color.h"

// The placeholder colours that the templates drawn in code share, so that
// dialogs, popups and the keyboard look like one game.
namespace Vevidu::Game::TemplatePalette {

inline const Engine::Color Underlay(0, 0, 0, 0.55F);
inline const Engine::Color Panel(0.96F, 0.94F, 0.90F);
inline const Engine::Color Ink(0.15F, 0.13F, 0.20F);
// Green, Red and Grey are button fills under white captions and texts on
// the panel: dark enough for 4.5:1 against both.
inline const Engine::Color Green(0.11F, 0.47F, 0.22F);
inline const Engine::Color Red(0.75F, 0.18F, 0.16F);
// The blue of secondary buttons, under white captions at 5:1.
inline const Engine::Color Blue(0.18F, 0.42F, 0.78F);
inline const Engine::Color Grey(0.41F, 0.41F, 0.46F);
// Coins, chests and rewards, and the darker band round them.
inline const Engine::Color Gold(1.0F, 0.84F, 0.35F);
inline const Engine::Color GoldBand(0.80F, 0.55F, 0.10F);
// The night blue behind the lobby's tabs and its dark dialogs.
inline const Engine::Color Backdrop(0.11F, 0.14F, 0.24F);

}  // namespace Vevidu::Game::TemplatePalette
