#pragma once

namespace Vevidu::Game {

// The player card with its tooltip, the doober and the flying gift, the
// resource counters and the new-item badge, drawn in code; with the canned
// avatars that the cards fall back on.
void RegisterPlayerWidgetTemplates();

}  // namespace Vevidu::Game
