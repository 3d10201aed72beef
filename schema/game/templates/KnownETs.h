/*
 * Gives compile-time names to template ids, as public constants of a class that has no data and no
 * methods, so they are read as KnownETs::Coins without an instance. Being constant expressions,
 * they can serve as case labels and template arguments, and each is implicitly inline, so many
 * sources can include the header without a separate definition. A class cannot be reopened as a
 * namespace can, so a new id has to be added in here. The compiler checks neither that a value
 * exists in the content nor that two constants differ. The declarations are not sorted by id.
 */
#pragma once

#include <cstdint>

namespace Vevidu::Game {

// Ids of the templates that code names directly. They are compile-time
// values shared with the content: renumbering a template means changing its
// constant here and rebuilding. Coins and PremiumCurrency are one template, as
// are ResourceSwap and FeatureDJVeryHardBoss; the five tile-set currencies
// ResourceTileSetFruits to ResourceTileSetSweets are the consecutive ids 111972 to 111976.
// The schema layer holds it so that every layer can name an id through it;
// production code spells no template id anywhere else, because the data tests
// check only these constants against the sample content.
class KnownETs {
 public:
  // The ids fit std::int32_t, but even the smallest one here, 105098, is above 65535, so a 16-bit
  // field or variable would cut them off. Keep the full type when storing or passing one.
  static constexpr std::int32_t GlobalTuningEtid = 107617;
  static constexpr std::int32_t Coins = 105191;
  static constexpr std::int32_t Xp = 105196;
  // Equal to Coins, so a comparison with either constant holds for both, a map keyed by id has one
  // slot for them, and a switch that lists both as case labels does not compile. Renumbering the
  // template means changing both lines together.
  static constexpr std::int32_t PremiumCurrency = 105191;
  // The ids from 111960 to 111987 are all taken by constants of this class, this one among them.
  // Arithmetic on an id in that run therefore gives another existing name and no error: 111967 + 1
  // is ResourceSkipIts and 111967 - 1 is ResourceHint.
  static constexpr std::int32_t ScoreCurrency = 111967;
  static constexpr std::int32_t MainShopEtid = 105202;
  static constexpr std::int32_t MainDailyBonusEtid = 107665;
  static constexpr std::int32_t InterstitialAdEtid = 105208;
  static constexpr std::int32_t HighCpmInterstitialAdEtid = 105221;
  static constexpr std::int32_t MainAdBarEtid = 105235;
  static constexpr std::int32_t FeatureSettingsMenu = 105224;
  static constexpr std::int32_t FeatureSubscriptionsInterstitial = 105256;
  static constexpr std::int32_t FeatureSubscriptionsRenewalInterstitial = 105247;
  static constexpr std::int32_t FeaturePlayerLevel = 105241;
  static constexpr std::int32_t DefaultColorScheme = 107657;
  static constexpr std::int32_t FeaturePlayerProfile = 105211;
  static constexpr std::int32_t FeatureLeaderboard = 105214;
  static constexpr std::int32_t FeatureFacebookConnect = 105254;
  static constexpr std::int32_t FeatureGoogleConnect = 111777;
  static constexpr std::int32_t FeatureAppleConnect = 111764;
  static constexpr std::int32_t FeaturePushNotifications = 105233;
  static constexpr std::int32_t IapStarterBundle = 107655;
  static constexpr std::int32_t IapStarterBundle099 = 111875;
  static constexpr std::int32_t FeatureRateApp = 105232;
  static constexpr std::int32_t FeatureStarterBundlePrompt = 105237;
  static constexpr std::int32_t FeatureStarterBundle099Prompt = 111792;
  static constexpr std::int32_t SubscriberGrantList = 107604;
  static constexpr std::int32_t FeaturePromoCodes = 105249;
  static constexpr std::int32_t FeatureEvents = 105257;
  static constexpr std::int32_t FeatureW2ELadder = 105226;
  static constexpr std::int32_t FeatureAdFreeGameplay = 105248;
  static constexpr std::int32_t FeatureSubscriptionSecondaryOffer = 105253;
  static constexpr std::int32_t WordLevelDailyPuzzleEtid = 107603;
  static constexpr std::int32_t FeatureTeams = 105230;
  static constexpr std::int32_t FeatureTeasers = 105217;
  static constexpr std::int32_t FeatureW2EPrompt = 105238;
  static constexpr std::int32_t FeatureFacebookSettingsButton = 105246;
  static constexpr std::int32_t PremiumCurrencyCatalog = 111982;
  static constexpr std::int32_t FeatureATT = 105255;
  // One digit apart from FeatureATT: 105245 here, 105255 there. Both have the same type, so a slip
  // between the two still compiles.
  static constexpr std::int32_t EarlyATT = 105245;
  static constexpr std::int32_t FeatureMOTD = 105228;
  static constexpr std::int32_t FeatureXPromo = 105219;
  static constexpr std::int32_t FeatureLTO = 105239;
  static constexpr std::int32_t FeatureLeagues = 105229;
  static constexpr std::int32_t FeatureLeaguesTutorialPrompt = 105223;
  static constexpr std::int32_t FeatureLeaguesBooster = 105250;
  static constexpr std::int32_t FeatureLeaguesReminder = 111783;
  static constexpr std::int32_t FeatureAchievements = 105243;
  static constexpr std::int32_t FeatureCustomProfilePic = 105251;
  static constexpr std::int32_t FeatureLocalization = 105213;
  static constexpr std::int32_t QuietInvitesQueue = 105244;
  static constexpr std::int32_t QuietInvitesSend = 105216;
  static constexpr std::int32_t FeatureCosmetics = 111765;
  static constexpr std::int32_t FeatureKeepStreak = 111781;
  static constexpr std::int32_t FeatureKeepStreakRv = 111782;
  static constexpr std::int32_t FeatureDailyChallenge = 111766;
  static constexpr std::int32_t FeatureDailyChallengeKeepStreakRv = 111767;
  static constexpr std::int32_t FeatureWaitingRv = 111798;
  static constexpr std::int32_t FeatureTurnsProgressChest = 111795;
  static constexpr std::int32_t FeatureSuggestedMatches = 111793;
  static constexpr std::int32_t FeatureDailyGoals = 111768;
  static constexpr std::int32_t FeatureHighScoreEvent = 111773;
  static constexpr std::int32_t FeatureTotalScoreEvent = 111775;
  static constexpr std::int32_t AchievementGroupDaily = 105188;
  // Not the id after AchievementGroupDaily: the two are 105188 and 111665, and
  // DailyTaskAchievementGroup is a third, 111682. Code that wants more than one of them has to
  // name each.
  static constexpr std::int32_t AchievementGroupDaily2 = 111665;
  static constexpr std::int32_t EngagementModDailyGoals = 111761;
  static constexpr std::int32_t ZindleBoardDefault = 111992;
  static constexpr std::int32_t ZindleLettersDefault = 111993;
  static constexpr std::int32_t ZindleMatchLettersDefault = 111995;
  static constexpr std::int32_t ZindleMatchLettersBananas = 111994;
  static constexpr std::int32_t CollectionLevelTuning = 111991;
  static constexpr std::int32_t ResourceEventTicket = 111965;
  static constexpr std::int32_t ResourceCollectionLevel = 111964;
  static constexpr std::int32_t ResourceTileUpgrade = 111977;
  static constexpr std::int32_t ResourceTileSetDefault = 111971;
  // The tile-set ids do not follow the order of declaration: this is 111973, while
  // ResourceTileSetFruits, declared below it, is 111972. The neighbours of the run matter to a
  // range test: ResourceTileSetDefault, 111971, lies just under it and ResourceTileUpgrade,
  // 111977, just above, so the upper bound has to be 111976 inclusive, and the lower one decides
  // whether the default set counts.
  static constexpr std::int32_t ResourceTileSetRainbow = 111973;
  static constexpr std::int32_t ResourceTileSetFruits = 111972;
  static constexpr std::int32_t ResourceTileSetSandwich = 111974;
  static constexpr std::int32_t ResourceTileSetSchool = 111975;
  static constexpr std::int32_t ResourceTileSetSweets = 111976;
  static constexpr std::int32_t PremiumTileSet = 111698;
  static constexpr std::int32_t DefaultYellowTile = 111719;
  static constexpr std::int32_t RainbowTile = 111725;
  static constexpr std::int32_t AdFreeIapBundle = 111801;
  static constexpr std::int32_t AdFreeIapBundle02 = 111802;
  static constexpr std::int32_t FeaturePrizeWheel = 111788;
  static constexpr std::int32_t DefaultPrizeWheel = 111960;
  static constexpr std::int32_t PrizeWheelGameFinished = 111961;
  static constexpr std::int32_t ResourceSwap = 111969;
  static constexpr std::int32_t FeatureDuelJourney = 111771;
  static constexpr std::int32_t DuelJourneyLocalTuning = 111759;
  static constexpr std::int32_t DuelJourneyNonPayerTuning = 111760;
  static constexpr std::int32_t FeatureDJVeryHardBoss = 111969;
  static constexpr std::int32_t FeatureDJReminderDialog = 111772;
  static constexpr std::int32_t BotDifficultyDefault = 111689;
  static constexpr std::int32_t BotDifficultyDjHard = 111691;
  // Easily confused with VeryHardBotDifficulty, which is a different template: 111693 here, 111695
  // there, with HardBotDifficulty, 111694, between them.
  static constexpr std::int32_t BotDifficultyDjVeryHard = 111693;
  static constexpr std::int32_t FeatureDailyLeaderboards = 111769;
  static constexpr std::int32_t FeatureEventManager = 111774;
  static constexpr std::int32_t FeatureLexora = 111799;
  // The five LexoraGameBoardLoc ids run from 112023 to 112027 in the order declared. Only the
  // first three are the LocEasy ones, so a range over those has to end at 112025.
  static constexpr std::int32_t LexoraGameBoardLocEasy = 112023;
  static constexpr std::int32_t LexoraGameBoardLocEasy02 = 112024;
  static constexpr std::int32_t LexoraGameBoardLocEasy03 = 112025;
  static constexpr std::int32_t LexoraGameBoardLocHard = 112026;
  static constexpr std::int32_t LexoraGameBoardLocRandom = 112027;
  static constexpr std::int32_t LexoraPowerupRemove = 111980;
  static constexpr std::int32_t LexoraPowerupHighlight = 111979;
  static constexpr std::int32_t LexoraPowerupShow = 111981;
  static constexpr std::int32_t FeatureLobbyCarousel = 111784;
  static constexpr std::int32_t FeatureSeasonalAchievements = 105242;
  static constexpr std::int32_t FeatureDecoration = 105218;
  static constexpr std::int32_t TaskWorldTest = 105098;
  // The ids do not rise with the length of the period: monthly is 111877, weekly 111878 and yearly
  // 111879. A period index added to a base id would pick the wrong product.
  static constexpr std::int32_t IapVipWeekly01 = 111878;
  static constexpr std::int32_t IapVipMonthly01 = 111877;
  static constexpr std::int32_t IapVipYearly01 = 111879;
  static constexpr std::int32_t VipAdInterstitial = 111797;
  static constexpr std::int32_t FeatureExtraLetterPowerup = 111776;
  static constexpr std::int32_t FeatureLowGemsOfferPrompt = 111785;
  static constexpr std::int32_t IapLowGemsBundle = 111806;
  static constexpr std::int32_t FeatureInfiniteRvSwaps = 111779;
  // The ids of TurnProgressChestHard and TurnProgressChestHarder, 111984 and 111985, come between
  // this one and the variants, so this id plus a variant number does not give that variant: 111983
  // + 1 is the hard chest, and variant 1 is 111986.
  static constexpr std::int32_t TurnProgressChestDefault = 111983;
  static constexpr std::int32_t TurnProgressChestVariant1 = 111986;
  static constexpr std::int32_t TurnProgressChestVariant2 = 111987;
  static constexpr std::int32_t TurnProgressChestHard = 111984;
  static constexpr std::int32_t TurnProgressChestHarder = 111985;
  static constexpr std::int32_t FeaturePickPrize = 111786;
  static constexpr std::int32_t FeatureTemple = 111794;
  static constexpr std::int32_t EngagementModTemplePickaxe = 111763;
  static constexpr std::int32_t ResourceTemplePickaxe = 111970;
  static constexpr std::int32_t FeatureHardBot = 111778;
  static constexpr std::int32_t HardBotDifficulty = 111694;
  static constexpr std::int32_t VeryHardBotDifficulty = 111695;
  static constexpr std::int32_t FeatureIttInterrupt = 111780;
  static constexpr std::int32_t ResourceDecorate = 105200;
  static constexpr std::int32_t FeatureYatzyBonusEvent = 111800;
  static constexpr std::int32_t EngagementModDeocrationCost = 111762;
  static constexpr std::int32_t FeatureDailyTasks = 111770;
  static constexpr std::int32_t DailyTaskAchievementGroup = 111682;
  static constexpr std::int32_t IapPrizeWheelNonPayer = 111869;
  static constexpr std::int32_t IapPrizeWheelPayer = 111870;
  // The same words in another order name another template: IapPrizeWheelNonPayer is 111869, this
  // is 111962. The payer pair differs likewise, 111870 against 111963.
  static constexpr std::int32_t PrizeWheelIapNonPayer = 111962;
  static constexpr std::int32_t PrizeWheelIapPayer = 111963;
  static constexpr std::int32_t FeatureTurnReward = 111796;
  static constexpr std::int32_t FeaturePiggyBank = 111787;
  static constexpr std::int32_t FeatureSkipIts = 111791;
  static constexpr std::int32_t ResourceSkipIts = 111968;
  static constexpr std::int32_t FeatureAppOpenAds = 120339;
  // The numbered ids are 111871 to 111873. Counting on past the third reaches IapSkipItsOffer,
  // 111874, and then IapStarterBundle099, 111875.
  static constexpr std::int32_t IapSkipIts01 = 111871;
  static constexpr std::int32_t IapSkipIts02 = 111872;
  static constexpr std::int32_t IapSkipIts03 = 111873;
  static constexpr std::int32_t IapSkipItsOffer = 111874;
  static constexpr std::int32_t FeatureAppOpenAdsItt = 120340;
  static constexpr std::int32_t FeatureRaceMode = 111790;
  static constexpr std::int32_t DailyBonusRvLadder = 120338;
  static constexpr std::int32_t ResourceHint = 111966;
  static constexpr std::int32_t ResourceTimeExtend = 111978;
  static constexpr std::int32_t FeatureProgressiveIAP = 105227;
  static constexpr std::int32_t FeatureRankingChallenge = 132725;
  static constexpr std::int32_t FeaturePrizeWheelHighCpm = 141578;
};

}  // namespace Vevidu::Game
