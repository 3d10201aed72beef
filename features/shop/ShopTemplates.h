#pragma once

namespace Vevidu::Game {

// The shop's view assets, drawn in code: the shop dialog, the ticket
// purchase dialog, the list cell, the tab button and the shelf layouts, and
// the item views the shop content names under "UI/Shop/Items/".
void RegisterShopTemplates();

}  // namespace Vevidu::Game
