#pragma once

namespace Vevidu::Game {

// The message-of-the-day dialog drawn in code, with one page layout per page template.
void RegisterMOTDTemplates();

}  // namespace Vevidu::Game
