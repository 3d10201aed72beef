#pragma once

#include <cstdint>
#include <string>

#include "content/testing/TestContentPack.h"
#include "game/minigames/content_words.pb.h"

namespace Vevidu::Game::Testing {

// A small word progression for the word modes' tests, with the derived links
// the content build would give it: one region of three stages. Stage 1 (levels
// 1 to 3, "ant", "bead", "crane") and stage 2 (levels 4 and 5, "dough",
// "eagle") pay rewards; stage 3 (level 6, "fables") has none. A level's data
// id is its word, so its file is "WordLevelData_" + the word.
struct WordsTestContent {
  static constexpr std::int32_t Region = 155400;
  static constexpr std::int32_t Stage1 = 155401;
  static constexpr std::int32_t Stage2 = 155402;
  static constexpr std::int32_t Stage3 = 155403;
  static constexpr std::int32_t Level1 = 155411;
  static constexpr std::int32_t Level2 = 155412;
  static constexpr std::int32_t Level3 = 155413;
  static constexpr std::int32_t Level4 = 155421;
  static constexpr std::int32_t Level5 = 155422;
  static constexpr std::int32_t Level6 = 155431;
  static constexpr std::int32_t Stage1Reward = 155450;
  static constexpr std::int32_t Stage2Reward = 155451;
  static constexpr std::int32_t Stage1RewardCoins = 50;

  // Word rewards: bonus words of 3 letters pay 1 coin, of 5 pay 3; main words
  // of 3 pay 2, of 5 pay 5. Bonus words: 10 a level, 20 a day.
  static constexpr std::int32_t BonusWordLevelLimit = 10;
  static constexpr std::int32_t BonusWordGlobalLimit = 20;
  static constexpr std::int32_t BonusWordPeriodSeconds = 86400;

  static TestContentPack Pack();
  // The data file of a level: its word, three answers and one bonus word.
  static game::WordLevelComponent LevelData(std::int32_t levelNumber, const std::string& word);
  static std::string LevelDataJson(std::int32_t levelNumber, const std::string& word);
};

}  // namespace Vevidu::Game::Testing
