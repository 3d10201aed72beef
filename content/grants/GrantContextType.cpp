/*
 * Turns a grant context type into its name by using the numeric value as an index into a table; a
 * value outside the table gives its number as text.
 */
#include "content/grants/GrantContextType.h"

#include <array>
#include <string_view>

namespace Vevidu::Game {
namespace {

// The position is the value: FTUE stands at 4 and ChestX2, the last of 82, at 81. A name put in at
// the wrong place shifts the ones after it. Too many names for the array size do not compile, but
// too few do and leave empty names at the end, so the size and the list must change together.
constexpr std::array<std::string_view, 82> kNames = {
    "Unknown",
    "Admin",
    "LootTable",
    "SingleTimeReward",
    "FTUE",
    "ResourceConversion",
    "IAP",
    "Subscription",
    "Shop",
    "PromoCode",
    "W2E",
    "AdLadder",
    "SocialRequest",
    "SocialResponse",
    "MOTD",
    "Event",
    "Xpromo",
    "League",
    "Achievements",
    "AchievementGroup",
    "LevelUp",
    "LevelSyncing",
    "LeagueBooster",
    "WinStakesMatch",
    "DepositTableStakes",
    "RegeneratingResource",
    "SeasonalAchievementContinue",
    "SeasonalLeaderboardReward",
    "Task",
    "Decoration",
    "ProgressiveIAP",
    "DailyBonus",
    "DailyPuzzle",
    "BonusWord",
    "MainWord",
    "ClaimStageReward",
    "CompleteLevel",
    "RevealLetterCommand",
    "RedeemCoin",
    "ResourceRequirement",
    "ExpiredResource",
    "ApplyCoinSpray",
    "LetterSwap",
    "ExtraLetter",
    "GameCompleted",
    "KeepStreakPayment",
    "DailyChallengeReward",
    "DailyChallengeHint",
    "DailyChallengeKeepStreak",
    "GrantResourceCommand",
    "UnlockTile",
    "UpgradeTile",
    "TurnProgressChest",
    "CollectionLevelIncrease",
    "ShopChest",
    "HighScoreEventEntry",
    "HighScoreEventReward",
    "TotalScoreEventEntry",
    "TotalScoreEventReward",
    "Roulette",
    "InfiniteRoulette",
    "DuelJourney",
    "DuelJourneyGameCompleted",
    "DailyLeaderboard",
    "WeeklyLeaderboard",
    "DailyChallengeMeta",
    "LexoraDailyWin",
    "LexoraKeepStreak",
    "LexoraBuyGuess",
    "HardBotOffer",
    "PickPrize",
    "Temple",
    "TemplePurchasePickaxe",
    "TempleReset",
    "RaceMode",
    "MatchWin",
    "MatchStart",
    "Draw",
    "DailyBonusRvLadderFree",
    "RankingChallengeX2",
    "RankingChallenge",
    "ChestX2",
};

}  // namespace

std::string GrantContextTypeName(GrantContextType type) {
  // A negative value becomes a huge index here, so the one comparison below covers both ends. 82
  // is the first value past the table and gives "82".
  const auto index = static_cast<std::size_t>(type);
  if (index >= kNames.size()) return std::to_string(static_cast<int>(type));
  return std::string(kNames[index]);
}

}  // namespace Vevidu::Game
