#pragma once

namespace Vevidu::Game {

// The match intro, the small sequences and the match-end overlay, drawn in code.
void RegisterMatchIntroEndTemplates();

}  // namespace Vevidu::Game
