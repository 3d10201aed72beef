#include "match/screen/SkipTutorialDialog.h"

#include "common/hub/ServiceLocator.h"
#include "player/ports/IStats.h"
#include "ui/dialogs/ConfirmDialog.h"

namespace Vevidu::Game {

Engine::Task<bool> SkipTutorialDialog::Display(bool first) {
  Engine::Task<bool> answer =
      first ? ConfirmDialog::DisplayAsync(ConfirmDisposition::Neutral, "Skip the tutorial?",
                                          "You can learn the game as you play.", "Skip", "Show me", false)
            : ConfirmDialog::DisplayAsync(ConfirmDisposition::Warning, "Leave the tutorial?",
                                          "The tutorial will not come back, and you return to the lobby.", "Leave",
                                          "Keep learning", false);
  const bool skip = co_await answer;
  if (first) {
    if (IStats* stats = ServiceLocator::Stats()) {
      stats->Count(StatsAction::ftue_skip_popup, {{StatsProp::skip, std::int64_t{skip ? 1 : 0}}});
    }
  }
  co_return skip;
}

}  // namespace Vevidu::Game
