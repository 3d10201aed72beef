#pragma once

namespace Vevidu::Game {

// Registers the fly-up notices' templates: resource, generic text and league points.
void RegisterFlyUpTemplates();

}  // namespace Vevidu::Game
