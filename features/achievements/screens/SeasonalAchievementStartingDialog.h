#pragma once

#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"

namespace Engine {
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class SeasonalAchievement;
class StateSwitch;
class TextLabel;

// The announcement of a running season, once per start year: the time left
// and, per tier, the points to reach (counted from the start of the track)
// and its reward. Showing it writes the season's year flag and starts the
// reminder's wait, so the home tab moves on to its next prompt afterwards.
class SeasonalAchievementStartingDialog : public BaseDialog {
  ENGINE_COMPONENT(SeasonalAchievementStartingDialog)
  ENGINE_REFS(BaseDialog, stateSwitch, timerLabel, xpRewardLabels, gemRewardLabels, pointsLabels, tierContainers)
 public:
  static constexpr const char* YearFlagSuffix = "_year";
  static constexpr const char* PlaySource = "seasonal_start";

  // A season is active and its year flag differs from the year it started.
  static bool ShouldDisplay();
  // "<template name>_year": the flag that holds the start year of the season last announced.
  static std::string YearFlag(const SeasonalAchievement& seasonal);
  // Completes with true once the dialog closes; with false at once when no season runs or its asset names
  // no dialog, so that the caller knows nothing opened.
  static Engine::Task<bool> Display();

  void Show() override;
  void Close() override;
  void OnPlayNowClicked();

  // "gems" under the gems variant, else "chests".
  Engine::Ref<StateSwitch> stateSwitch;
  Engine::Ref<TextLabel> timerLabel;
  // One per tier each.
  std::vector<Engine::Ref<TextLabel>> xpRewardLabels;
  std::vector<Engine::Ref<TextLabel>> gemRewardLabels;
  std::vector<Engine::Ref<TextLabel>> pointsLabels;
  // One per tier, may be empty: the rows of tiers the season does not have are hidden.
  std::vector<Engine::Ref<Engine::Node>> tierContainers;
};

}  // namespace Vevidu::Game
