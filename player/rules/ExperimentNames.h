/*
 * Gives the keys compile-time names and gathers them in one array. At run time only the texts
 * count: ExperimentManager looks them up by exact, case-sensitive match in the overrides, the
 * received variants and the device restrictions, so a text edited here no longer meets values
 * stored or sent under the old one. GetAllExperimentNames copies the array into strings, and
 * ReceiveRemoteConfig asks the variant of each for the player's recorded state. The array is kept
 * by hand, so a new key needs both a constant and an entry there.
 */
#pragma once

#include <array>
#include <string_view>

namespace Vevidu::Game {

// The keys of every experiment and remote setting the game asks variants of.
// `All` lists them in declaration order, the order in which the recorded
// experiment state is built.
class ExperimentNames {
 public:
  // The views point at string literals, which live as long as the program, so copying a view is
  // fine. GetVariant takes a std::string, and a view does not convert to one by itself: callers
  // have to build the string explicitly.
  static constexpr std::string_view TeamEvents = "team_events";
  static constexpr std::string_view AdIncentAggro = "ad_incent_aggro_01";
  // The words stand in another order in the key than in the identifier. When tracing a configured
  // value, search for the key's text.
  static constexpr std::string_view AdLinearRetry = "ad_retry_linear_01";
  // One of five separate keys: "itt_aggro_01", "itt_aggro", "itt_aggro_v2", "itt_aggro_v3" and
  // "itt_aggro_v4". Lookups compare the whole text, so a number received for one says nothing
  // about the others.
  static constexpr std::string_view ITTAggro01 = "itt_aggro_01";
  static constexpr std::string_view OptimizeVideoAdsCPM = "optimize_video_ads_cpm_01";
  // The ending "_01" belongs to the key and is not the variant. The variant is the value received
  // under it: this key with the text "2" gives variant 2.
  static constexpr std::string_view InitialSubscriptionOffer = "subscription_offer_variant_01";
  static constexpr std::string_view SecondOfferSubscription = "subscription_second_offer_variant_01";
  static constexpr std::string_view FreeReveal = "free_reveal_variant_01";
  // Listed in `All` like the rest, so its variant is also part of the recorded state.
  static constexpr std::string_view TestExperiment = "test_experiment";
  static constexpr std::string_view IAPInitRetry = "iap_init_retry";
  // As with the other keys, only whole numbers survive SetVariants: "2" is stored as 2, while a
  // text such as "on" is dropped and the caller's default stays in force.
  static constexpr std::string_view RCIntExperiment = "rc_test_int";
  static constexpr std::string_view AppOpenAds = "app_open_ads";
  static constexpr std::string_view MRecAds = "mrec_ads";
  static constexpr std::string_view ConsentManagementPlatform = "consent_management_platform";
  static constexpr std::string_view DailyBonusRvLadder = "daily_bonus_rv_ladder";
  static constexpr std::string_view MatchLetters = "match_letters";
  // This key, "keep_streak_rv", "keep_streak_v2" and "daily_challenge_keep_streak_rv" are four
  // independent entries, although they share words.
  static constexpr std::string_view KeepStreak = "keep_streak";
  static constexpr std::string_view KeepStreakRv = "keep_streak_rv";
  static constexpr std::string_view DailyChallenge = "daily_challenge";
  static constexpr std::string_view DailyChallengeKeepStreakRv = "daily_challenge_keep_streak_rv";
  static constexpr std::string_view RateApp = "rate_app";
  static constexpr std::string_view AdUnlock = "ad_unlock";
  static constexpr std::string_view WaitingRv = "waiting_rv";
  // The key is shorter than the identifier, so one cannot be worked out from the other.
  static constexpr std::string_view BotPlaybackDelay = "bot_delay";
  // The identifier's prefix is not in the key here, nor in the other Feature constants down to
  // FeatureTotalScoreEvent and in FeatureDailyLeaderboards. FeatureUnlocks, FeatureSkipIts,
  // FeatureRaceMode, FeatureDuelJourney and FeatureRankingChallenge do carry "feature_" in their
  // keys.
  static constexpr std::string_view FeatureCosmetics = "cosmetics";
  static constexpr std::string_view BotsAheadEarly = "bot_win_early";
  static constexpr std::string_view FeatureAchievements = "achievements";
  static constexpr std::string_view FeatureSuggestedMatches = "suggested_matches";
  static constexpr std::string_view FeatureDailyGoals = "daily_goals";
  // The key puts "event" first, as does the one for the total score.
  static constexpr std::string_view FeatureHighScoreEvent = "event_high_score";
  static constexpr std::string_view FeatureTotalScoreEvent = "event_total_score";
  // This key and the next leave out the "create" of their identifiers.
  static constexpr std::string_view CreateAccountInSettings = "account_in_settings";
  static constexpr std::string_view CreateAccountOnInstall = "account_on_install";
  // The three kill-switch keys end in "_on". Nothing here fixes which number means on: GetVariant
  // passes the number through, and its sense lies with the code that reads it. A device
  // restriction answers 0 even if the caller's default is 1.
  static constexpr std::string_view FacebookKillSwitch = "facebook_on";
  static constexpr std::string_view GoogleKillSwitch = "google_connect_on";
  static constexpr std::string_view AppleKillSwitch = "apple_connect_on";
  static constexpr std::string_view HighCpmInterstitials = "high_cpm_interstitials";
  static constexpr std::string_view HighCpmRewardedVideos = "high_cpm_rvs";
  static constexpr std::string_view HighCPMRouletteRV = "high_cpm_roulette_rv";
  // Carries two number parts, "v2" and "02", and both have to match.
  static constexpr std::string_view TileMetaFtueV2 = "tile_meta_ftue_v2_02";
  static constexpr std::string_view TileMetaChestOverlay = "tile_meta_chest_02";
  static constexpr std::string_view FtueInfiniteSwap = "ftue_inf_swap";
  static constexpr std::string_view FtueForcedMarit = "ftue_force_marit";
  // The key reverses the identifier's order, with "roulette" at the end.
  static constexpr std::string_view RouletteDefaultRv = "default_rv_roulette";
  static constexpr std::string_view FeatureDailyLeaderboards = "daily_leaderboards";
  static constexpr std::string_view AdFreeBundle = "ad_free_bundle";
  static constexpr std::string_view IttAggro = "itt_aggro";
  static constexpr std::string_view DailyChallengeAddOns = "daily_challenge_addons";
  static constexpr std::string_view DailyChallengeMeta = "daily_challenge_meta";
  static constexpr std::string_view RouletteMatchPrompt = "roulette_match";
  static constexpr std::string_view Localization = "localization";
  static constexpr std::string_view GameFinishedRoulette = "game_finished_roulette";
  static constexpr std::string_view RouletteV2 = "roulette_v2";
  // The digit follows the word without an underscore. A configuration that sent "ad_startup_2"
  // would be stored under that other text, and questions for this key would not find it.
  static constexpr std::string_view AdStartupTime = "ad_startup2";
  // Asked separately from LexoraVariant: each key has its own number, and setting one leaves the
  // other at its default.
  static constexpr std::string_view Lexora = "lexora";
  static constexpr std::string_view LexoraVariant = "lexora_variant";
  // The identifier says Variant where the key says "v2"; StarterBundleVariant follows the same
  // pattern.
  static constexpr std::string_view KeepStreakVariant = "keep_streak_v2";
  static constexpr std::string_view StarterBundleVariant = "starter_bundle_v2";
  static constexpr std::string_view FreeSwapBadge = "free_swap_badge";
  // "noads" is one word in the key, although the identifier capitalises it as two.
  static constexpr std::string_view IapNoAds = "iap_noads";
  // Begins with "ads", whereas the key of AdFreeBundle begins with "ad".
  static constexpr std::string_view AdsFreeIcon = "ads_free_icon";
  static constexpr std::string_view IttAggroV2 = "itt_aggro_v2";
  static constexpr std::string_view FtueBoard = "ftue_board";
  static constexpr std::string_view Carousel = "carousel";
  static constexpr std::string_view LTO = "lto";
  static constexpr std::string_view RollButton = "roll_button";
  static constexpr std::string_view Subscriptions = "subscriptions";
  // Not a prefix for "iap_review_12_23", which is a key of its own with its own number.
  static constexpr std::string_view IapReview = "iap_review";
  // Shortens two words to "dj" in the key, while FeatureDuelJourney spells them out; the two are
  // unrelated in lookups.
  static constexpr std::string_view DuelJourneyAdoption = "dj_adoption";
  // The identifier says no repeat and the key says "repeat". The number comes back unchanged, so
  // check the reading code before choosing a value.
  static constexpr std::string_view GemSwapsNoRepeat = "gem_swap_repeat";
  static constexpr std::string_view SeasonalAchievements = "seasonal_achievements";
  static constexpr std::string_view ExtraLetterPowerUp = "extra_letter_power_up";
  static constexpr std::string_view IapBundle01 = "iap_bundle_01";
  static constexpr std::string_view BannerUnlock = "banner_unlock";
  static constexpr std::string_view LowGemsOffer = "low_gems_offer";
  static constexpr std::string_view InfiniteRvSwaps = "infinite_rv_swaps";
  static constexpr std::string_view Leagues = "leagues";
  static constexpr std::string_view IttAggroV3 = "itt_aggro_v3";
  static constexpr std::string_view IttAggroV4 = "itt_aggro_v4";
  static constexpr std::string_view TurnProgressChestConfig = "turn_progress_chest_config";
  static constexpr std::string_view PickPrize = "pick_prize";
  static constexpr std::string_view ZodiacBundles = "zodiac_bundles";
  static constexpr std::string_view Temple = "temple";
  static constexpr std::string_view HardBotMatches = "hard_bot";
  static constexpr std::string_view LobbyThingsToDo = "lobby_things";
  static constexpr std::string_view FeatureUnlocks = "feature_unlocks";
  static constexpr std::string_view BonusSpots = "bonus_spots";
  // The key says "as" where the identifier says Replace.
  static constexpr std::string_view IttReplaceRv = "itt_as_rv";
  // Separate from "itt_interrupt_reward": a number for this key does not reach that one.
  static constexpr std::string_view IttInterrupt = "itt_interrupt";
  static constexpr std::string_view IapReviewBundles_12_23 = "iap_review_12_23";
  static constexpr std::string_view DecorationMetagame = "decoration_metagame";
  static constexpr std::string_view ScoreChestsHard = "score_chests_hard";
  static constexpr std::string_view FtueRewards = "ftue_rewards";
  static constexpr std::string_view YatzyBonusEvent = "yatzy_bonus_event";
  static constexpr std::string_view DailyTasks = "daily_tasks";
  static constexpr std::string_view IapPrizeWheel = "iap_prize_wheel";
  static constexpr std::string_view TurnReward = "turn_reward";
  // The other HighCpm constants have keys that begin with "high_cpm"; this key lacks the "high".
  static constexpr std::string_view HighCpmSwap = "cpm_swap";
  static constexpr std::string_view MoreRvSwaps = "more_rv_swaps";
  static constexpr std::string_view IdfaBackgroundPrompt = "idfa_background_prompt";
  // A second key beside "cosmetics", not a newer value of it. Both are recorded, each with its own
  // number.
  static constexpr std::string_view CosmeticMetaV2 = "cosmetics_v2";
  static constexpr std::string_view RouletteInShop = "roulette_shop";
  // Writes the identifier's 99 as "099"; the zero is part of the text that must match.
  static constexpr std::string_view IapBundle99Cent = "iap_099";
  static constexpr std::string_view FtueLettersV3 = "ftue_letters_v3";
  static constexpr std::string_view FtueDailyChallenge = "ftue_daily_challenge";
  static constexpr std::string_view MatchStartAnimation = "match_start_animation";
  static constexpr std::string_view IttInterruptReward = "itt_interrupt_reward";
  static constexpr std::string_view PiggyBank = "piggy_bank";
  static constexpr std::string_view FeatureSkipIts = "feature_skip_its";
  static constexpr std::string_view FeatureRaceMode = "feature_race_mode";
  static constexpr std::string_view BotsInLeagues = "bots_in_leagues";
  static constexpr std::string_view FeatureDuelJourney = "feature_duel_journey";
  // Singular in the key, plural in the identifier.
  static constexpr std::string_view NoTutorialPopups = "no_tutorial_popup";
  static constexpr std::string_view OneGemDraw = "one_gem_draw";
  static constexpr std::string_view FeatureRankingChallenge = "feature_ranking_challenge";
  // Contains the whole text of the next key, "double_rewards". That causes no mix-up, since no
  // lookup goes by part of a key.
  static constexpr std::string_view RvDoubleRewards = "rv_double_rewards";
  static constexpr std::string_view DoubleRewards = "double_rewards";
  static constexpr std::string_view IttUnlock = "itt_unlock";
  static constexpr std::string_view IttAggMiddle = "itt_agg_middle";
  static constexpr std::string_view HighCpmPrizeWheel = "high_cpm_prize_wheel";
  static constexpr std::string_view HighCpmGemRv = "high_cpm_gem_rv";
  static constexpr std::string_view TurnBased = "turn_based";
  // The key ends in "_fix", which this identifier leaves out and the next one keeps.
  static constexpr std::string_view CosmeticsGrant = "cosmetics_grant_fix";
  static constexpr std::string_view CosmeticsCounterFix = "cosmetics_counter_fix";

  // The size is written out and matches the 124 constants above. An extra entry without a larger
  // size does not compile, while a larger size without an entry leaves an empty view at the end,
  // which GetAllExperimentNames skips. A constant missing from this list can still be asked
  // through GetVariant, but its variant is not recorded, and the compiler does not point it out.
  static constexpr std::array<std::string_view, 124> All = {
      TeamEvents,
      AdIncentAggro,
      AdLinearRetry,
      ITTAggro01,
      OptimizeVideoAdsCPM,
      InitialSubscriptionOffer,
      SecondOfferSubscription,
      FreeReveal,
      TestExperiment,
      IAPInitRetry,
      RCIntExperiment,
      AppOpenAds,
      MRecAds,
      ConsentManagementPlatform,
      DailyBonusRvLadder,
      MatchLetters,
      KeepStreak,
      KeepStreakRv,
      DailyChallenge,
      DailyChallengeKeepStreakRv,
      RateApp,
      AdUnlock,
      WaitingRv,
      BotPlaybackDelay,
      FeatureCosmetics,
      BotsAheadEarly,
      FeatureAchievements,
      FeatureSuggestedMatches,
      FeatureDailyGoals,
      FeatureHighScoreEvent,
      FeatureTotalScoreEvent,
      CreateAccountInSettings,
      CreateAccountOnInstall,
      FacebookKillSwitch,
      GoogleKillSwitch,
      AppleKillSwitch,
      HighCpmInterstitials,
      HighCpmRewardedVideos,
      HighCPMRouletteRV,
      TileMetaFtueV2,
      TileMetaChestOverlay,
      FtueInfiniteSwap,
      FtueForcedMarit,
      RouletteDefaultRv,
      FeatureDailyLeaderboards,
      AdFreeBundle,
      IttAggro,
      DailyChallengeAddOns,
      DailyChallengeMeta,
      RouletteMatchPrompt,
      Localization,
      GameFinishedRoulette,
      RouletteV2,
      AdStartupTime,
      Lexora,
      LexoraVariant,
      KeepStreakVariant,
      StarterBundleVariant,
      FreeSwapBadge,
      IapNoAds,
      AdsFreeIcon,
      IttAggroV2,
      FtueBoard,
      Carousel,
      LTO,
      RollButton,
      Subscriptions,
      IapReview,
      DuelJourneyAdoption,
      GemSwapsNoRepeat,
      SeasonalAchievements,
      ExtraLetterPowerUp,
      IapBundle01,
      BannerUnlock,
      LowGemsOffer,
      InfiniteRvSwaps,
      Leagues,
      IttAggroV3,
      IttAggroV4,
      TurnProgressChestConfig,
      PickPrize,
      ZodiacBundles,
      Temple,
      HardBotMatches,
      LobbyThingsToDo,
      FeatureUnlocks,
      BonusSpots,
      IttReplaceRv,
      IttInterrupt,
      IapReviewBundles_12_23,
      DecorationMetagame,
      ScoreChestsHard,
      FtueRewards,
      YatzyBonusEvent,
      DailyTasks,
      IapPrizeWheel,
      TurnReward,
      HighCpmSwap,
      MoreRvSwaps,
      IdfaBackgroundPrompt,
      CosmeticMetaV2,
      RouletteInShop,
      IapBundle99Cent,
      FtueLettersV3,
      FtueDailyChallenge,
      MatchStartAnimation,
      IttInterruptReward,
      PiggyBank,
      FeatureSkipIts,
      FeatureRaceMode,
      BotsInLeagues,
      FeatureDuelJourney,
      NoTutorialPopups,
      OneGemDraw,
      FeatureRankingChallenge,
      RvDoubleRewards,
      DoubleRewards,
      IttUnlock,
      IttAggMiddle,
      HighCpmPrizeWheel,
      HighCpmGemRv,
      TurnBased,
      CosmeticsGrant,
      CosmeticsCounterFix,
  };
};

}  // namespace Vevidu::Game
