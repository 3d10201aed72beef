#pragma once

#include <cstdint>
#include <string>

#include "ui/widgets/BaseScrollerCellData.h"

namespace Vevidu::Game {

class EventsTabContent;

enum class EventsTabCellType : std::int32_t {
  HighScoreEvent = 0,
  Header = 1,
  TotalScoreEvent = 2,
  DuelJourney = 3,
  RankingChallenge = 4,
};

// One row of the events tab; `type` holds an EventsTabCellType.
struct EventsTabCellData : BaseScrollerCellData {
  EventsTabCellData() = default;
  explicit EventsTabCellData(EventsTabCellType cellType) { type = static_cast<std::int32_t>(cellType); }
  EventsTabCellType Type() const { return static_cast<EventsTabCellType>(type); }

  // Only on the duel-journey and ranking-challenge rows.
  EventsTabContent* ContainingView = nullptr;
  // Only on the score-event rows.
  std::int64_t EventInstanceId = 0;
  // A score-event row clears it itself when its countdown ends.
  bool IsActive = false;
  std::string HeaderText;
};

}  // namespace Vevidu::Game
