#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "game/templates/content_grants.pb.h"
#include "ui/core/BannerSuppression.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class StateSwitch;
class TextLabel;
class TurnProgressChestOverlay;

class EventChestOverlayDialogParameters : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/EventChestOverlayDialog";
  EventChestOverlayDialogParameters() { AssetName = Asset; }

  std::shared_ptr<Engine::Promise<bool>> Promise;
  std::string ChestType;
  // Already granted by the caller: the overlay only shows them.
  std::vector<game::Grant> Grants;
  // 1 for first.
  std::int32_t Rank = 1;
  // "high_score", "total_score", "daily_leaderboard" or "weekly_leaderboard".
  std::string EventType;
};

// The reward chest of the score events and the daily and weekly boards: a
// header of the event's kind, the place as an ordinal, then the chest
// opening with the granted items. It closes itself when the chest has
// finished and gives the main banner back the suppression it had before.
class EventChestOverlayDialog : public BaseDialog {
  ENGINE_COMPONENT(EventChestOverlayDialog)
  ENGINE_REFS(BaseDialog, EventHeader, EventTypeSwitch, ChestOverlay, RankLabel)
 public:
  Engine::Ref<Engine::Node> EventHeader;
  Engine::Ref<StateSwitch> EventTypeSwitch;
  Engine::Ref<TurnProgressChestOverlay> ChestOverlay;
  std::vector<Engine::Ref<TextLabel>> RankLabel;

  static Engine::Task<bool> Display(std::string chestType, std::vector<game::Grant> grants, std::int32_t rank,
                                    std::string eventType);

  void Show() override;
  void Close() override;

 private:
  Engine::Task<void> Display();

  std::shared_ptr<EventChestOverlayDialogParameters> _parameters;
  std::shared_ptr<Engine::Promise<bool>> _promise;
  // Keeps the banner's suppression from before the overlay opened.
  BannerSuppression banner_;
  bool chestDone_ = false;
  std::map<std::string, std::string> _subs;
};

}  // namespace Vevidu::Game
