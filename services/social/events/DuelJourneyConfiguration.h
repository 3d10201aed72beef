#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/Json.h"
#include "common/time/DateTime.h"
#include "game/templates/content_requirements.pb.h"

namespace Vevidu::Services::Social {

// The generation rules of a journey event's ladder of bot duels: the seed
// source, the boss rotation, the level blocks with their bot difficulties,
// the board difficulties, the revive prices and the overrides for players
// who meet their requirements. Filled once by `Parse`, then only read.
class DuelJourneyConfiguration {
 public:
  // The ladder's random generator is seeded with the event's unique id.
  enum class SeedSource : std::int32_t { EventId = 0 };

  // Which boss appears, rotating across recurring journey events.
  struct BossConfig {
    Common::DateTime firstEvent;
    std::int32_t recurSeconds = -1;
    std::int32_t indexOffset = -1;
  };

  // Bot strength for ladder positions `minLevel` to `maxLevel` (from 1; a
  // `maxLevel` of 0 or less has no upper bound).
  struct LevelBotDifficulty {
    std::int32_t minLevel = 0;
    std::int32_t maxLevel = 0;
    // The bot difficulty template's id.
    std::int32_t botDifficultyEtid = 0;
  };

  // One ladder shape, picked with a weight of `pickChance` percent.
  struct Level {
    std::int32_t pickChance = 0;
    // Duels in the ladder, the last being the boss.
    std::int32_t numLevels = 0;
    std::vector<LevelBotDifficulty> botDifficulties;
  };

  struct BoardDifficulty {
    std::int32_t pickChance = 0;
    std::string difficulty;
  };

  // Board choices for a range of positions; kept, read by no client logic.
  struct Board {
    std::int32_t minLevel = 0;
    std::int32_t maxLevel = 0;
    std::vector<BoardDifficulty> boardDifficulties;
  };

  // Coins to revive with `minLevelLeft` to `maxLevelLeft` duels left (0: no upper bound).
  struct ReviveCost {
    std::int32_t minLevelLeft = 0;
    std::int32_t maxLevelLeft = 0;
    std::int32_t coinCost = 0;
  };

  // The ladder used instead of the top-level one by a player who passes `requirements`.
  struct OverrideConfig {
    std::vector<game::Requirement> requirements;
    std::vector<Level> levels;
    std::vector<Board> boards;
  };

  SeedSource seedSource = SeedSource::EventId;
  std::optional<BossConfig> bossConfig;
  std::vector<Level> levels;
  std::vector<Board> boards;
  std::vector<ReviveCost> reviveCosts;
  std::vector<OverrideConfig> overrideConfigs;

  // The decoded generation text. False, with the reason logged, when a
  // required part is missing or broken; an unusable boss rotation only
  // leaves `bossConfig` empty.
  bool Parse(const Common::JsonValue& raw);

 private:
  static std::optional<BossConfig> ParseBossConfig(const Common::JsonValue& raw);
  // The elements read before a failure stay in `levels`.
  static bool ParseLevels(const Common::JsonValue* list, std::vector<Level>& levels);
  static bool ParseLevel(const Common::JsonValue& raw, Level& level);
  static std::optional<std::vector<LevelBotDifficulty>> ParseBotDifficulties(const Common::JsonValue* list);
  static std::optional<LevelBotDifficulty> ParseBotDifficulty(const Common::JsonValue& raw);
  static bool ParseBoards(const Common::JsonValue* list, std::vector<Board>& boards);
  static bool ParseBoard(const Common::JsonValue& raw, Board& board);
  static std::optional<std::vector<BoardDifficulty>> ParseBoardDifficulties(const Common::JsonValue* list);
  static std::optional<BoardDifficulty> ParseBoardDifficulty(const Common::JsonValue& raw);
  bool ParseReviveCosts(const Common::JsonValue* list);
  bool ParseReviveCost(const Common::JsonValue& raw);
  void ParseOverrideConfigs(const Common::JsonValue* list);
  void ParseOverrideConfig(const Common::JsonValue& raw);
};

}  // namespace Vevidu::Services::Social
