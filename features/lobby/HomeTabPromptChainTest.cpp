// The home tab's chain of automatic prompts over scripted feature answers:
// what stops it, what waits, the reward pops' order and skips, the
// daily-leaderboard dialog's own pops and the temple and piggy-bank links.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/time/DateTime.h"
#include "engine/core/Task.h"
#include "engine/scene/Node.h"
#include "features/lobby/HomeTabContent.h"
#include "features/lobby/HomeTabPrompts.h"
#include "features/planner/InterstitialResult.h"
#include "game/competitions/tuning_events.pb.h"
#include "game/player/player.pb.h"
#include "match/testing/MatchTestBed.h"
#include "player/testing/PlayerTestBed.h"
#include "services/social/events/EventInstance.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/testing/FakeUXScriptManager.h"
#include "ui/testing/UiTestBed.h"

namespace Vevidu::Game {
namespace {

using EventInstance = Services::Social::EventInstance;

// Answers as a test sets it and logs every pop-up it is asked to open and
// every reward it is asked to pay, in order. A reward pays by removing the
// player's state, as the collect commands do.
class ScriptedPrompts : public HomeTabPrompts {
 public:
  // Keeps a reference to the caller's player record rather than a copy, because the score pays
  // erase states from it and the tests then look at that same record.
  explicit ScriptedPrompts(game::Player& record) : record_(record) {}

  // An event of the catalogue, ended unless told otherwise.
  void AddEvent(std::int64_t id, bool ended = true, bool leaderboard = true) {
    // The event ends a full day before or after one reading of the clock, so the time a test takes
    // to run cannot turn a running event into an ended one.
    auto event = std::make_unique<EventInstance>();
    event->UniqueId = id;
    const Common::DateTime now = Common::DateTime::UtcNow();
    event->StartsOn = now.AddDays(-2);
    event->EndsOn = ended ? now.AddDays(-1) : now.AddDays(1);
    // The event is held through a pointer of its own, so the addresses GetEvent hands out stay
    // valid while more events are added. The tab keeps such raw pointers in its scratch list
    // during a pay.
    events_[id] = std::move(event);
    // An id left out here still has an event but no board, which is how event 74 is set up to be
    // skipped.
    if (leaderboard) leaderboards_.insert(id);
  }
  // A reward tier with grants for the rank.
  void Reward(std::int64_t id, std::int32_t rank, std::int32_t score = 0) {
    // Creates the tier and the rank together, so the getters can tell from rewards_ alone whether
    // an id has a reward. Events added without this call get an empty answer. The score reaches
    // only the daily-leaderboard answer; score events carry just the tier and the rank.
    tiers_[id].set_chest_type("gold");
    rewards_[id] = {rank, score};
  }

  // A yes is logged when the question is asked, so the matching Show call adds nothing. The intros
  // and seasonal dialogs below work the same way.
  bool ShouldShowSkipItIntro() override { return Opens(skipIt, "skip-it intro"); }
  void ShowSkipItIntro() override {}
  std::shared_ptr<InterstitialResult> GetPlannerPrompt() override {
    // Logged even when the answer is null, which marks that the chain got this far. A log without
    // this entry shows that an earlier link ended the chain.
    log.push_back("planner asked");
    return plannerPrompt;
  }
  Engine::Task<bool> ShowPlannerPrompt(std::shared_ptr<InterstitialResult> /*result*/) override {
    log.push_back("planner prompt");
    return Engine::Task<bool>::FromResult(true);
  }

  // Null stands for an event the catalogue does not know, as with event 73, whose state must then
  // stay pending.
  const EventInstance* GetEvent(std::int64_t eventId) override {
    const auto found = events_.find(eventId);
    return found != events_.end() ? found->second.get() : nullptr;
  }
  Engine::Task<bool> HasLeaderboard(const EventInstance& event) override {
    return Engine::Task<bool>::FromResult(leaderboards_.contains(event.UniqueId));
  }
  // Both score kinds read the same table, so an id has one rank whichever kind of state names it.
  // The kind shows only in which Trigger method the tab calls, and so in the word "high" or
  // "total" in the log.
  ScoreEventReward GetHighScoreReward(const EventInstance& event) override { return ScoreReward(event); }
  ScoreEventReward GetTotalScoreReward(const EventInstance& event) override { return ScoreReward(event); }
  // Ignores which board is asked for. Whether an id counts as daily or weekly comes from the
  // player's state map that holds it, and the tab passes that on when it pays.
  DailyLeaderboardReward GetDailyLeaderboardReward(const EventInstance& event, bool /*isDaily*/) override {
    const auto found = rewards_.find(event.UniqueId);
    if (found == rewards_.end()) return {};
    return {&tiers_[event.UniqueId], found->second.first, found->second.second};
  }
  Engine::Task<void> TriggerHighScoreReward(const EventInstance& event, std::int32_t rank,
                                            const game::BaseEventReward* /*tier*/) override {
    // The state goes before the pay is handed out, so it is already missing while a held pay is
    // still open. A second chain started in that time would find nothing to pay for this id and
    // move on to the later links.
    record_.mutable_event_high_score_states()->erase(event.UniqueId);
    return Pay("high " + std::to_string(event.UniqueId) + " rank " + std::to_string(rank));
  }
  Engine::Task<void> TriggerTotalScoreReward(const EventInstance& event, std::int32_t rank,
                                             const game::BaseEventReward* /*tier*/) override {
    record_.mutable_event_total_score_states()->erase(event.UniqueId);
    return Pay("total " + std::to_string(event.UniqueId) + " rank " + std::to_string(rank));
  }
  Engine::Task<void> TriggerDailyLeaderboardReward(const EventInstance& event, std::int32_t rank,
                                                   const game::BaseEventReward* /*tier*/, bool isDaily,
                                                   std::int32_t score) override {
    // Puts board, rank and score into one entry, for example "daily 81 rank 2 score 340", so a
    // mix-up between any of them shows in the comparison. The player's daily and weekly states
    // stay as they are, unlike in the two score pays.
    return Pay(std::string(isDaily ? "daily " : "weekly ") + std::to_string(event.UniqueId) + " rank " +
               std::to_string(rank) + " score " + std::to_string(score));
  }

  bool ShouldShowRankingChallengeIntro() override { return Opens(rankingIntro, "ranking intro"); }
  Engine::Task<bool> ShowRankingChallengeIntro() override { return Engine::Task<bool>::FromResult(true); }
  Engine::Task<bool> CheckRankingChallengeRewards() override {
    // Logged on every question, whatever the answer, so it marks the point between the rewards and
    // the prompts. A true answer ends the chain here, before the planner is asked.
    log.push_back("ranking results asked");
    return Engine::Task<bool>::FromResult(rankingResults);
  }
  bool TryShowFeatureUnlockedDialog() override { return Opens(featureUnlocked, "feature unlocked"); }
  bool ShouldShowSeasonalStart() override { return Opens(seasonalStart, "seasonal start"); }
  // False means that the season had no dialog to open although its start was due. The chain must
  // then go on to the next link instead of counting the visit as used.
  bool ShowSeasonalStart() override { return seasonHasDialogs; }
  bool ShouldShowSeasonalReminder() override { return Opens(seasonalReminder, "seasonal reminder"); }
  bool ShowSeasonalReminder() override { return seasonHasDialogs; }
  bool IsDailyLeaderboardUnlocked() override { return dailyUnlocked; }
  bool HasActiveDailyAndWeeklyBoards() override { return dailyBoards; }
  Engine::Task<bool> ShowDailyLeaderboard(std::string source, bool defaultDailyTab) override {
    log.push_back("daily leaderboard " + source + (defaultDailyTab ? " daily tab" : " weekly tab"));
    return Engine::Task<bool>::FromResult(true);
  }
  // Silent, unlike the questions that go through Opens: the entry comes from BeginPickPrize, so it
  // proves the screen was really begun. The piggy bank is logged the same way.
  bool ShouldShowPickPrize() override { return pickPrize; }
  Engine::Task<void> BeginPickPrize(std::string source) override {
    log.push_back("pick-a-prize " + source);
    return Engine::CompletedTask();
  }
  Engine::Task<bool> TryShowTempleReminder() override {
    // Not due is answered at once and leaves no entry, so the chain runs straight on to the piggy
    // bank.
    if (!templeDue) return Engine::Task<bool>::FromResult(false);
    log.push_back("temple reminder");
    // The promise stays with the test, which decides when the reminder closes. Until then the
    // returned task is open and the chain waits on it. A further call would replace the promise.
    templeReminder = std::make_unique<Engine::Promise<bool>>();
    return templeReminder->GetTask();
  }
  Engine::Task<void> BeginTemple(std::string source, bool back) override {
    log.push_back("temple " + source + (back ? " back" : ""));
    return Engine::CompletedTask();
  }
  bool ShouldShowPiggyBank() override { return piggyBank; }
  void ShowPiggyBank(std::string source) override { log.push_back("piggy bank " + source); }

  // Pays that were asked for but are held open; the next waits until the first is closed.
  void ClosePay() {
    // The promise is taken out of the list before it is completed, since completing it may resume
    // the chain and the chain may add the next held pay to this same list. At least one pay must
    // be open when this is called.
    auto pay = std::move(heldPays.front());
    heldPays.erase(heldPays.begin());
    pay->SetResult();
  }

  bool skipIt = false;
  std::shared_ptr<InterstitialResult> plannerPrompt;
  bool rankingIntro = false;
  bool rankingResults = false;
  bool featureUnlocked = false;
  bool seasonalStart = false;
  bool seasonalReminder = false;
  // Matters only while a seasonal question answers yes; it is then the result of the Show call.
  bool seasonHasDialogs = true;
  // With the two daily answers on by default, the dialog depends on the player's own data: a fresh
  // player has no daily-leaderboard state, so it does not pop in tests that leave that state
  // alone.
  bool dailyUnlocked = true;
  bool dailyBoards = true;
  bool pickPrize = false;
  bool templeDue = false;
  // On by default because the piggy bank is the last link: its entry at the end of a log shows
  // that every link before it let the chain go on.
  bool piggyBank = true;
  bool holdPays = false;
  std::unique_ptr<Engine::Promise<bool>> templeReminder;
  std::vector<std::unique_ptr<Engine::Promise<void>>> heldPays;
  std::vector<std::string> log;

 private:
  // Logs only a yes, so links that were asked and had nothing to show leave no trace in the
  // expected logs.
  bool Opens(bool due, const char* name) {
    if (due) log.emplace_back(name);
    return due;
  }
  ScoreEventReward ScoreReward(const EventInstance& event) {
    const auto found = rewards_.find(event.UniqueId);
    if (found == rewards_.end()) return {};
    // The tier pointer leads into tiers_, whose elements do not move as others are added, so the
    // tab may hold it until the pay is made.
    return {&tiers_[event.UniqueId], found->second.first};
  }
  // The entry is written before the pay is held, so the log tells which pay has started, not which
  // has finished.
  Engine::Task<void> Pay(std::string what) {
    log.push_back("pay " + what);
    if (!holdPays) return Engine::CompletedTask();
    heldPays.push_back(std::make_unique<Engine::Promise<void>>());
    return heldPays.back()->GetTask();
  }

  game::Player& record_;
  std::map<std::int64_t, std::unique_ptr<EventInstance>> events_;
  std::set<std::int64_t> leaderboards_;
  // Rank first, then score, by event id.
  std::map<std::int64_t, std::pair<std::int32_t, std::int32_t>> rewards_;
  std::map<std::int64_t, game::BaseEventReward> tiers_;
};

// Quarter-second frames: the start-up quiet time passes in few of them.
Engine::HarnessConfig CoarseFrames() {
  Engine::HarnessConfig config;
  // At this step the default 61 seconds pass in 244 frames.
  config.fixedDelta = 0.25;
  return config;
}

// A home tab on its own, over a player and the UI framework; the start-up
// quiet time has passed unless a test says otherwise.
class ChainWorld {
 public:
  // The default lies just over the 60 seconds of DailyPopQuietSeconds, so the daily-leaderboard
  // dialog is free to pop unless the player's data or the answers forbid it.
  explicit ChainWorld(double secondsSinceStartup = 61)
      : ui(CoarseFrames()), players(Testing::MatchTestBed::BasicPack()), prompts(players.Record()) {
    // The locator keeps only a pointer to this world's scripts, which is why the destructor sets
    // it back to null before the next world is built.
    ServiceLocator::SetUXScripts(&scripts);
    // The time passes before the tab exists, so the tab itself does not tick through these frames.
    // Zero leaves the harness where it starts.
    if (secondsSinceStartup > 0) ui.Harness.Advance(secondsSinceStartup);
    // The tab is created bare, without Init or Display being called here: the tests drive the
    // chain alone and bind none of the widgets.
    home = &Engine::Node::Create("Home", ui.Bindings.UI.SceneCanvas).AddComponent<HomeTabContent>();
    home->SetPrompts(&prompts);
  }
  ~ChainWorld() { ServiceLocator::SetUXScripts(nullptr); }

  // Starts a chain and runs frames until it ends or waits on a pop-up.
  Engine::Task<void> Run() {
    // The task is returned even when it is still open, so a test can check both that the chain
    // waits on a pop-up and that it ends later.
    Engine::Task<void> chain = home->PromptInterstitial();
    Frames(3);
    return chain;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      ui.Harness.Frame();
      players.Manager().Update();
    }
  }
  // Indexing the map adds the state, and the event id inside it repeats the key. The score states
  // are what the chain reads as pending rewards.
  void HighScoreState(std::int64_t id) { (*players.Record().mutable_event_high_score_states())[id].set_event_id(id); }
  void TotalScoreState(std::int64_t id) { (*players.Record().mutable_event_total_score_states())[id].set_event_id(id); }
  // Asking for the mutable message creates it, so a mere call gives the player daily-leaderboard
  // state even if no field is set. A test of a player without that state must not call this.
  game::DailyLeaderboardState& Daily() { return *players.Record().mutable_daily_leaderboard_state(); }
  std::int32_t Flag(const std::string& name) {
    const auto found = players.Record().flags().find(name);
    // An absent flag reads as -1, which keeps "never popped" apart from a stored 0.
    return found != players.Record().flags().end() ? found->second : -1;
  }

  UiTestBed ui;
  // Must stay above prompts: members are built in the order they are declared, and prompts takes a
  // reference to this player's record.
  PlayerTestBed players;
  FakeUXScriptManager scripts;
  ScriptedPrompts prompts;
  // The component belongs to its node on the UI canvas; this pointer does not own it.
  HomeTabContent* home = nullptr;
};

using Log = std::vector<std::string>;

// Event 71 is a pending high-score reward and 72 a pending total-score reward in every case. An
// open dialog or a running script holds back even these; a due prompt does not, and it comes only
// after them.
TEST(HomeTabPromptChainTest, WhatStopsTheChainBeforeTheRewardsAndWhatLetsItGoOn) {
  struct Case {
    const char* name;
    bool dialogOpen;
    bool scriptActive;
    bool skipIt;
    bool plannerDue;
    Log expected;
  };
  const Case cases[] = {
      {"a dialog already open: no link runs", true, false, true, true, {}},
      {"a tutorial script running: no link runs", false, true, true, true, {}},
      {"the rewards are paid, then the skip-it intro comes first and ends the chain",
       false,
       false,
       true,
       true,
       {"pay high 71 rank 1", "pay total 72 rank 3", "ranking results asked", "skip-it intro"}},
      {"a planner prompt due: the rewards are paid, then it shows",
       false,
       false,
       false,
       true,
       {"pay high 71 rank 1", "pay total 72 rank 3", "ranking results asked", "planner asked", "planner prompt"}},
      {"no prompt due: the rewards are paid and the chain goes on",
       false,
       false,
       false,
       false,
       {"pay high 71 rank 1", "pay total 72 rank 3", "ranking results asked", "planner asked",
        "piggy bank auto_popup"}},
  };
  for (const Case& c : cases) {
    ChainWorld world;
    world.prompts.AddEvent(71);
    world.prompts.AddEvent(72);
    world.prompts.Reward(71, 1);
    world.prompts.Reward(72, 3);
    world.HighScoreState(71);
    world.TotalScoreState(72);
    world.scripts.active = c.scriptActive;
    world.prompts.skipIt = c.skipIt;
    // An empty result is enough, since the chain only has to see that it is not null.
    if (c.plannerDue) world.prompts.plannerPrompt = std::make_shared<InterstitialResult>();
    if (c.dialogOpen) (void)AlertDialog::Display("Hello", "A dialog", "OK", false);
    const Engine::Task<void> chain = world.Run();
    // The chain ends successfully in the blocked cases too: it does nothing rather than waiting
    // for the dialog or the script to go away.
    EXPECT_TRUE(chain.IsCompletedSuccessfully()) << c.name;
    EXPECT_EQ(world.prompts.log, c.expected) << c.name;
    // Each log that is not empty starts with the pay of 71, so an empty one means that its state
    // must still be there. This shows that a blocked visit loses no reward.
    const bool paid = !c.expected.empty();
    EXPECT_EQ(world.players.Record().event_high_score_states().contains(71), !paid) << c.name << ": waits or is paid";
  }
}

TEST(HomeTabPromptChainTest, PendingScoreRewardsArePaidOneAfterTheOtherThenTheChainGoesOn) {
  ChainWorld world;
  world.prompts.holdPays = true;
  // 70 is still running, 73 unknown, 74 has no board and 75 no tier: each waits for a later visit.
  for (const std::int64_t id : {70, 71, 72, 74, 75, 76}) world.prompts.AddEvent(id, id != 70, id != 74);
  // The rank is the id less 69, so 71 gets rank 2 and 72 rank 3, and each logged pay can be told
  // from the others. Events 70, 73 and 74 get a tier as well, so a missing tier cannot be the
  // reason they are skipped; 75 gets none for just that reason.
  for (const std::int64_t id : {70, 71, 72, 73, 74}) world.prompts.Reward(id, static_cast<std::int32_t>(id - 69));
  world.prompts.Reward(76, 9);
  for (const std::int64_t id : {70, 71, 72, 73, 74, 75}) world.HighScoreState(id);
  world.TotalScoreState(76);

  const Engine::Task<void> chain = world.Run();
  EXPECT_EQ(world.prompts.log, (Log{"pay high 71 rank 2"})) << "the second waits for the first";
  // The list holds 71 and 72 while the first pay is still open, so it is complete before paying
  // starts. Event 76 is not in it, because the total-score rewards are listed only after the
  // high-score ones are paid.
  EXPECT_EQ(world.home->ScratchEventRewards().size(), 2U);
  world.prompts.ClosePay();
  world.Frames(2);
  EXPECT_EQ(world.prompts.log.back(), "pay high 72 rank 3");
  world.prompts.ClosePay();
  world.Frames(2);
  EXPECT_EQ(world.prompts.log.back(), "pay total 76 rank 9");
  // The total-score pay is still held, so the chain may not have ended or asked a later link.
  EXPECT_FALSE(chain.IsCompleted());
  world.prompts.ClosePay();
  world.Frames(2);
  EXPECT_TRUE(chain.IsCompletedSuccessfully());
  // The ranking results are asked only after the last pay has closed. A protobuf map has no fixed
  // order of iteration, so expecting 71 before 72 also holds the tab to an order of its own.
  EXPECT_EQ(world.prompts.log, (Log{"pay high 71 rank 2", "pay high 72 rank 3", "pay total 76 rank 9",
                                    "ranking results asked", "planner asked", "piggy bank auto_popup"}));
  for (const std::int64_t id : {70, 73, 74, 75})
    EXPECT_TRUE(world.players.Record().event_high_score_states().contains(id)) << id << " stays pending";
}

// The lobby shown again while its chain still waits on a reward's sequence: the second visit's chain is the one
// running, so nothing is asked twice and each prompt comes once, after the reward.
TEST(HomeTabPromptChainTest, AVisitWhileTheChainRunsJoinsItRatherThanStartingASecond) {
  ChainWorld world;
  world.prompts.holdPays = true;
  world.prompts.AddEvent(71);
  world.prompts.Reward(71, 2);
  world.HighScoreState(71);

  const Engine::Task<void> first = world.Run();
  // The first pay is held open and has already removed the state of 71. A separate second chain
  // would therefore find no reward and log "ranking results asked" at once; the single entry
  // expected below rules that out.
  const Engine::Task<void> second = world.Run();
  EXPECT_EQ(world.prompts.log, (Log{"pay high 71 rank 2"}));
  EXPECT_FALSE(second.IsCompleted()) << "it waits for the chain that runs";
  world.prompts.ClosePay();
  world.Frames(2);
  // One closed pay ends both tasks, and the later links appear once in the log, not once for each
  // visit.
  EXPECT_TRUE(first.IsCompletedSuccessfully());
  EXPECT_TRUE(second.IsCompletedSuccessfully());
  EXPECT_EQ(world.prompts.log,
            (Log{"pay high 71 rank 2", "ranking results asked", "planner asked", "piggy bank auto_popup"}));
}

// The weekly state is added to the player before the daily ones, so the expected order comes from
// the tab and not from the order of setting up.
TEST(HomeTabPromptChainTest, DailyBoardsPayBeforeWeeklyOnesWithTheirScores) {
  ChainWorld world;
  world.prompts.AddEvent(81);
  world.prompts.AddEvent(82);
  // Still running, and it has a tier from the Reward call below, so only its end date keeps it
  // from being paid.
  world.prompts.AddEvent(83, false);
  world.prompts.Reward(81, 2, 340);
  world.prompts.Reward(82, 1, 12);
  world.prompts.Reward(83, 1, 5);
  (*world.Daily().mutable_weekly_leaderboard_event_states())[82];
  (*world.Daily().mutable_daily_leaderboard_event_states())[81];
  (*world.Daily().mutable_daily_leaderboard_event_states())[83];
  // Switched off so that the log ends with the last question asked. The daily-leaderboard dialog
  // stays away too, as this player has no turns or weekly wins recorded.
  world.prompts.piggyBank = false;
  const Engine::Task<void> chain = world.Run();
  EXPECT_TRUE(chain.IsCompletedSuccessfully());
  EXPECT_EQ(world.prompts.log, (Log{"pay daily 81 rank 2 score 340", "pay weekly 82 rank 1 score 12",
                                    "ranking results asked", "planner asked"}));
}

// Most cases also switch on a link that comes later in the chain. Its absence from the log shows
// that the earlier link ended the chain, not merely that it ran.
TEST(HomeTabPromptChainTest, TheLinksAfterTheRewardsEndTheChainInTheirOrder) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; each changes only
    // the answers of its own world.
    void (*set)(ScriptedPrompts&);
    Log log;
  };
  const Case cases[] = {
      {"the ranking-challenge intro",
       [](ScriptedPrompts& p) { p.rankingIntro = p.featureUnlocked = true; },
       {"ranking results asked", "planner asked", "ranking intro"}},
      {"ranking-challenge results shown",
       [](ScriptedPrompts& p) { p.rankingResults = p.featureUnlocked = true; },
       {"ranking results asked"}},
      {"a feature unlocked",
       [](ScriptedPrompts& p) { p.featureUnlocked = p.seasonalStart = true; },
       {"ranking results asked", "planner asked", "feature unlocked"}},
      {"the season's start before its reminder",
       [](ScriptedPrompts& p) { p.seasonalStart = p.seasonalReminder = true; },
       {"ranking results asked", "planner asked", "seasonal start"}},
      {"the season's reminder",
       [](ScriptedPrompts& p) { p.seasonalReminder = p.pickPrize = true; },
       {"ranking results asked", "planner asked", "seasonal reminder"}},
      {"a season without dialogs of its own leaves the visit to the next link",
       [](ScriptedPrompts& p) {
         p.seasonalStart = p.seasonalReminder = p.pickPrize = true;
         // Both seasonal questions answer yes and are logged, but neither opens a dialog, so the
         // visit is still free for pick-a-prize.
         p.seasonHasDialogs = false;
       },
       {"ranking results asked", "planner asked", "seasonal start", "seasonal reminder", "pick-a-prize auto_popup"}},
      {"pick-a-prize before the temple",
       [](ScriptedPrompts& p) { p.pickPrize = p.templeDue = true; },
       {"ranking results asked", "planner asked", "pick-a-prize auto_popup"}},
      {"a temple reminder not due lets the piggy bank run",
       [](ScriptedPrompts& /*p*/) {},
       {"ranking results asked", "planner asked", "piggy bank auto_popup"}},
  };
  for (const Case& c : cases) {
    // A new world for each case, so that no log entry, flag or paid state carries over from the
    // one before.
    ChainWorld world;
    c.set(world.prompts);
    const Engine::Task<void> chain = world.Run();
    EXPECT_TRUE(chain.IsCompletedSuccessfully()) << c.name;
    EXPECT_EQ(world.prompts.log, c.log) << c.name;
  }
}

// A planner prompt may be due at every visit (a league season left unclaimed): the challenge's results, which pay
// its ended days and weeks, come first and leave the prompt to the next visit.
TEST(HomeTabPromptChainTest, TheChallengesResultsShowBeforeAPlannerPromptDue) {
  ChainWorld world;
  world.prompts.rankingResults = true;
  // Due at the same time as the results. The expected log has no "planner asked", so the planner
  // is not even consulted on this visit.
  world.prompts.plannerPrompt = std::make_shared<InterstitialResult>();
  const Engine::Task<void> chain = world.Run();
  EXPECT_TRUE(chain.IsCompletedSuccessfully());
  EXPECT_EQ(world.prompts.log, (Log{"ranking results asked"}));
}

// In the log, "temple reminder" is the reminder opening, while "temple reminder_popup" is the
// temple itself begun with the source "reminder_popup". A back step would add " back" to that
// second entry.
TEST(HomeTabPromptChainTest, TheTempleReminderOnceClosedLeadsToTheTemple) {
  ChainWorld world;
  world.prompts.templeDue = true;
  const Engine::Task<void> chain = world.Run();
  EXPECT_FALSE(chain.IsCompleted()) << "waits for the reminder to close";
  EXPECT_EQ(world.prompts.log.back(), "temple reminder");
  // Closes the reminder, which completes the task the chain waits on; the temple is begun only
  // after this.
  world.prompts.templeReminder->SetResult(true);
  world.Frames(1);
  EXPECT_TRUE(chain.IsCompletedSuccessfully());
  EXPECT_EQ(world.prompts.log,
            (Log{"ranking results asked", "planner asked", "temple reminder", "temple reminder_popup"}))
      << "the temple opens as the screen it is, without a back step, and the piggy bank waits";
}

// The counts sit on both sides of each limit. After a pop at 12 turns, 23 turns are 11 more and
// not enough, while 24 are 12 more and pop again. After a pop at 5 wins, 9 are 4 more and not
// enough, while 10 are 5 more. With no flag, 12 turns or 5 wins pop and 11 turns or 4 wins do not.
TEST(HomeTabPromptChainTest, TheDailyLeaderboardPopsOncePerTwelveTurnsOrFiveWeeklyWins) {
  struct Case {
    const char* name;
    std::int32_t turns;
    std::int32_t dailyFlag;  // -1: absent
    std::int32_t wins;
    std::int32_t weeklyFlag;
    // Empty when the dialog should stay closed; the chain then has to reach the piggy bank.
    std::optional<std::string> shown;
    std::int32_t dailyAfter;
    // Only the flag of the tab that popped moves. When both are due, the daily tab takes the visit
    // and the weekly flag stays absent, so the 5 wins still count for a later one.
    std::int32_t weeklyAfter;
  };
  const Case cases[] = {
      {"12 turns, never popped", 12, -1, 0, -1, "daily leaderboard auto_daily daily tab", 12, -1},
      {"23 turns, popped at 12", 23, 12, 0, -1, std::nullopt, 12, -1},
      {"24 turns, popped at 12", 24, 12, 0, -1, "daily leaderboard auto_daily daily tab", 24, -1},
      {"11 turns", 11, -1, 4, -1, std::nullopt, -1, -1},
      {"5 wins while the daily does not hold", 23, 12, 5, -1, "daily leaderboard auto_weekly weekly tab", 12, 5},
      {"the daily comes first", 12, -1, 5, -1, "daily leaderboard auto_daily daily tab", 12, -1},
      {"9 wins, popped at 5", 0, -1, 9, 5, std::nullopt, -1, 5},
      {"10 wins, popped at 5", 0, -1, 10, 5, "daily leaderboard auto_weekly weekly tab", -1, 10},
  };
  for (const Case& c : cases) {
    ChainWorld world;
    world.Daily().set_player_history_turns_recorded(c.turns);
    world.Daily().set_num_weekly_wins(c.wins);
    auto& flags = *world.players.Record().mutable_flags();
    // A -1 is not written, so the flag is truly absent and the case tests a player who has never
    // seen the dialog.
    if (c.dailyFlag >= 0) flags[HomeTabContent::DailyPopFlag] = c.dailyFlag;
    if (c.weeklyFlag >= 0) flags[HomeTabContent::WeeklyPopFlag] = c.weeklyFlag;
    (void)world.Run();
    world.Frames(3);
    // Only the last entry is compared, because the ranking results and the planner are asked
    // before the dialog in each case.
    const std::string last = world.prompts.log.back();
    EXPECT_EQ(last, c.shown.value_or("piggy bank auto_popup")) << c.name;
    EXPECT_EQ(world.Flag(HomeTabContent::DailyPopFlag), c.dailyAfter) << c.name;
    EXPECT_EQ(world.Flag(HomeTabContent::WeeklyPopFlag), c.weeklyAfter) << c.name;
  }
}

// Each case breaks one condition and leaves the others met. The 30 turns set below, with no flag
// stored, are well over the 12 needed, so they cannot be what keeps the dialog closed.
TEST(HomeTabPromptChainTest, TheDailyLeaderboardNeverPopsWithoutItsConditions) {
  struct Case {
    const char* name;
    double secondsSinceStartup;
    bool unlocked;
    bool boards;
    bool state;
  };
  const Case cases[] = {
      {"in the first 60 s after start-up", 30, true, true, true},
      {"the feature locked", 61, false, true, true},
      {"the daily or the weekly board without its event", 61, true, false, true},
      {"the player without daily-leaderboard state", 61, true, true, false},
  };
  for (const Case& c : cases) {
    ChainWorld world(c.secondsSinceStartup);
    world.prompts.dailyUnlocked = c.unlocked;
    world.prompts.dailyBoards = c.boards;
    // In the last case Daily() is not called at all, since the call alone would create the state
    // whose absence is tested.
    if (c.state) world.Daily().set_player_history_turns_recorded(30);
    (void)world.Run();
    EXPECT_EQ(world.prompts.log.back(), "piggy bank auto_popup") << c.name;
    // A visit that does not pop must not write the flag, or the turns recorded so far would be
    // used up without the player having seen the dialog.
    EXPECT_EQ(world.Flag(HomeTabContent::DailyPopFlag), -1) << c.name;
  }
}

}  // namespace
}  // namespace Vevidu::Game
