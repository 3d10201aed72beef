#pragma once

namespace Vevidu::Game {

// Registers the busy overlays' templates: the loading screen and the ad-break loading screen.
void RegisterBusyOverlayTemplates();

}  // namespace Vevidu::Game
