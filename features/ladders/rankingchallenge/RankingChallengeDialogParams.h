#pragma once

#include <memory>
#include <optional>

#include "engine/core/Task.h"
#include "match/play/MatchEndSummary.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Vevidu::Services::Social {
class EventInstance;
}

namespace Vevidu::Game {

// The parameters of the challenge's dialogs: the asset, a one-shot promise
// the close completes, and what the dialog shows (the week and a day of it
// for the leaderboard, a match's end for the result).
class RankingChallengeDialogParams : public BaseDialogParams {
 public:
  using EventInstance = Services::Social::EventInstance;

  explicit RankingChallengeDialogParams(const char* asset) : promise(std::make_shared<Engine::Promise<bool>>()) {
    AssetName = asset;
  }

  // Shows the dialog with these parameters; the task completes when it closes.
  static Engine::Task<bool> Show(std::shared_ptr<RankingChallengeDialogParams> parameters);
  // Completes the promise of the dialog's parameters (none: nothing to complete).
  static void Complete(const std::shared_ptr<BaseDialogParams>& parameters, bool result);
  static const RankingChallengeDialogParams* Of(const std::shared_ptr<BaseDialogParams>& parameters);

  const EventInstance* WeeklyEvent() const { return weeklyEvent; }
  const EventInstance* DailyEvent() const { return dailyEvent; }

  std::shared_ptr<Engine::Promise<bool>> promise;
  const EventInstance* weeklyEvent = nullptr;
  // None for the week's board.
  const EventInstance* dailyEvent = nullptr;
  std::optional<MatchEndSummary> matchEndSummary;
};

}  // namespace Vevidu::Game
