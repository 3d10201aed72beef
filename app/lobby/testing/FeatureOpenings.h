#pragma once

// Test support: the progression table of data/README.md, the player's level
// each feature of our content opens at. The booted progression test holds the
// game to it level by level; the explorer checks it on every step of a walk.

#include <cstdint>

#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game::Testing {

struct FeatureOpening {
  const char* name;
  std::int32_t feature;
  int level;  // the player's level the feature opens at
};

// A feature or two for each row of the table, then what is open from the first level: what the lobby, the shop
// and the profile hold.
inline constexpr FeatureOpening kFeatureOpenings[] = {
    {"daily challenge", KnownETs::FeatureDailyChallenge, 3},
    {"keep streak", KnownETs::FeatureKeepStreak, 3},
    {"suggested matches", KnownETs::FeatureSuggestedMatches, 3},
    {"starter bundle prompt", KnownETs::FeatureStarterBundlePrompt, 3},
    {"daily boards", KnownETs::FeatureDailyLeaderboards, 4},
    {"skip-its", KnownETs::FeatureSkipIts, 4},
    {"events", KnownETs::FeatureEvents, 5},
    {"duel journey", KnownETs::FeatureDuelJourney, 5},
    {"leaderboard", KnownETs::FeatureLeaderboard, 5},
    {"rate-app prompt", KnownETs::FeatureRateApp, 6},
    {"high score event", KnownETs::FeatureHighScoreEvent, 7},
    {"total score event", KnownETs::FeatureTotalScoreEvent, 7},
    {"teams", KnownETs::FeatureTeams, 8},
    {"temple", KnownETs::FeatureTemple, 10},
    {"watch-to-earn ladder", KnownETs::FeatureW2ELadder, 10},
    {"hard bots", KnownETs::FeatureHardBot, 10},
    {"pick-a-prize", KnownETs::FeaturePickPrize, 15},
    {"race mode", KnownETs::FeatureRaceMode, 15},
    {"leagues", KnownETs::FeatureLeagues, 20},
    {"ranking challenge", KnownETs::FeatureRankingChallenge, 20},
    {"endless rewarded swaps", KnownETs::FeatureInfiniteRvSwaps, 30},
    {"profile", KnownETs::FeaturePlayerProfile, 1},
    {"settings", KnownETs::FeatureSettingsMenu, 1},
    {"language", KnownETs::FeatureLocalization, 1},
    {"promo codes", KnownETs::FeaturePromoCodes, 1},
    {"achievements", KnownETs::FeatureAchievements, 1},
    {"daily goals", KnownETs::FeatureDailyGoals, 1},
    {"decoration", KnownETs::FeatureDecoration, 1},
    {"prize wheel", KnownETs::FeaturePrizeWheel, 1},
    {"piggy bank", KnownETs::FeaturePiggyBank, 1},
    {"turn chests", KnownETs::FeatureTurnsProgressChest, 1},
};

}  // namespace Vevidu::Game::Testing
