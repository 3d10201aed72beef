#pragma once

namespace Vevidu::Game {

// The lobby carousel and its own pages, drawn in code.
void RegisterCarouselTemplates();

}  // namespace Vevidu::Game
