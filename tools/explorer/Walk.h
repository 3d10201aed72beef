#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Signal.h"
#include "engine/core/TestLogSink.h"
#include "engine/test/Controls.h"
#include "engine/test/ScreenCheckTable.h"
#include "match/screen/ScriptedMatchPlayer.h"
#include "tools/explorer/BootedGame.h"
#include "tools/explorer/BusyOverlayWatch.h"
#include "tools/explorer/ClaimPayments.h"
#include "tools/explorer/CommandFollower.h"
#include "tools/explorer/Interruption.h"
#include "tools/explorer/LostScore.h"
#include "tools/explorer/OwedEnds.h"
#include "tools/explorer/PassingWatch.h"
#include "tools/explorer/ReachedWatch.h"
#include "tools/explorer/ResourceChanges.h"
#include "tools/explorer/Rival.h"
#include "tools/explorer/SavedGoods.h"
#include "tools/explorer/Screens.h"
#include "tools/explorer/StepWatchdog.h"
#include "tools/explorer/TableWatch.h"
#include "tools/explorer/TutorialTaps.h"
#include "tools/explorer/WalkReport.h"

namespace Vevidu::Game {
class LobbyOnHome;
class Player;
}  // namespace Vevidu::Game

namespace Vevidu::Tools::Explorer {

using Engine::Control;
using Engine::ReachableControls;
using Engine::Touch;

// A seeded walk of the booted game as a player's thumb makes it: each step
// lists the controls the topmost layer offers, picks one (controls not yet
// pressed on this screen first, then those that last led to controls not yet
// pressed) and acts on it, or now and then presses back, pauses and resumes
// the app, or moves the clock on; a screen with nothing new left is left by
// the back key more often. On a match screen it mostly makes the move the
// scripted match player picks, so matches reach their end. Then it lets the
// game settle and checks it: panics, stuck dialogs and overlays, screens
// with nothing to touch, raw localization keys, templates nobody registered,
// coins or experience lost, and a picture of every new screen. The seed picks where the player
// starts (`StartFor`), as a player with progress boots at theirs.
class Walk {
 public:
  // Where a walk starts.
  struct Start {
    int Level = 1;
    bool TurnBased = false;         // pinned to the turn-based experiment's turn-based arm, else drawn
    bool JourneyAtItsBoss = false;  // the running duel journey climbed up to its boss
    // The home scene routes the player itself (a new player's account set-up
    // and first match) instead of showing the lobby.
    bool HomeRouting = false;
    // What the player holds besides, as one who has played that far may: set
    // up before the first step through the developer tools' commands, the
    // game's own (a task finished, a streak kept), the record (the journey's
    // lives, as the booted tests set them) and the local services' store.
    enum class Holding {
      TeamToJoin,              // a team of the services' bots is open to join
      LeadsATeam,              // leads a team with two bots in it; a bots' team is open to find
      CountedHelpUnpaid,       // a gift claimed and a help given in its team, counted by the service, never paid
      WorldOneTaskFromItsEnd,  // the first decoration world's tasks done but one, and the decor for that one
      TileSetRung,             // at the first collection rung that unlocks a set, owning a style of it it cannot boost
      SoloEvent,               // entered in the services' solo event
      TwoWinsInARow,           // the last two matches won, so a loss breaks a streak worth keeping
      JourneysLastLife,        // one life left on the running duel journey
      PaysNothing,             // the store declines every payment (the forced ads stay on); coins spent down to a few
      BankToItsPrice,          // the piggy bank saved up to its price
      SeenTheChestHelp,        // has seen the turn chests' help, which their chest then shows again
      OfficerOfATeam,          // an officer (not the leader) of a team of bots
      TeamEventEndingSoon,     // scored in the services' team event, which ends a few minutes into the walk
      TotalScoreEventEntered,  // the services' total-score event running (its seed rewritten) and entered
      SeenTheDaysOffers,       // the offers a lobby visit's planner makes first shown today
      AnnouncedButTheLeagues,  // the features' announcements seen, but the leagues'
      AnnouncedAll,            // every feature's announcement seen
      TempleOpenWithPickaxes,  // the temple open (the clocks moved into its opening) and pickaxes held
      SawThePickPrizeLanding,  // has seen the running pick-a-prize's landing dialog
    };
    std::vector<Holding> Holds;
    // "level 8, turn-based matches": for the walk's report.
    std::string Name() const;
  };
  struct Settings {
    std::uint64_t Seed = 1;
    int Steps = 400;
    double Faults = 0;        // the share of requests and socket frames the services fault
    double LostRequests = 0;  // the share of event and league requests cut before the services count them
    Start From;
    // One interruption at a suspension of the game's flows, counted from the first step.
    std::optional<Interruption> Interrupt;
    // Steps walked once the interruption was carried out, before the walk goes
    // back to the lobby and holds the ledgers; none for the walk's whole steps.
    std::optional<int> StepsAfterInterruption;
    // The walk follows one killed on purpose: the game boots again on its
    // folders, whose player already stands where the start put it.
    bool AfterAKill = false;
    // The screen checks after each step; an interrupted walk runs none. Their frames make flows wait, so a walk
    // without them counts the suspensions an interrupted one does, and walks its steps.
    bool ScreenChecks = true;
    // The step at whose start the game's sound is muted as a full-screen ad mutes it, with none under way:
    // what the walk's sound check must find.
    std::optional<int> MuteAtStep;
    // The step at whose start a busy overlay that never goes is planted on a
    // panel of the scene on top: what the walk's stuck check must report and
    // recover from.
    std::optional<int> BusyPanelAtStep;
    // The goods the killed walk's game may have saved, one of which the boot on its folders must read back.
    std::optional<BootedGame::Kept::Goods> SavedBeforeTheKill;
    // What the screen checks are told beyond the platform's rules, and their exceptions.
    Engine::ScreenCheckTable Checks;
    // The language the player picks in the game's settings after the first boot
    // ("fr"); "" keeps the one the game picked.
    std::string Language;
    // The clock moves on a day at least every this many steps, wherever the screens' back chances leave few
    // steps for a jump, so a long walk's 3,000 steps cross more than two weeks: boards, challenges and events
    // end and come round again, and their claim windows close. Fewer lets a short walk cross days.
    int StepsADayAtLeast = 200;
    // Time the player leaves the game open between the last step and the last visit home: an end that falls due
    // meanwhile lies behind no rest of the steps, only behind the visit's.
    std::chrono::seconds AwayBeforeTheLastVisit{0};
  };

  // Where a seed's walk starts. The level is 1, 8, 20 and 30 in turn from
  // seed 1, so the first matches and tutorials, the middle features and those
  // the top levels open are each walked by a quarter of the seeds. Seeds 5 to
  // 8 play their matches turn by turn, one at each level; seed 9 is a new
  // player whom the home scene routes through the account set-up and the
  // first match; seed 10 finds the duel journey at its boss, as a player who
  // climbed it does. Seeds 4 to 8, 10 to 12 and 14 to 16 also hold what the
  // plain walks seldom get: the solo event entered, the chests' help seen, a
  // team to join, led or served as an officer, a tile set's rung with a style
  // to boost, a decoration world one task from its end, two wins in a row,
  // the journey's last life, a store that declines every payment with the
  // coins spent, a piggy bank saved to its price, the total-score event
  // running and entered, the temple open with pickaxes, and the day's offers
  // and the features' announcements (all, or all but the leagues') seen, so
  // that the game, opened again, shows at its first lobby visit what comes
  // behind them. The CI's seeds 1 to 3 are plain, and so is 13.
  static Start StartFor(std::uint64_t seed);

  Walk(BootedGame& game, Settings settings, WalkReport& report);

  // Boots and walks every step; the steps taken.
  int Run();
  // The screens and dialogs the game registers, which a walk may reach.
  const std::set<std::string>& Registered() const { return screens_.Registered(); }

 private:
  // Where a control led last time: the screen on top then and the controls it offered.
  struct Outcome {
    std::string top;
    std::vector<std::string> controls;
  };
  struct Seen {
    std::set<std::string> pressed;         // controls pressed on this screen
    std::map<std::string, Outcome> ledTo;  // control to where it led
  };

  // The steps, from where the start put the player; the steps taken.
  int WalkFromTheStart(Game::LobbyOnHome& lobby);
  // Gives the player one thing the start holds; whether it holds it.
  bool SetUpHolding(Start::Holding holding);
  void Step(int step);
  void Act(const std::string& top, const std::vector<Control>& controls, nlohmann::json& line);
  const Control* Pick(const std::vector<Control>& controls, const std::string& view);
  // The controls not pressed yet where the control led last time, and those
  // behind the controls pressed there, a few screens deep (capped); -1 for
  // one never pressed.
  int NewBehind(const std::string& view, const std::string& control);
  int NewBehind(const std::string& view, const std::string& control, int depth);
  // Whether the screen offers nothing new: every control pressed, none leading to one not pressed.
  bool NothingNew(const std::string& view, const std::vector<Control>& controls);
  // A match screen with no dialog over it.
  bool OnAMatch() const;
  // A match screen whose turn is in, showing that it waits for the opponent.
  bool WaitingForOpponent() const;
  void WaitForOpponent(nlohmann::json& line);
  // The scripted match player's move on a match screen, tapped; whether there was one.
  bool PlayMatch(const std::string& top, nlohmann::json& line);
  // Taps the target a tutorial step points at, first; whether it did.
  bool FollowTheTutorial(nlohmann::json& line);
  // After that tap: a step it left as it was is stuck.
  void CheckTheTutorialTap(int step);
  void Press(const Control& control, nlohmann::json& line);
  // Carries out the walk's interruption once it falls due, at a frame's end.
  void Interrupt();
  // Whether a full-screen ad has been under way a second; it notes when the ad began.
  bool VideoPlaying();
  // The game's sound is on unless a full-screen ad is under way.
  void CheckSound(int step);
  void Touch(Engine::Vec2 at);
  void TypeInto(const Control& control, nlohmann::json& line);
  // Keeps a text typed into a field, which the game may show again as a name.
  void NoteTyped(const std::string& text);
  void Drag(const Control& control);
  double BackChance(const std::string& top, const std::vector<Control>& controls);
  void JumpClock(nlohmann::json& line);
  // The clocks move on by `by`, as a player away lets them; the rival first scores past the player where an end
  // falls in that time (noted in `line`).
  void LetTimePass(std::chrono::seconds by, nlohmann::json& line);
  // How far the clock lags behind the least it moves by the step, since the walk's first step.
  std::chrono::seconds ShortOfTheClocksPace(int step);
  void Recover(int step, const std::string& why);

  void Check(int step);
  // The player's goods against where the last holding left them and what the
  // commands recorded since (a restart, a kill's boot between); a player not
  // loaded yet (a boot under way) is held at a later step.
  void HoldTheGoods(int step);
  // A record its last save holds whole starts what the disk may hold over, for a kill to leave beside its folders.
  void NoteSaved();
  // Every sale the store counts as done was granted to the player once, and
  // every claim the services counted was paid once.
  void CheckTheLedgers(int step);
  // The ends the services say the player earned, paid once due: at a rest in the lobby, or at the walk's end.
  void HoldTheOwedEnds(int step, bool atTheEnd);
  // At a rest, what the game keeps of the events' and the league's scores; at the end, that against what the
  // services counted and the game holds unsent (`lost-score`).
  void HoldTheScores(int step, const Game::Player& player, bool atTheEnd);
  // A new player in the record (an account forgotten or deleted): the sales the store confirmed till now were
  // the earlier player's.
  void NotePlayer();
  // The back key until the lobby shows with nothing over it, a few times at most.
  void BackToTheLobby();
  // The player's last visit home before the ledgers are held: the lobby shown again, as its home button does, so
  // the payers of what ended since the last visit whose prompts ran get their turn, and again after the dialogs
  // each showing opened (`HomeVisit`). Each dialog it meets is read at rest, as the steps read them, before it is
  // closed.
  void VisitTheLobbyOnceMore(int step);
  // A dialog at rest with nothing to tap that is no toast: no tap of the player answers or closes it.
  void FindDialogWithNothingToTap(int step);
  // Whether the walk has gone its steps past the interruption.
  bool DoneAfterTheInterruption();
  // Whether the walk's interruption was carried out.
  bool Interrupted() const;
  // The player leaves the game open a couple of minutes, time enough for its periodic readings.
  void KeepOpen();
  // Follows the game's simulation manager from now on, the one each restart makes too, from the frame it stands.
  void FollowTheCommands();
  // A match's card table in view holds what stands whatever the deal and, while the player can act on it and
  // nothing moves its cards, shows the turn's cards where the turn holds them (`TableWatch`, `CardTableCheck`).
  void CheckTheTable(int step);
  Engine::Vec2 ScreenCentre() const;
  // Every feature the progression table opens at the player's level is open.
  void CheckFeatures(int step, int level);
  void CheckLogs(int step);
  std::string WithoutServicesPort(std::string line) const;
  void CheckLabels(int step);
  // Whether this walk runs the screen checks: a walk interrupted, or booted after a kill, looks for other faults.
  bool ChecksScreens() const;
  // The screen checks on the frame shown, once for each set of controls a
  // screen offers (a few times a screen at most: a match's cards change with every move).
  void CheckScreen(int step);
  // What passes over a screen (a won reward's icon, a toast) and has shown past its time since the last step.
  void FindLeftBehind(int step);
  // Frames until two in a row pose alike (nothing fades or slides), a few
  // virtual seconds at most; whether they did.
  bool ComeToRest();
  void CheckStuck(int step, const std::string& top, bool noControls);
  // A team chat shown without its room for longer than a few of its asks for it: a room that never loads.
  void CheckTheTeamRoom(int step);
  void NoteShown(int step);
  // A screen or dialog shown for the first time, at whichever frame of the step it showed.
  void NoteReached(const std::string& templatePath);
  // The picture of a screen or dialog reached, once, at its first rest.
  void Picture(const std::string& templatePath);
  double Draw() { return std::uniform_real_distribution<double>(0, 1)(random_); }

  BootedGame& game_;
  Settings settings_;
  WalkReport& report_;
  Screens screens_;
  // A step that runs for minutes of real time is a hang, whatever the virtual clock says.
  StepWatchdog watchdog_{std::chrono::seconds(150)};
  // The game's log since the last step.
  Engine::TestLogSink log_;
  std::mt19937_64 random_;
  std::map<std::string, Seen> seen_;
  std::map<std::string, int> visits_;
  std::optional<Game::ScriptedMatchPlayer> match_;
  TutorialTaps tutorialTaps_{Screens::TutorialStep};
  std::optional<TutorialTaps::Tap> tutorialTap_;  // the tutorial's target this step tapped
  std::string lastTop_;
  int sameTopSteps_ = 0;
  int backPressesOnTop_ = 0;
  int stepsWithoutControl_ = 0;             // steps in a row on one screen that offered no control
  int opponentWaits_ = 0;                   // clock moves in a row while a match waits for the opponent
  std::map<std::string, int> backIgnored_;  // back presses in a row a screen did not answer
  double busySince_ = -1;
  BusyOverlayWatch panelBusy_;  // a panel's busy overlay (a team chat reloading)
  BusyOverlayWatch roomless_;   // a team chat shown with no room known
  PassingWatch passing_;        // what passes over a screen, watched frame by frame
  ReachedWatch reached_{screens_, [this](const std::string& path) { NoteReached(path); }};
  int stepNow_ = 0;                     // the step under way, whose frames a screen first shown is reached at
  std::set<std::string> stoodAtAStep_;  // the screens and dialogs shown at a step's start, which a check may wait for
  TableWatch table_;                    // a match's card table, read at each step and each rest of its cards
  bool quitSeen_ = false;
  std::string pressed_;                     // the control this step pressed, "" for none
  std::set<std::string> checkedViews_;      // each screen with the controls it offered when checked
  std::map<std::string, int> checksOf_;     // the checks run on a screen
  std::map<std::string, int> unsettledOf_;  // the checks left out on a screen that never came to rest
  int findingPictures_ = 0;
  std::vector<std::string> typedNames_;    // every text typed into a field, and what the field kept of it
  std::optional<Engine::Vec2> lastTouch_;  // where the last tap went, for a second one
  int stepsAfterInterruption_ = 0;
  std::chrono::system_clock::time_point walkStartedAt_;  // the services' clock at the first step
  double videoSince_ = -1;               // when the stand-in's full-screen ad on show began, -1 for none
  Engine::Subscription inFrameRestart_;  // a restart from a tap, waiting for the next frame's taps
  std::optional<std::int64_t> playerId_;
  std::set<std::string> salesOfEarlierPlayers_;
  ResourceChanges changes_;      // what the commands recorded of the goods since they were last held
  ClaimPayments payments_;       // the claims the record settled, against the goods of the commands that settled them
  SavedGoods saved_;             // what the disk may hold of the goods, for a kill
  Rival rival_{settings_.Seed};  // scores past the player shortly before the ends the walk's clock moves cross
  // A walk after a kill cannot see what the killed process settled.
  OwedEnds owedEnds_{!settings_.AfterAKill};
  LostScore scores_;
  CommandFollower follower_{{&changes_, &payments_, &saved_, &owedEnds_, &scores_}};
  Engine::Subscription followEachFrame_;
  // Where the goods were last held: the player's, or those the killed walk's game may have saved.
  std::optional<BootedGame::Kept::Goods> held_;
  bool heldBeforeTheKill_ = false;
};

}  // namespace Vevidu::Tools::Explorer
