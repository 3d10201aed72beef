#pragma once

namespace Vevidu::Game {

// The daily bonus's view assets, drawn in code: the feature bar's two
// buttons and the two dialogs under "UI/Dialogs/DailyBonus/".
void RegisterDailyBonusTemplates();

}  // namespace Vevidu::Game
