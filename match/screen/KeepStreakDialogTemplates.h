#pragma once

namespace Vevidu::Game {

// The keep-streak dialog's template, drawn in code.
void RegisterKeepStreakDialogTemplates();

}  // namespace Vevidu::Game
