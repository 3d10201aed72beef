/*
 * Reads a decoded JSON object into the configuration, from `Parse` down through one method for a
 * list and one for its elements. Element parsers log a bad field and list parsers add the index,
 * so one bad value can give several log lines, innermost first. A broken element fails its list
 * and, at the top level, the whole parse; the boss rotation and the overrides cannot fail it.
 * `ParseLevels` and `ParseBoards` write to the vector they are given and so serve both the top
 * level and each override.
 */
#include "services/social/events/DuelJourneyConfiguration.h"

#include "common/DictionaryExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "content/EntityTemplateManager.h"
#include "content/requirements/Requirement.h"
#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {
namespace {

using Common::DictionaryExtensions;
using Common::JsonValue;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.DuelJourneyConfiguration"); }

bool Fail(const std::string& reason) {
  Log().Error(reason);
  return false;
}

// Finds a bot difficulty template's id by name, with the "e_" prefix optional in the data: "hard"
// and "e_hard" both search for "e_hard". Empty when there is no template manager or no template of
// that name.
std::optional<std::int32_t> BotDifficultyId(std::string name) {
  // Searching backwards from position 0 can match only at the start, so this is a prefix test; a
  // name such as "some_e_x" still gets the prefix.
  if (name.rfind("e_", 0) != 0) name = "e_" + name;
  Game::EntityTemplateManager* templates = Game::ServiceLocator::GlobalEntityTemplateManager();
  const game::EntityTemplate* found =
      templates == nullptr ? nullptr : templates->GetEntityTemplateByNameThisIsExpensive(name);
  if (found == nullptr) return std::nullopt;
  return found->entity_template_id();
}

}  // namespace

// Needs an object whose `levels` and `boards` are still empty, since both are appended to. The
// order of the steps decides what is filled after a failure: broken boards leave the levels set
// and the revive costs unread.
bool DuelJourneyConfiguration::Parse(const JsonValue& raw) {
  if (DictionaryExtensions::SafeGetString(raw, "SeedSource") != "EventId") return Fail("Failed to parse SeedSource");
  seedSource = SeedSource::EventId;
  if (const JsonValue* boss = DictionaryExtensions::SafeGetDict(raw, "BossConfig")) bossConfig = ParseBossConfig(*boss);
  if (!ParseLevels(DictionaryExtensions::SafeGetList(raw, "Levels"), levels)) return false;
  if (!ParseBoards(DictionaryExtensions::SafeGetList(raw, "Boards"), boards)) return false;
  if (!ParseReviveCosts(DictionaryExtensions::SafeGetList(raw, "ReviveCosts"))) return false;
  ParseOverrideConfigs(DictionaryExtensions::SafeGetList(raw, "OverrideConfigs"));
  return true;
}

std::optional<DuelJourneyConfiguration::BossConfig> DuelJourneyConfiguration::ParseBossConfig(const JsonValue& raw) {
  BossConfig boss;
  // The earliest date doubles as the mark for "not found", so a `FirstEvent` of exactly that date
  // is refused too.
  constexpr Common::DateTime missing = Common::DateTime::MinValue();
  boss.firstEvent = DictionaryExtensions::SafeGetDateTime(raw, "FirstEvent", missing);
  if (boss.firstEvent == missing) {
    Log().Error("Failed to parse FirstEvent for BossConfig");
    return std::nullopt;
  }
  boss.recurSeconds = DictionaryExtensions::SafeGetInt(raw, "RecurSeconds", -1);
  if (boss.recurSeconds == -1) {
    Log().Info("Failed to parse RecurSeconds for BossConfig");
    return std::nullopt;
  }
  boss.indexOffset = DictionaryExtensions::SafeGetInt(raw, "IndexOffset", -1);
  if (boss.indexOffset == -1) {
    Log().Error("Failed to parse Offset for BossConfig");
    return std::nullopt;
  }
  return boss;
}

// No list is a failure, but an empty list succeeds and adds nothing.
bool DuelJourneyConfiguration::ParseLevels(const JsonValue* list, std::vector<Level>& levels) {
  if (list == nullptr) return Fail("Failed to parse Levels");
  for (std::size_t i = 0; i < list->size(); ++i) {
    Level level;
    // The level is filled in a local and moved over only when complete: if the last of three is
    // broken, `levels` gains the first two and nothing of the third.
    if (!ParseLevel((*list)[i], level)) return Fail("Failed to parse Level at index " + std::to_string(i));
    levels.push_back(std::move(level));
  }
  return true;
}

bool DuelJourneyConfiguration::ParseLevel(const JsonValue& raw, Level& level) {
  if (!raw.is_object()) return false;
  // The default of -1 lets one test catch both a missing and a negative value; 0 passes.
  level.pickChance = DictionaryExtensions::SafeGetInt(raw, "PickChance", -1);
  if (level.pickChance < 0) return Fail("Failed to parse PickChance for Level");
  level.numLevels = DictionaryExtensions::SafeGetInt(raw, "NumLevels", -1);
  if (level.numLevels < 0) return Fail("Failed to parse NumLevels for Level");
  auto difficulties = ParseBotDifficulties(DictionaryExtensions::SafeGetList(raw, "BotDifficulties"));
  if (!difficulties) return false;
  level.botDifficulties = std::move(*difficulties);
  return true;
}

// One broken entry discards the entries already read, so a level never holds part of its list.
std::optional<std::vector<DuelJourneyConfiguration::LevelBotDifficulty>> DuelJourneyConfiguration::ParseBotDifficulties(
    const JsonValue* list) {
  if (list == nullptr) {
    Log().Error("Failed to parse BotDifficulties");
    return std::nullopt;
  }
  std::vector<LevelBotDifficulty> parsed;
  for (std::size_t i = 0; i < list->size(); ++i) {
    auto difficulty = ParseBotDifficulty((*list)[i]);
    if (!difficulty) {
      Log().Error("Failed to parse BotDifficulty at index " + std::to_string(i));
      return std::nullopt;
    }
    parsed.push_back(*difficulty);
  }
  return parsed;
}

// Only the template name can fail an object here; the level range is taken as read.
std::optional<DuelJourneyConfiguration::LevelBotDifficulty> DuelJourneyConfiguration::ParseBotDifficulty(
    const JsonValue& raw) {
  if (!raw.is_object()) return std::nullopt;
  LevelBotDifficulty difficulty;
  difficulty.minLevel = DictionaryExtensions::SafeGetInt(raw, "MinLevel");
  difficulty.maxLevel = DictionaryExtensions::SafeGetInt(raw, "MaxLevel");
  const std::string name = DictionaryExtensions::SafeGetString(raw, "BotDifficultyEtid");
  if (name.empty()) {
    Log().Error("Failed to parse BotDifficultyEtid");
    return std::nullopt;
  }
  // The name is resolved while parsing, so the entity templates must be available before `Parse`
  // runs; otherwise the difficulty fails its level.
  const std::optional<std::int32_t> id = BotDifficultyId(name);
  if (!id) {
    Log().Error("Failed to get BotDifficultyEtid: " + name);
    return std::nullopt;
  }
  difficulty.botDifficultyEtid = *id;
  return difficulty;
}

bool DuelJourneyConfiguration::ParseBoards(const JsonValue* list, std::vector<Board>& boards) {
  if (list == nullptr) return Fail("Failed to parse Boards");
  for (std::size_t i = 0; i < list->size(); ++i) {
    Board board;
    if (!ParseBoard((*list)[i], board)) return Fail("Failed to parse Board at index " + std::to_string(i));
    boards.push_back(std::move(board));
  }
  return true;
}

bool DuelJourneyConfiguration::ParseBoard(const JsonValue& raw, Board& board) {
  if (!raw.is_object()) return false;
  board.minLevel = DictionaryExtensions::SafeGetInt(raw, "MinLevel");
  board.maxLevel = DictionaryExtensions::SafeGetInt(raw, "MaxLevel");
  auto difficulties = ParseBoardDifficulties(DictionaryExtensions::SafeGetList(raw, "BoardDifficulties"));
  if (!difficulties) return Fail("Failed to parse BoardDifficulties");
  board.boardDifficulties = std::move(*difficulties);
  return true;
}

// A missing list is not logged here; `ParseBoard` logs the line for it.
std::optional<std::vector<DuelJourneyConfiguration::BoardDifficulty>> DuelJourneyConfiguration::ParseBoardDifficulties(
    const JsonValue* list) {
  if (list == nullptr) return std::nullopt;
  std::vector<BoardDifficulty> parsed;
  for (std::size_t i = 0; i < list->size(); ++i) {
    auto difficulty = ParseBoardDifficulty((*list)[i]);
    if (!difficulty) {
      Log().Error("Failed to parse BoardDifficulty at index " + std::to_string(i));
      return std::nullopt;
    }
    parsed.push_back(std::move(*difficulty));
  }
  return parsed;
}

std::optional<DuelJourneyConfiguration::BoardDifficulty> DuelJourneyConfiguration::ParseBoardDifficulty(
    const JsonValue& raw) {
  if (!raw.is_object()) return std::nullopt;
  BoardDifficulty difficulty;
  difficulty.pickChance = DictionaryExtensions::SafeGetInt(raw, "PickChance", -1);
  if (difficulty.pickChance < 0) {
    Log().Error("Failed to parse PickChance");
    return std::nullopt;
  }
  difficulty.difficulty = DictionaryExtensions::SafeGetString(raw, "Difficulty");
  if (difficulty.difficulty.empty()) {
    Log().Error("Failed to parse Difficulty");
    return std::nullopt;
  }
  return difficulty;
}

bool DuelJourneyConfiguration::ParseReviveCosts(const JsonValue* list) {
  // Cleared before the null check, so a failed read leaves no costs of an earlier one.
  reviveCosts.clear();
  if (list == nullptr) return Fail("Failed to parse ReviveCosts");
  for (std::size_t i = 0; i < list->size(); ++i) {
    if (!ParseReviveCost((*list)[i])) return Fail("Failed to parse ReviveCost at index " + std::to_string(i));
  }
  return true;
}

// Appends to `reviveCosts` itself, and only after the price has passed, so a refused entry adds
// nothing. A price of 0 is accepted.
bool DuelJourneyConfiguration::ParseReviveCost(const JsonValue& raw) {
  if (!raw.is_object()) return false;
  ReviveCost cost;
  cost.minLevelLeft = DictionaryExtensions::SafeGetInt(raw, "MinLevelsLeft");
  cost.maxLevelLeft = DictionaryExtensions::SafeGetInt(raw, "MaxLevelsLeft");
  cost.coinCost = DictionaryExtensions::SafeGetInt(raw, "CoinCost", -1);
  if (cost.coinCost < 0) return Fail("Failed to parse CoinCost");
  reviveCosts.push_back(cost);
  return true;
}

// Overrides are optional: no list means none, and elements that are not objects are skipped
// without a log line.
void DuelJourneyConfiguration::ParseOverrideConfigs(const JsonValue* list) {
  overrideConfigs.clear();
  if (list == nullptr) return;
  for (const JsonValue& element : *list) {
    if (element.is_object()) ParseOverrideConfig(element);
  }
}

// An override without requirements is stored with an empty list of them. The level and board
// parsers log an error for a missing list here too, so such a line does not mean that `Parse`
// failed.
void DuelJourneyConfiguration::ParseOverrideConfig(const JsonValue& raw) {
  OverrideConfig config;
  if (const JsonValue* requirements = DictionaryExtensions::SafeGetList(raw, "Requirements")) {
    config.requirements = game::ParseRequirementList(*requirements);
  }
  // Kept even when a list fails: the override holds what was read before the failure.
  (void)ParseLevels(DictionaryExtensions::SafeGetList(raw, "Levels"), config.levels);
  (void)ParseBoards(DictionaryExtensions::SafeGetList(raw, "Boards"), config.boards);
  overrideConfigs.push_back(std::move(config));
}

}  // namespace Vevidu::Services::Social
