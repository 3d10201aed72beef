#pragma once

namespace Vevidu::Game {

// Registers the app's own ad settings document (placeholder unit ids) as the
// text resource "ad_configuration.json", in place of any registered before.
void RegisterBakedAdConfiguration();

}  // namespace Vevidu::Game
