#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Vevidu::Common {
struct PlayerProfile;
}

namespace Vevidu::Game {

class ScrollingGridView;
class TextLabel;
struct DuelJourneyBossStatsCellData;

using DuelJourneyBossCountMap = std::map<std::string, std::int32_t>;

class DuelJourneyBossStatsDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/DuelJourney/DuelJourneyBossStatsDialog";

  DuelJourneyBossStatsDialogParams(std::shared_ptr<Engine::Promise<bool>> promise, bool me,
                                   std::optional<DuelJourneyBossCountMap> counts);

  std::shared_ptr<Engine::Promise<bool>> Promise;
  // The profile is the local player's.
  bool Me = false;
  std::optional<DuelJourneyBossCountMap> DuelJourneyBossCounts;
};

// The boss collection of one profile: a cell per boss of the payer tuning
// (whatever tuning the player's ladders use) and the number beaten.
class DuelJourneyBossStatsDialog : public BaseDialog {
  ENGINE_COMPONENT(DuelJourneyBossStatsDialog)
  ENGINE_REFS(BaseDialog, gridView, defeatedAmtText)
 public:
  static constexpr const char* BadgeFlag = "duel_journey_boss_badge";

  // Completes when the dialog closes.
  static Engine::Task<void> Display(const Common::PlayerProfile& profile);
  // Made-up counts for a bot, the same on every opening: 0 to 2 defeats of
  // each boss the local player has discovered.
  static DuelJourneyBossCountMap GenerateBotBossCount(const Common::PlayerProfile& botProfile);
  static std::vector<std::shared_ptr<DuelJourneyBossStatsCellData>> Cells(const DuelJourneyBossCountMap& counts,
                                                                          std::int32_t& defeated);

  void Show() override;
  void Close() override;

  Engine::Ref<ScrollingGridView> gridView;
  Engine::Ref<TextLabel> defeatedAmtText;

 private:
  std::shared_ptr<DuelJourneyBossStatsDialogParams> parameters_;
};

}  // namespace Vevidu::Game
