/*
 * Plays the word commands against a test player and checks what they pay, store and refuse. The
 * fixture registers the commands, installs a fake level data manager and sets the release build
 * rule; its helpers wrap a command's Create in an Execute call, so a test reads as a series of
 * player actions. Each test gets a new fixture and with it a new player. Inside a test the steps
 * build on one another, and coins are compared with a balance read earlier, so moving a step
 * shifts the numbers after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/time/DateTimeExtensions.h"
#include "features/words/ApplyCoinSprayCommand.h"
#include "features/words/BeginLevelCommand.h"
#include "features/words/ClaimStageRewardCommand.h"
#include "features/words/CompleteLevelCommand.h"
#include "features/words/MarkErrorCommand.h"
#include "features/words/ShuffleWordCommand.h"
#include "features/words/SubmitWordCommand.h"
#include "features/words/UpdateLevelLayoutCommand.h"
#include "features/words/WordCommands.h"
#include "features/words/testing/FakeLevelDataManager.h"
#include "features/words/testing/WordsTestContent.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandRegistry.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/ScopedReleaseBuild.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

using C = Testing::WordsTestContent;

// The index counts letters from 0, so index 2 of "ant" is its last letter. The tests rely on a
// default coin being worth exactly one.
game::CoinLetter Coin(const std::string& word, std::int32_t index) {
  game::CoinLetter coin;
  coin.set_word(word);
  coin.set_index(index);
  coin.set_coin_type(game::CoinLetterType_Default);
  return coin;
}

// Names a letter the same way as Coin does, so Letter("tan", 1) uncovers the place where
// Coin("tan", 1) lies.
game::RevealedLetter Letter(const std::string& word, std::int32_t index) {
  game::RevealedLetter letter;
  letter.set_word(word);
  letter.set_index(index);
  return letter;
}

class WordCommandsTest : public ::testing::Test {
 protected:
  WordCommandsTest() {
    WordCommands::Register(bed.Registry);
    // The layout command reads answers through the locator, so the fake must be set before a
    // completed level gets a new layout. It starts without levels; a test adds those it needs.
    ServiceLocator::SetLevelData(&levelData);
  }

  // The lookup result is dereferenced unchecked, so only ids from the test pack may be passed.
  const game::EntityTemplate& Et(std::int32_t id) { return *bed.Player().GetEntityTemplateById(id); }
  game::PlayerCommandResult Begin(std::int32_t level, game::LevelType type = game::ProgressionLevelType) {
    // A daily begin carries daily level id 1, and the others carry -1.
    return bed.Execute(BeginLevelCommand::Create(Et(level), type, type == game::DailyLevelType ? 1 : -1));
  }
  // The coins are taken by value, so the pointer given to Create stays valid for the whole call.
  game::PlayerCommandResult Main(std::int32_t level, const std::string& word,
                                 std::vector<game::CoinLetter> coins = {}) {
    return bed.Execute(
        SubmitWordCommand::Create(level, game::ProgressionLevelType, word, false, &coins, 1, -1, nullptr));
  }
  game::PlayerCommandResult Bonus(std::int32_t level, const std::string& word, std::vector<game::CoinLetter> coins = {},
                                  const game::RevealedLetter* reveal = nullptr) {
    // Differs from Main in the bonus flag and in the optional free reveal, which is null unless a
    // test passes one.
    return bed.Execute(SubmitWordCommand::Create(level, game::ProgressionLevelType, word, true, &coins, 0, -1, reveal));
  }
  game::PlayerCommandResult Complete(std::int32_t level) {
    return bed.Execute(CompleteLevelCommand::Create(level, game::ProgressionLevelType, -1));
  }
  game::PlayerCommandResult Layout(std::int32_t level, const std::string& layoutHash,
                                   std::vector<game::CoinLetter> coins) {
    // The level hash is the same in each update; tests vary the layout hash and the coins only.
    return bed.Execute(
        UpdateLevelLayoutCommand::Create(Et(level), game::ProgressionLevelType, "level-hash", layoutHash, coins, -1));
  }
  game::PlayerCommandResult Spray(std::int32_t level, std::vector<game::RevealedLetter> letters,
                                  std::vector<game::CoinLetter> coins = {}) {
    return bed.Execute(ApplyCoinSprayCommand::Create(level, game::ProgressionLevelType, letters, coins, -1));
  }
  // Completes a level without submitting a word, which the commands accept. A failed ASSERT leaves
  // only this helper, and the calling test goes on.
  void Solve(std::int32_t level) {
    ASSERT_TRUE(Begin(level).successful());
    ASSERT_TRUE(Complete(level).successful());
  }
  // Only for levels already begun, since a missing state would be dereferenced. The result refers
  // to the stored state itself, not to a copy.
  game::WordLevelPersistentState& State(std::int32_t level) { return *bed.Player().GetLevelState(Et(level)); }
  const game::WordStagePersistentState* Stage(std::int32_t stage) {
    // A stage never begun has no instance, so a null result is how the tests see that a refused
    // begin created nothing.
    const game::EntityInstance* instance = bed.Player().GetStageState(Et(stage));
    return instance != nullptr ? &instance->persistent_data().word_stage() : nullptr;
  }
  std::int32_t Coins() { return bed.Player().GetResourceValue(KnownETs::Coins, bed.Time.GameTime(), true); }
  const game::PlayerHistory& History() { return bed.Record().player_history(); }
  static void ExpectRefused(const game::PlayerCommandResult& result, const std::string& message) {
    EXPECT_FALSE(result.successful());
    EXPECT_EQ(result.error_message(), message);
  }

  // The stages' order is a release build's rule.
  Testing::ScopedReleaseBuild build{true};
  // Members are built in order of declaration, so the release rule is already set when the player
  // is created and is lifted only after the player is gone.
  PlayerTestBed bed{C::Pack()};
  Testing::FakeLevelDataManager levelData;
};

TEST(WordCommandRegistryTest, TheWordModesRegisterTheirNineCases) {
  PlayerCommandRegistry registry;
  WordCommands::Register(registry);
  using Envelope = game::PlayerCommand;
  // Mirrors the calls in WordCommands::Register; a null handler means that case was left out
  // there, and the message prints which one.
  for (const auto commandCase :
       {Envelope::kBeginLevel, Envelope::kSubmitWord, Envelope::kCompleteLevel, Envelope::kClaimStageReward,
        Envelope::kShuffleWord, Envelope::kUpdateLevelLayout, Envelope::kApplyCoinSpray, Envelope::kMarkErrorCommand,
        Envelope::kUpdateDailyPuzzleQueue}) {
    EXPECT_NE(registry.Find(commandCase), nullptr) << commandCase;
  }
}

TEST_F(WordCommandsTest, ALevelSolvedThroughTheCommandsPaysOnceAndCompletesItsStage) {
  (*bed.Record().mutable_forced_presentations())[1].set_levels_since_last_forced_interstitial(4);
  ASSERT_TRUE(Begin(C::Level1).successful());
  EXPECT_EQ(bed.Record().last_level_attempted(), C::Level1);
  ASSERT_NE(Stage(C::Stage1), nullptr) << "the first level starts its stage";
  // Four coins are laid. "ant" takes two and the reveal in "tan" one, which leaves nat 0; the
  // spray adds nat 2, and "nat" then takes both, so the layout ends empty after five coins paid.
  ASSERT_TRUE(
      Layout(C::Level1, "layout-a", {Coin("ant", 0), Coin("ant", 2), Coin("tan", 1), Coin("nat", 0)}).successful());

  const std::int32_t start = Coins();
  ASSERT_TRUE(Main(C::Level1, "ant", {Coin("ant", 0), Coin("ant", 2)}).successful());
  EXPECT_EQ(Coins(), start + 2) << "each default coin pays one";
  const game::RevealedLetter reveal = Letter("tan", 1);
  ASSERT_TRUE(Bonus(C::Level1, "tan", {Coin("tan", 1)}, &reveal).successful());
  EXPECT_EQ(Coins(), start + 3) << "a bonus word's free reveal uncovers its coin";
  EXPECT_EQ(State(C::Level1).free_reveal_count(), 1);
  // The submit succeeds although its coin is not paid, and nat 0 stays on the layout for the main
  // word "nat" to redeem later.
  ASSERT_TRUE(Bonus(C::Level1, "nta", {Coin("nat", 0)}).successful());
  EXPECT_EQ(Coins(), start + 3) << "without a reveal a bonus word uncovers nothing";

  ASSERT_TRUE(Spray(C::Level1, {Letter("nat", 1), Letter("nat", 2)}, {Coin("nat", 2)}).successful());
  // The counter rises by letters, not by uses: this one spray revealed two.
  EXPECT_EQ(bed.Player().GetCounterValue(ApplyCoinSprayCommand::CoinSprayUsedCounter), 2);
  EXPECT_TRUE(State(C::Level1).has_used_coin_spray());
  ASSERT_TRUE(Main(C::Level1, "nat", {Coin("nat", 0), Coin("nat", 2)}).successful());
  EXPECT_EQ(Coins(), start + 5) << "a sprayed coin is redeemed like a laid one";
  EXPECT_EQ(State(C::Level1).coin_layout_size(), 0);

  // Twelve bonus words in all, against a level limit of 10 and a window of
  // 20 of which 15 are used: the first five are paid, one coin each.
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(Bonus(C::Level1, "b" + std::to_string(10 + i)).successful());
  // The window opened a minute ago and is still running, so 20 - 15 = 5 more bonus words can be
  // paid. That is less than the level limit of 10 and the twelve words found, so five is what
  // counts.
  const auto now = static_cast<std::int32_t>(Common::DateTimeExtensions::ToUnixTime(bed.Time.GameTime()));
  bed.Record().set_bonus_word_start_time(now - 60);
  bed.Record().set_bonus_word_count(15);

  const std::int32_t beforeCompletion = Coins();
  ASSERT_TRUE(Complete(C::Level1).successful());
  EXPECT_EQ(Coins(), beforeCompletion + 5 + 2 + 2) << "five bonus words and the two main words of three letters";
  // 15 used plus 5 paid fills the window, although twelve bonus words were found.
  EXPECT_EQ(bed.Record().bonus_word_count(), 20);
  EXPECT_EQ(History().total_levels_completed(), 1);
  // Main and bonus words together: "ant" and "nat" plus the twelve bonus words.
  EXPECT_EQ(History().total_words_found(), 14);
  EXPECT_EQ(History().total_bonus_words_found(), 12);
  EXPECT_EQ(bed.Record().forced_presentations().at(1).levels_since_last_forced_interstitial(), 5);
  EXPECT_TRUE(State(C::Level1).has_ever_been_completed());
  // Level1 is only the first of the three levels in Stage1.
  EXPECT_FALSE(Stage(C::Stage1)->is_completed());

  const std::int32_t afterFirst = Coins();
  ASSERT_TRUE(Complete(C::Level1).successful());
  EXPECT_EQ(Coins(), afterFirst) << "completing again pays nothing";
  EXPECT_EQ(History().total_levels_completed(), 1);
  // The counter was preset to 4 and moves with each completion, the repeated one included, while
  // the level total above stays at 1.
  EXPECT_EQ(bed.Record().forced_presentations().at(1).levels_since_last_forced_interstitial(), 6);

  // Level2 has to come first, because a begin is refused while the level before it is not
  // completed.
  Solve(C::Level2);
  Solve(C::Level3);
  EXPECT_TRUE(Stage(C::Stage1)->is_completed());
  EXPECT_EQ(History().total_stages_completed(), 1);
  EXPECT_EQ(bed.Record().highest_level_completed(), 3);
  ASSERT_TRUE(Complete(C::Level3).successful());
  EXPECT_EQ(History().total_stages_completed(), 1) << "a stage completes once";

  const std::int32_t beforeClaim = Coins();
  const game::PlayerCommandResult claimed = bed.Execute(ClaimStageRewardCommand::Create(C::Stage1));
  ASSERT_TRUE(claimed.successful());
  EXPECT_EQ(Coins(), beforeClaim + C::Stage1RewardCoins);
  // The result lists what was granted, so the caller can show the reward without comparing
  // balances.
  ASSERT_EQ(claimed.claim_stage_reward().grants_size(), 1);
  EXPECT_EQ(claimed.claim_stage_reward().grants(0).grant_amount(), C::Stage1RewardCoins);
  ExpectRefused(bed.Execute(ClaimStageRewardCommand::Create(C::Stage1)), "duplicate reward claimed");
  EXPECT_EQ(Coins(), beforeClaim + C::Stage1RewardCoins);

  ASSERT_TRUE(Begin(C::Level4).successful()) << "the next stage starts once the one before is completed";
}

TEST_F(WordCommandsTest, InADebugBuildALaterStageStartsBeforeTheOneBeforeIt) {
  // Overrides the fixture's release setting until the end of this test.
  const Testing::ScopedReleaseBuild debug(false);
  ASSERT_TRUE(Begin(C::Level4).successful());
  ASSERT_NE(Stage(C::Stage2), nullptr);
  EXPECT_EQ(Stage(C::Stage1), nullptr) << "the stage before was never begun";
  // The debug build loosens only the order of stages. Inside a stage the order still holds: Level4
  // was begun but not completed, so Level5 is refused.
  ExpectRefused(Begin(C::Level5),
                "Couldn't start level since previous level was not marked completed " + std::to_string(C::Level4));
}

TEST_F(WordCommandsTest, RefusalsNameTheirCauseAndChangeNothing) {
  ASSERT_TRUE(Begin(C::Level1).successful());
  ASSERT_TRUE(Layout(C::Level1, "layout-a", {Coin("ant", 0)}).successful());
  ASSERT_TRUE(Main(C::Level1, "ant").successful());
  ExpectRefused(Main(C::Level1, "ant"), "Provided word was already discovered ant");
  EXPECT_TRUE(Bonus(C::Level1, "ant").successful()) << "a bonus word is a list of its own";

  const std::int32_t coins = Coins();
  // The first coin is on the layout and the second is not. The whole submit is refused before the
  // matching coin is paid or taken off, and "tan" is not added to the found words.
  ExpectRefused(Main(C::Level1, "tan", {Coin("ant", 0), Coin("tan", 4)}), "Couldn't find a coin tan 4");
  EXPECT_EQ(Coins(), coins);
  ASSERT_EQ(State(C::Level1).coin_layout_size(), 1) << "the coin that matched stays on the layout";
  EXPECT_EQ(State(C::Level1).current_words_found_size(), 1);

  ASSERT_TRUE(Spray(C::Level1, {Letter("ant", 1)}).successful());
  // The new letter ant 2 comes first in the list, yet it is not stored either: the letters are
  // checked together before one is revealed or counted.
  ExpectRefused(Spray(C::Level1, {Letter("ant", 2), Letter("ant", 1)}), "Letter was already revealed!");
  EXPECT_EQ(bed.Player().GetCounterValue(ApplyCoinSprayCommand::CoinSprayUsedCounter), 1);
  EXPECT_EQ(State(C::Level1).revealed_letters_size(), 1);

  // Level4 opens Stage2, while Stage1 has just one level begun. The null stage afterwards shows
  // that the refusal came before the stage was created.
  ExpectRefused(Begin(C::Level4), "Couldn't start stage since previous stage was not completed");
  EXPECT_EQ(Stage(C::Stage2), nullptr);
  ExpectRefused(bed.Execute(ClaimStageRewardCommand::Create(C::Stage1)), "Stage was not completed");
  // Stage3 is not completed either, so this message shows that the reward check comes before the
  // completion check.
  ExpectRefused(bed.Execute(ClaimStageRewardCommand::Create(C::Stage3)), "Stage had no rewards");

  ASSERT_TRUE(Complete(C::Level1).successful());
  // The same begin with the progression type would restart the level, as the resume test below
  // shows; as a daily level it is refused and the completion stays.
  ExpectRefused(Begin(C::Level1, game::DailyLevelType), "Level was already completed");
  EXPECT_TRUE(State(C::Level1).completed());
  ExpectRefused(Begin(C::Level3),
                "Couldn't start level since previous level was not marked completed " + std::to_string(C::Level2));

  ASSERT_TRUE(Begin(C::Level2).successful());
  ASSERT_TRUE(bed.Execute(MarkErrorCommand::MarkFlawlessError(C::Level2, game::ProgressionLevelType, -1)).successful());
  // The two marks are separate: losing flawless leaves sublime standing until its own error is
  // marked.
  EXPECT_FALSE(State(C::Level2).is_flawless());
  EXPECT_TRUE(State(C::Level2).is_sublime());
  ASSERT_TRUE(bed.Execute(MarkErrorCommand::MarkSublimeError(C::Level2, game::ProgressionLevelType, -1)).successful());
  EXPECT_FALSE(State(C::Level2).is_sublime());
  EXPECT_TRUE(bed.Execute(MarkErrorCommand::MarkSublimeError(C::Level5, game::ProgressionLevelType, -1)).successful())
      << "a level never begun is left alone";
  // A shuffle needs no begun level; id 99 was never begun here and still succeeds.
  EXPECT_TRUE(bed.Execute(ShuffleWordCommand::Create(99, game::ProgressionLevelType)).successful());

  // All three commands run while the list is built, before the first check. That works because
  // each refusal leaves the player unchanged for the next.
  for (const auto& missing : {Main(C::Level5, "x"), Complete(C::Level5), Spray(C::Level5, {})}) {
    ExpectRefused(missing, "Failed to find level state for level " + std::to_string(C::Level5));
  }
  // The layout command looks its state up itself and not through FindBegunWordLevel, hence the
  // different wording.
  ExpectRefused(Layout(C::Level5, "l", {}), "Level was not marked started");
}

TEST_F(WordCommandsTest, ABeginResumesARunAndRestartsACompletedLevelWithoutPayingAgain) {
  ASSERT_TRUE(Begin(C::Level1).successful());
  ASSERT_TRUE(Main(C::Level1, "ant").successful());
  ASSERT_TRUE(Begin(C::Level1).successful());
  EXPECT_EQ(State(C::Level1).current_words_found_size(), 1) << "resumed, not restarted";
  ASSERT_TRUE(Complete(C::Level1).successful());
  // Makes Level2 the last attempted level, so the check after the restart can tell whether the
  // restart of Level1 was recorded.
  ASSERT_TRUE(Begin(C::Level2).successful());
  ASSERT_TRUE(bed.Execute(MarkErrorCommand::MarkFlawlessError(C::Level1, game::ProgressionLevelType, -1)).successful());

  ASSERT_TRUE(Begin(C::Level1).successful());
  const auto& restarted = State(C::Level1);
  EXPECT_FALSE(restarted.completed());
  EXPECT_TRUE(restarted.has_ever_been_completed());
  // The error was marked before the restart, and the new run is flawless all the same.
  EXPECT_TRUE(restarted.is_flawless());
  EXPECT_EQ(restarted.current_words_found_size(), 0);
  EXPECT_EQ(bed.Record().last_level_attempted(), C::Level2) << "a restart is no new attempt";

  ASSERT_TRUE(Main(C::Level1, "ant").successful());
  const std::int32_t coins = Coins();
  ASSERT_TRUE(Complete(C::Level1).successful());
  EXPECT_EQ(Coins(), coins) << "a replay earns no second reward";
  // Both runs are Level1's; Level2 was begun but never completed. Completing twice without a begin
  // in between, as in the first test, counts once.
  EXPECT_EQ(History().total_levels_completed(), 2) << "but counts as a completed run";
  // The replay found "ant" again, but only the first completion adds words to the history.
  EXPECT_EQ(History().total_words_found(), 1);
}

TEST_F(WordCommandsTest, ALayoutUpdateStartsTheBoardAfreshAndACompletedLevelShowsAllItsAnswers) {
  ASSERT_TRUE(Begin(C::Level1).successful());
  ASSERT_TRUE(Layout(C::Level1, "layout-a", {Coin("ant", 0)}).successful());
  ASSERT_TRUE(Spray(C::Level1, {Letter("ant", 1)}).successful());
  ASSERT_TRUE(Main(C::Level1, "ant").successful());
  ASSERT_TRUE(Layout(C::Level1, "layout-b", {Coin("tan", 0), Coin("tan", 1)}).successful());
  // The reference is kept across the commands that follow, so each later check reads the state as
  // it is then.
  const auto& state = State(C::Level1);
  EXPECT_EQ(state.current_words_found_size(), 0);
  EXPECT_EQ(state.revealed_letters_size(), 0);
  EXPECT_FALSE(state.has_used_coin_spray());
  EXPECT_EQ(state.coin_layout_size(), 2);
  // "layout-a" is applied a second time, yet the list of seen layouts keeps one entry for each
  // hash, in the order of first use.
  ASSERT_TRUE(Layout(C::Level1, "layout-a", {}).successful());
  EXPECT_EQ(std::vector<std::string>(state.seen_layouts().begin(), state.seen_layouts().end()),
            (std::vector<std::string>{"layout-a", "layout-b"}));

  ASSERT_TRUE(Complete(C::Level1).successful());
  // Comparing the serialized state covers all its fields at once, so a change to one not named in
  // this test would show too.
  const std::string before = state.SerializeAsString();
  ExpectRefused(Layout(C::Level1, "layout-c", {}),
                "No level data at hand for completed level " + std::to_string(C::Level1));
  EXPECT_EQ(state.SerializeAsString(), before) << "refused before any change";

  // The key must be the level id that Level1's template refers to, since the command loads by that
  // id and not by the template id.
  levelData.Levels["ant"] = C::LevelData(1, "crane");
  ASSERT_TRUE(Layout(C::Level1, "layout-c", {}).successful());
  // The found words are the level's answers in the order of its data, though only the completion,
  // and no word, was submitted since the last layout.
  EXPECT_EQ(std::vector<std::string>(state.current_words_found().begin(), state.current_words_found().end()),
            (std::vector<std::string>{"crane", "cra", "ran"}));
  EXPECT_TRUE(state.completed());
  EXPECT_TRUE(state.has_ever_been_completed());
}

}  // namespace
}  // namespace Vevidu::Game
