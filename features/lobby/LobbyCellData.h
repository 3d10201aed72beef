#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "match/features/SuggestedMatch.h"
#include "ui/widgets/BaseScrollerCellData.h"

namespace Vevidu::Services::Social {
class Match;
}

namespace Vevidu::Game {

class LobbyScrollerView;

// The rows of the lobby's match list, by the kind each row's `type` holds.
// The values are fixed: UX scripts name them.
enum class LobbyCellType : std::int32_t {
  NoActiveMatches = 0,
  Header = 1,
  CompletedHeader = 2,
  Match = 3,
  DailyChallenge = 4,
  SuggestedMatch = 5,
  HighScoreEvent = 6,
  TotalScoreEvent = 7,
  Lexora = 8,
  Carousel = 9,
  DuelJourneyEvent = 10,
};

struct LobbyCarouselData : BaseScrollerCellData {
  LobbyCarouselData() { type = static_cast<std::int32_t>(LobbyCellType::Carousel); }
};

struct LobbyHeaderCellData : BaseScrollerCellData {
  std::string text;
};

struct LobbyMatchCellData : BaseScrollerCellData {
  enum class Status : std::int32_t { PlayerCanPlay = 0, WaitingForOpponent = 1, Completed = 2 };
  LobbyMatchCellData() { type = static_cast<std::int32_t>(LobbyCellType::Match); }
  // Not owned; null when the row was built without its list.
  LobbyScrollerView* List = nullptr;
  // A local match's record is made for the row, a server match's is the cache's own.
  std::shared_ptr<Services::Social::Match> match;
  Status status = Status::PlayerCanPlay;
};

struct LobbySuggestedMatchCellData : BaseScrollerCellData {
  explicit LobbySuggestedMatchCellData(Game::SuggestedMatch suggested) : Suggested(suggested) {
    type = static_cast<std::int32_t>(LobbyCellType::SuggestedMatch);
  }
  Game::SuggestedMatch Suggested;
};

// Its `type` (high-score or total-score) picks the event.
struct LobbyEventCellData : BaseScrollerCellData {};

struct LobbyDuelJourneyData : BaseScrollerCellData {
  LobbyDuelJourneyData() { type = static_cast<std::int32_t>(LobbyCellType::DuelJourneyEvent); }
  LobbyScrollerView* List = nullptr;
  // Where the row is not in the match list: what a claim refreshes instead.
  std::function<void()> OnClaimed;
};

}  // namespace Vevidu::Game
