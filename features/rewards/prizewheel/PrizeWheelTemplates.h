#pragma once

namespace Vevidu::Game {

// The prize wheels' view assets, drawn in code: the five wheel dialogs and
// the wedge views that the wheel content names under "UI/PrizeWheel/".
void RegisterPrizeWheelTemplates();

}  // namespace Vevidu::Game
