#pragma once

namespace Vevidu::Game {

// Registers the layouts of the ad interrupt, VIP interstitial, skip-it intro and tracking dialogs.
void RegisterPlannerTemplates();

}  // namespace Vevidu::Game
