#pragma once

namespace Vevidu::Game {

// The cross-promotion dialog drawn in code, at the path our sample promotions name.
void RegisterXPromoTemplates();

}  // namespace Vevidu::Game
