/*
 * Adapts the dialog to the match end's interface through one shared instance: Display awaits the
 * answer and drops it.
 */
#include "match/screen/KeepStreakDialogOpener.h"

#include "match/screen/KeepStreakDialog.h"

namespace Vevidu::Game {

KeepStreakDialogOpener& KeepStreakDialogOpener::Instance() {
  static KeepStreakDialogOpener opener;
  return opener;
}

Engine::Task<void> KeepStreakDialogOpener::Display(std::int32_t prevWinStreak) {
  co_await KeepStreakDialog::Display(prevWinStreak);
}

}  // namespace Vevidu::Game
