#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/environment/Environment.h"
#include "engine/core/Task.h"
#include "engine/test/Harness.h"
#include "game/commands/commands.pb.h"
#include "tools/explorer/ResourceChanges.h"
#include "tools/localservices/ServiceHost.h"

namespace Vevidu::Tools::Explorer {

// The real client as a player boots it: the game's own start-up graph and
// templates, headless on a virtual clock at a phone's size, against the local
// services on a loopback port, each in a fresh folder of its own. Its keys are
// drawn for this run, never kept. The clock never runs ahead of a reply still
// on the wire: each frame first waits for the outstanding exchanges, bounded,
// and hands their replies on in the order sent; the services' clock stands
// at the device's, so a seed's walk meets the same times each run.
class BootedGame {
 public:
  struct Paths {
    std::filesystem::path Seeds;
    // The compiled localization sets are served from "Localization" beside it.
    std::filesystem::path ContentPack;
  };
  // The screen the game is drawn at, in pixels.
  struct Size {
    int Width = 540;
    int Height = 1170;
    std::string Name() const { return std::to_string(Width) + "x" + std::to_string(Height); }
  };

  // The services' seeded total-score event.
  static constexpr std::int64_t TotalScoreEvent = 4102;
  // What the services' seeds hold besides for one walk.
  struct Seeds {
    // The services' turn-based experiment enrols the player in its turn-based
    // arm, and every match the player starts is played turn by turn.
    bool TurnBasedArm = false;
    // The services' total-score event runs from before the walk for two
    // weeks, first in the catalogue, so the events' strip shows it.
    bool TotalScoreEventRunning = false;
  };
  // What a walk killed on purpose leaves for a new process to boot on: the
  // services' and the game's folders as the disk has them, the game's keys of
  // that run and the time it stood at. Written beside the walk's report with
  // the owner's rights alone; the keys are this run's, drawn for it.
  struct Kept {
    std::filesystem::path ServicesFolder;
    std::filesystem::path GameFolder;
    std::string SaveCipherSaltHex;
    std::string AdMediationKey;
    std::string StoreReceiptKey;
    std::chrono::sys_seconds Now{};
    // The player's goods the disk may hold (`SavedGoods`), one of which the boot on the folders must read back.
    struct Goods {
      std::int64_t PlayerId = 0;
      std::vector<ResourceChanges::Goods> Held;
    };
    std::optional<Goods> Saved;
    void Write(const std::filesystem::path& file) const;
    static Kept Read(const std::filesystem::path& file);
  };

  // The services draw the ids they hand out from `seed`. `culture` is the
  // device's, as its language and region settings give it ("fr-FR"; "" for
  // the machine's): the process's default locale, which the game's numbers
  // and dates follow, and the device's preferred locale. With `kept`, the
  // game boots again on the folders and keys of a killed walk, at its time.
  BootedGame(const Paths& paths, std::uint64_t seed, Seeds seeds, Size size, const std::string& culture,
             const std::optional<Kept>& kept = std::nullopt);
  // Whether `culture` is a language tag the device's locale data knows.
  static bool KnowsCulture(const std::string& culture);
  // The device's culture the walk set, "" for the machine's.
  const std::string& Culture() const { return culture_; }
  ~BootedGame();
  BootedGame(const BootedGame&) = delete;
  BootedGame& operator=(const BootedGame&) = delete;

  // Full-screen ads as the confirm dialog that stands in for them (`true`, the
  // default outside production) or as the ad stand-in's own, which play a
  // countdown muted, as the game's "--simulated-ads" switch chooses.
  void SimulateAds(bool simulated);
  // Boots (the first time) or restarts and runs until home or a panic; whether home.
  bool BootHome();
  // Sets the game's language as its settings' language list does (the player's
  // locale preference, saved, then the game's restart) and opens the game again
  // at home; false for a locale the game does not offer or a boot that fails.
  bool ChooseLanguage(const std::string& locale);
  // What a new process needs to boot again where this one stands.
  Kept Keep() const;
  // The game's data folder, as the device's disk holds it.
  const std::filesystem::path& GameFolder() const { return folders_.Game; }
  // Called at the end of each frame (an interruption waiting to fall due).
  void SetAfterFrame(std::function<void()> afterFrame) { afterFrame_ = std::move(afterFrame); }
  // One frame, after the replies on the wire (at most `wireBound`) have arrived.
  void Frame();
  // Waits for the work the frames handed off the main thread (a save being written) to end, handing nothing on.
  void FinishOffThreadWork();
  // Frames until no busy overlay shows and nothing is on the wire, at least
  // `minimumSeconds` and at most `capSeconds` of virtual time; whether it settled.
  bool Settle(double minimumSeconds, double capSeconds);
  // Time passes with the app open, between two frames: real time, and with
  // it the device's clock, the game's own and the services', moves on.
  void JumpClock(std::chrono::seconds by);
  // Gives the player at home the progress of one who has played up to
  // `level`: the first matches and tutorials past and the experience of the
  // levels below, through the developer tools' commands, so the record holds
  // it as if earned. Whether the player stands at that level (or the ladder's top).
  bool GrowTo(int level);
  // Ends every tutorial script as its own end does: the single-time rewards
  // it hands out claimed, then the completion command, which pays its grants.
  // One running is ended where it stands. Whether none is left to run.
  bool FinishTheTutorials();
  // Leaves the player `coins`, as one who spent what they earned: the
  // level-ups still to be seen are acknowledged first, as their dialog does,
  // so that their rewards do not bring the coins back. Whether the player
  // holds that many and no level-up waits.
  bool SpendCoinsDownTo(std::int32_t coins);
  // Climbs the running duel journey up to its boss, with its lives full,
  // through the developer tools' command; whether the boss is next.
  bool ClimbTheJourney();
  // Leaves `lives` lives on the running duel journey, as earlier lost duels
  // would, written into the journey's state in the record (no command sets
  // them); whether the journey holds that many.
  bool LeaveTheJourneyLives(std::int32_t lives);
  // Grants `amount` of a resource through the developer tools' command, as
  // if earned; whether the player holds at least that much.
  bool Grant(std::int32_t resourceEtid, std::int32_t amount);
  // Where the seeded teams put the player.
  enum class InATeam { No, Leading, AsAnOfficer };
  // Puts teams of the services' bots on the team service: one that any
  // player may join and, unless `player` is `No`, one with two bots in it
  // that the player leads or serves as an officer of (a bot leading), which
  // the game then reads as its team. Whether the game holds the team it should.
  bool SeedTeams(InATeam player);
  // In the player's team, a help request of the player's whose bot's gift the
  // service counted as claimed, and a bot's request the service counted the
  // player's help on, neither paid in the record: as a kill between the
  // service's count and the grant leaves them. The game learns of them at its
  // next reading of the team; whether the player is in a team to post them in.
  bool CountHelpTheRecordNeverPaid();
  // Raises the tiles' collection level, through the developer tools' grant,
  // to the first rung of its ladder that unlocks a tile set; whether the
  // player stands there.
  bool GrowCollectionToASetRung();
  // Grants decor for every task of the first decoration world and finishes
  // all but the last through the task manager, as the tab's taps do;
  // whether one task of the world is left.
  bool FinishTheFirstDecorationWorldButOneTask();
  // The player's last `wins` matches won: the current win streak set as the
  // keep-streak command sets one; whether the record holds it.
  bool WinStreakOf(std::int32_t wins);
  // Earns, by its parts as a turn chest hands them, the first style that the
  // player could boost of the set that rung unlocks; whether the player owns
  // it and holds less of the upgrade currency than its boost costs.
  bool EarnAStyleToBoost();
  // Enters the player in a running event of the services, as a match that
  // counts for it would (one begun since the game last read the catalogue
  // once the game has read it again); whether the event holds the player.
  bool EnterEvent(std::int64_t eventId);
  // From the next boot the device's store declines every payment, as it does
  // for a player with no means of payment: every offer stays unbought.
  void DeclinePayments() { declinePayments_ = true; }
  // Whether the store the game booted with declines every payment.
  bool DeclinesPayments() const { return storeDeclines_; }
  // Saves the piggy bank up to its price, as the coins of matches would;
  // whether it can be bought.
  bool FillThePiggyBank();
  // Sets a flag of the player's record through the game's own command, as
  // the feature that owns it does; whether the record holds it.
  bool SetFlag(const std::string& name, std::int32_t value);
  // Records the offers a lobby visit's planner makes first as shown now, as
  // their dialogs record them (the prize wheel, the notification prompt, the
  // cross-promotion, the leagues' reminder and tutorial, the no-ads,
  // limited-time, skip-its, subscription and starter-bundle offers), so that
  // what comes behind them gets the next visits. Whether the record holds them.
  bool ShowTheDaysOffers();
  // Marks the announcements of the features open at the player's level seen,
  // as their dialogs do, all but `except`'s; whether that one alone is due.
  bool SeeTheFeatureAnnouncementsBut(std::int32_t except);
  // Moves the clocks `by` on before the walk, as a player who comes back
  // later; the game's and the services' time follow.
  void ComeBackAfter(std::chrono::seconds by);
  // Moves the clocks into the temple's next opening unless it is open and
  // grants `pickaxes`, as its doors' rewards would; whether it is open and they are held.
  bool OpenTheTempleWith(std::int32_t pickaxes);
  // Scores in the services' running team event, as the developer settings'
  // team-event button does, then moves the clocks on to `before` its end, as
  // a player who comes back later; whether the record holds its mark.
  bool ScoreInTheTeamEventEndingIn(std::chrono::seconds before);
  // Marks the running pick-a-prize's landing dialog seen, as its showing
  // does; whether the lobby's visits would no longer show it.
  bool SeeThePickPrizeLanding();

  static bool AtHome();
  static bool Panicked();
  static bool ConsentFormShown();
  static std::string PanicMessage();

  // The goods of the player: every resource of the wallet and what the record
  // keeps outside it (`ResourceChanges`), coins and experience also apart for the step log.
  struct Wallet {
    std::int64_t PlayerId = 0;
    std::int32_t Coins = 0;
    std::int32_t Xp = 0;
    std::int32_t Level = 0;
    ResourceChanges::Goods Goods;
  };
  static std::optional<Wallet> ReadWallet();

  const Size& ScreenSize() const { return size_; }
  Engine::Harness& Hands() { return harness_; }
  LocalServices::ServiceHost& Services() { return host_; }
  // The virtual seconds the frames took: a jump of the clock (time away, in
  // a step or in a frame's interruption) is not time waited, so a wait that
  // straddles one (a boot that the resume check restarted) still gets its own.
  double VirtualSeconds() const;

 private:
  static LocalServices::ServiceHost::Options HostOptions(const std::filesystem::path& folder, const Paths& paths,
                                                         std::uint64_t seed, Seeds seeds,
                                                         std::chrono::sys_seconds start);
  Game::Shell::Environment::Settings GameSettings(const Paths& paths);
  bool FramesUntil(bool (*done)(), double capSeconds);
  // Frames until the commands have run, a minute at most.
  void AwaitCommands(const std::vector<Engine::Task<game::PlayerCommandResult>>& commands);
  // Frames until `task` has completed, a minute at most.
  void Await(const Engine::Task<void>& task);

  // The run's folders, removed when it ends (a killed run never ends, and
  // leaves them to the walk that boots again on them).
  struct Folders {
    explicit Folders(const std::optional<Kept>& kept);
    ~Folders();
    Folders(const Folders&) = delete;
    Folders& operator=(const Folders&) = delete;
    std::filesystem::path Services;
    std::filesystem::path Game;
  };

  Size size_;
  std::string culture_;
  Engine::Harness harness_;
  Folders folders_;
  LocalServices::ServiceHost host_;
  std::string saveCipherSaltHex_;
  std::string adMediationKey_;
  std::string storeReceiptKey_;
  std::function<void()> afterFrame_;
  std::optional<Game::Shell::Environment> environment_;
  bool declinePayments_ = false;
  bool storeDeclines_ = false;
  double jumpedSeconds_ = 0;  // the seconds the clock jumped, which no frame took
};

}  // namespace Vevidu::Tools::Explorer
