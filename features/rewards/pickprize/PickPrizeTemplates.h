#pragma once

namespace Vevidu::Game {

// Pick-a-prize's dialog assets under "UI/PickPrize/", drawn in code.
void RegisterPickPrizeTemplates();

}  // namespace Vevidu::Game
