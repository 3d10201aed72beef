#include "tools/explorer/Walk.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "app/core/GameConstants.h"
#include "app/core/MainGame.h"
#include "app/environment/Environment.h"
#include "app/lobby/LobbyOnHome.h"
#include "app/lobby/testing/FeatureOpenings.h"
#include "app/localization/LocalizationManager.h"
#include "common/Guid.h"
#include "common/ListExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/device/App.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/NodeBuilder.h"
#include "features/ads/AdSpawner.h"
#include "features/events/GameEventManager.h"
#include "features/ladders/rankingchallenge/RankingChallengeManager.h"
#include "features/lobby/LobbyScreenView.h"
#include "match/play/PellmoraMatchHandler.h"
#include "match/screen/IChestHelpDialog.h"
#include "match/screen/IMatchPlayScreen.h"
#include "match/screen/PlayerWaitingSequence.h"
#include "player/Player.h"
#include "player/pipeline/LocalSimulationManager.h"
#include "player/rules/Feature.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/events/EventInstance.h"
#include "tools/explorer/CardTableCheck.h"
#include "tools/explorer/ClaimLedger.h"
#include "tools/explorer/GameCulture.h"
#include "tools/explorer/HomeVisit.h"
#include "tools/explorer/StoreLedger.h"
#include "ui/core/UIManager.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/scenes/BaseScene.h"
#include "ui/scenes/ScreenView.h"

namespace Vevidu::Tools::Explorer {

namespace {

// What a player types into a field: names good and bad (one that reads like
// a code word, as players' names often do), nothing, far too much,
// right-to-left script, emoji, the word a confirmation asks for and a
// promotion code the services' seed holds (one the player was given).
const std::array<std::string, 12> kTypedTexts = {
    "Ada",
    "DarkKnight99",
    "",
    std::string(1000, 'x'),
    "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xd7\xa2\xd7\x95\xd7\x9c\xd7\x9d",
    "\xf0\x9f\x98\x80\xf0\x9f\x8e\xb2\xf0\x9f\x83\x8f",
    "   ",
    "Robert'); DROP TABLE players;--",
    "a",
    "Pellmora Player 2026",
    "delete",
    "LANTERN500",
};

// The share of typings into a field whose dialog names one of the texts
// (the word on a confirmation's button) that type that text.
constexpr double kTypesWhatIsAsked = 0.6;

// The typed text that a label shown beside the field names, whatever its
// case (a deletion asks for the word on its button): none for a field that
// asks for nothing of the list.
std::optional<std::size_t> TextTheFieldAsksFor(const Control& field) {
  const auto lower = [](std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
  };
  const Engine::Node* around = field.Node;
  while (around != nullptr && around->GetComponent<Game::BaseDialog>() == nullptr) around = around->Parent();
  if (around == nullptr) return std::nullopt;
  for (const Engine::Label* label : around->GetComponentsInChildren<Engine::Label>()) {
    if (!label->GetNode().ActiveInHierarchy() || label->Text().empty()) continue;
    const std::string shown = lower(label->Text());
    for (std::size_t text = 0; text < kTypedTexts.size(); ++text) {
      if (kTypedTexts[text].size() > 1 && lower(kTypedTexts[text]) == shown) return text;
    }
  }
  return std::nullopt;
}

// Seconds a step gives the game to settle: long enough for a dialog's
// opening and a screen's transition, capped for one that never settles.
constexpr double kSettleAtLeast = 0.5;
constexpr double kSettleAtMost = 20;
// Longer than the longest of the game's periodic readings of a service that settle a counted claim.
constexpr std::chrono::seconds kOpenBeforeTheLedgers{150};
// Seconds a wait on a screen with nothing to touch lasts at most.
constexpr double kWaitAtMost = 10;
// A restart on resume: away a minute longer than the game's reload threshold.
constexpr std::chrono::seconds kPastTheReload{60};
// An interruption during a video lands once the stand-in's ad has played this long (virtual seconds).
constexpr double kVideoPlayedFor = 1;

// A busy overlay on a panel in the middle of the scene on top that nothing ever hides: the scene goes with the
// restart that recovers from it.
void PlantBusyPanel() {
  auto* ui = Game::UIManager::Installed();
  Game::BaseScene* scene = ui != nullptr ? ui->ActiveScene() : nullptr;
  if (scene == nullptr) return;
  Engine::NodeBuilder(scene->GetNode())
      .Child("PlantedBusyPanel")
      .Anchor(Engine::AnchorPreset::Center)
      .Size(400, 400)
      .Add<Game::LoadingScreen>();
}

// A full-screen ad's spawner lives from the show's start to its answer: the sound is off all that while.
bool AFullScreenAdUnderWay() {
  const auto live = Engine::World::Main().LiveComponents();
  return std::ranges::any_of(
      live, [](const std::shared_ptr<Engine::Component>& each) { return dynamic_cast<Game::AdSpawner*>(each.get()); });
}

// A look at the match between two gaps of waiting: the opponent's turn shows within seconds.
constexpr double kSettleOnALook = 3;
constexpr double kBusyOverlayLimit = 60;
// Virtual seconds a team chat may show without its room: eight of its asks for the team, 15 s apart, each
// of which joins the room again; a room none of them brings never loads.
constexpr double kWithoutTheRoomLimit = 120;
// Virtual seconds a resolved match's screen may keep its last hand with no match end over it: as long as its
// end's reports or its leaving take.
constexpr double kHandWithoutATurnLimit = 30;
constexpr int kStepsOnOneDialogLimit = 80;
constexpr int kStepsWithoutScreenLimit = 20;
// A screen with nothing to touch for this many steps in a row (on a match,
// over a minute of waiting) is one a player cannot leave.
constexpr int kStepsWithoutControlLimit = 30;
// The share of steps on a match screen that make the scripted player's move;
// the rest touch the screen's other controls (its menu, its boosters).
constexpr double kMatchMoveShare = 0.85;
constexpr std::array<int, 4> kStartLevels = {1, 8, 20, 30};
constexpr std::uint64_t kFirstTurnBasedSeed = 5;
constexpr std::uint64_t kLastTurnBasedSeed = 8;
constexpr std::uint64_t kHomeRoutingSeed = 9;
constexpr std::uint64_t kJourneyAtItsBossSeed = 10;
// What some seeds hold besides, each at a start level that opens its feature (events from 5, teams from 8,
// the keep-streak offer from 3, the forced ad's interrupt notice from 6, the VIP offer in the ad's place
// from 10, the low-gems offer from 5, the total-score event from 7, the temple from 10, pick-a-prize from 15
// and the leagues from 20); a seed may hold several, set up in this order.
constexpr std::array<std::pair<std::uint64_t, Walk::Start::Holding>, 23> kHoldings = {{
    {4, Walk::Start::Holding::SoloEvent},
    {5, Walk::Start::Holding::SeenTheChestHelp},
    {6, Walk::Start::Holding::TeamToJoin},
    {6, Walk::Start::Holding::TwoWinsInARow},
    {7, Walk::Start::Holding::LeadsATeam},
    {7, Walk::Start::Holding::CountedHelpUnpaid},
    {8, Walk::Start::Holding::TileSetRung},
    {10, Walk::Start::Holding::WorldOneTaskFromItsEnd},
    {10, Walk::Start::Holding::JourneysLastLife},
    {11, Walk::Start::Holding::PaysNothing},
    {11, Walk::Start::Holding::SeenTheDaysOffers},
    {12, Walk::Start::Holding::BankToItsPrice},
    {12, Walk::Start::Holding::TempleOpenWithPickaxes},
    {12, Walk::Start::Holding::AnnouncedAll},
    {12, Walk::Start::Holding::SawThePickPrizeLanding},
    {12, Walk::Start::Holding::SeenTheDaysOffers},
    {14, Walk::Start::Holding::TotalScoreEventEntered},
    {14, Walk::Start::Holding::OfficerOfATeam},
    {14, Walk::Start::Holding::TeamEventEndingSoon},
    {15, Walk::Start::Holding::AnnouncedButTheLeagues},
    {15, Walk::Start::Holding::SeenTheDaysOffers},
    {16, Walk::Start::Holding::AnnouncedAll},
    {16, Walk::Start::Holding::SeenTheDaysOffers},
}};
// The screen checks a screen gets at most in one walk, and the pixels a finding's picture shows around it.
constexpr int kChecksOfAScreen = 20;
// Virtual seconds a check waits at most for what is shown to come to rest: a
// dialog's opening or a panel's fade is over well within it, a looping pulse never.
constexpr double kRestAtMost = 3;
constexpr int kRestTriesOfAScreen = 3;
constexpr int kCropMargin = 24;
// Coins of a player who has spent theirs: at most what the low-gems offer is made below.
constexpr std::int32_t kFewCoins = 10;
// The solo event of the services' seed, running from before the walk for a week.
constexpr std::int64_t kSoloEvent = 4104;
// How far into the walk the team event the start scored in ends: past the settling of the clocks' move, so that
// its claim falls in the walk's steps.
constexpr std::chrono::seconds kTeamEventEndsIn{180};
// Pickaxes for a few of the temple's doors.
constexpr std::int32_t kPickaxes = 3;
// Waits for the opponent of one match (each up to two days) before the walk
// gives up on it and does something else.
constexpr int kOpponentWaitsAtMost = 2;
// A control never pressed on its screen: the walk's first choice.
constexpr double kNeverPressedWeight = 24;
// A control with this many new controls behind it is as good a way on as any.
constexpr int kFreshEnough = 8;

// The 32 hexadecimal digits of the device's id, one per seed: the device a
// walk plays on is the same each run.
std::string DeviceIdFor(std::uint64_t seed) {
  std::mt19937_64 draw(seed);
  char id[33];
  std::snprintf(id, sizeof id, "%016llx%016llx", static_cast<unsigned long long>(draw()),
                static_cast<unsigned long long>(draw()));
  return id;
}

std::string FileSafe(std::string_view path) {
  std::string name;
  for (char c : path) name += (std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-') ? c : '_';
  return name;
}

// The key a localization error names, once whatever the node: "TextLabel had
// an invalid loc sheet / loc key (General/x) : UI/..." or "Failed to localize
// in locSet General:x in locale: ..."; none for other lines.
std::optional<std::string> KeyOf(const std::string& line) {
  if (line.find("loc key (") != std::string::npos) {
    const auto open = line.find("loc key (") + 9;
    const auto close = line.find(')', open);
    if (close != std::string::npos) return line.substr(open, close - open);
  }
  static constexpr std::string_view kInSet = "Failed to localize in locSet ";
  if (const auto at = line.find(kInSet); at != std::string::npos) {
    const auto from = at + kInSet.size();
    return line.substr(from, line.find(' ', from) - from);
  }
  if (line.find("has an empty loc key") != std::string::npos) return line.substr(line.find("has an empty loc key"));
  return std::nullopt;
}

// The developer tools' button that panics on purpose, to show the panic
// screen: a walk that pressed it would only find what it asked for.
bool PanicsOnPurpose(const Control& control) {
  return control.Path.find("DeveloperSettingsDialog/") != std::string::npos && control.Path.ends_with("/Panic");
}

// In a developer's build the walk plays as its developer, who goes for the
// developer tools: the way there from the lobby and the tools' own buttons
// weigh this much more than others while something new lies behind them.
constexpr double kDeveloperToolsBias = 6;

bool TowardsTheDeveloperTools(const Control& control) {
  return control.Path.ends_with("/Lobby/Panels/Home/SettingsButton") ||
         control.Path.ends_with("/DeveloperSettingsButton") ||
         control.Path.find("DeveloperSettingsDialog/") != std::string::npos;
}

// A player of this game mostly plays it: a control that starts a match (the
// home tab's new game, a listed match's play, the current rung or the boss of
// the duel journey) or picks a card of pick-a-prize keeps the weight of one
// never pressed.
constexpr double kPlaysWeight = kNeverPressedWeight;

// The journey's rungs share one path; only the one shown as current starts a
// match, and the climbed ones would draw the walk away from the boss.
bool IsTheCurrentRung(const Control& control) {
  const Engine::Node* current = control.Node != nullptr ? control.Node->Find("Current") : nullptr;
  return current != nullptr && current->ActiveInHierarchy();
}

bool StartsAMatch(const Control& control) {
  const std::string& path = control.Path;
  return path.ends_with("/Panels/Home/NewGameButton") ||
         (path.find("/MatchList/") != std::string::npos && path.ends_with("/PlayButton")) ||
         (path.find("/Screens/DuelJourney/") != std::string::npos &&
          ((path.ends_with("/Item/Container/Card") && IsTheCurrentRung(control)) ||
           path.ends_with("/Boss/Play/Current")));
}

// The cards of a pick-a-prize stage share one path, pressed at the first
// stage; a player picks on, stage by stage, where the later stages can lose.
bool PicksAPrize(const Control& control) {
  return control.Path.find("/Screens/PickPrize/") != std::string::npos &&
         control.Path.find("/Cards/") != std::string::npos && control.Path.ends_with("/Button");
}

bool Plays(const Control& control) { return StartsAMatch(control) || PicksAPrize(control); }

// The template path of an asset manager's or UI manager's complaint that it has none.
std::optional<std::string> MissingTemplateOf(const std::string& line) {
  for (const std::string_view complaint : {"Failed to load asset at path ", "No dialog template at "}) {
    if (const auto at = line.find(complaint); at != std::string::npos) return line.substr(at + complaint.size());
  }
  return std::nullopt;
}

}  // namespace

// The port the system gave the services differs from run to run; a line
// that quotes their address (a faulted reply cut short) logs it as "{port}".
std::string Walk::WithoutServicesPort(std::string line) const {
  const std::string address = "127.0.0.1:" + std::to_string(game_.Services().Port());
  for (auto at = line.find(address); at != std::string::npos; at = line.find(address, at))
    line.replace(at, address.size(), "127.0.0.1:{port}");
  return line;
}

namespace {

// The daily event the game lists at that day of that week, while its catalogue still holds the week.
std::optional<std::int64_t> DayEventTheGameLists(std::int64_t weeklyEventId, int dayIndex) {
  const Game::RankingChallengeManager* challenge = Game::RankingChallengeManager::Installed();
  const auto* events = dynamic_cast<const Game::GameEventManager*>(Game::ServiceLocator::Events());
  const Services::Social::EventInstance* weekly = events != nullptr ? events->GetEvent(weeklyEventId) : nullptr;
  if (challenge == nullptr || weekly == nullptr) return std::nullopt;
  const std::vector<const Services::Social::EventInstance*> days = challenge->GetDailyEvents(weekly);
  if (dayIndex < 0 || dayIndex >= static_cast<int>(days.size()) || days[dayIndex] == nullptr) return std::nullopt;
  return days[dayIndex]->UniqueId;
}

}  // namespace

Walk::Walk(BootedGame& game, Settings settings, WalkReport& report)
    : game_(game),
      settings_(settings),
      report_(report),
      random_(settings.Seed),
      panelBusy_(kBusyOverlayLimit),
      roomless_(kWithoutTheRoomLimit),
      passing_([this](const std::string& node) { return settings_.Checks.PassesWithin(screens_.OwnerOf(node), node); },
               Screens::TutorialStep),
      table_(kHandWithoutATurnLimit),
      payments_(DayEventTheGameLists) {}

Walk::Start Walk::StartFor(std::uint64_t seed) {
  Start start;
  start.Level = kStartLevels[(seed + kStartLevels.size() - 1) % kStartLevels.size()];
  start.TurnBased = seed >= kFirstTurnBasedSeed && seed <= kLastTurnBasedSeed;
  start.JourneyAtItsBoss = seed == kJourneyAtItsBossSeed;
  start.HomeRouting = seed == kHomeRoutingSeed;
  for (const auto& [holdingSeed, holding] : kHoldings) {
    if (holdingSeed == seed) start.Holds.push_back(holding);
  }
  return start;
}

namespace {

const char* HoldingName(Walk::Start::Holding holding) {
  using Holding = Walk::Start::Holding;
  switch (holding) {
    case Holding::TeamToJoin: return ", a team to join";
    case Holding::LeadsATeam: return ", leads a team";
    case Holding::CountedHelpUnpaid: return ", a gift and a help counted but never paid";
    case Holding::WorldOneTaskFromItsEnd: return ", a decoration world one task from its end";
    case Holding::TileSetRung: return ", at a tile set's rung with a style to boost";
    case Holding::SoloEvent: return ", entered the solo event";
    case Holding::TwoWinsInARow: return ", two wins in a row";
    case Holding::JourneysLastLife: return ", the journey's last life";
    case Holding::PaysNothing: return ", pays nothing and has spent its coins";
    case Holding::BankToItsPrice: return ", a piggy bank at its price";
    case Holding::SeenTheChestHelp: return ", has seen the chests' help";
    case Holding::OfficerOfATeam: return ", an officer of a team";
    case Holding::TeamEventEndingSoon: return ", scored in the team event, which ends soon";
    case Holding::TotalScoreEventEntered: return ", entered the running total-score event";
    case Holding::SeenTheDaysOffers: return ", has seen the day's offers";
    case Holding::AnnouncedButTheLeagues: return ", has seen the features' announcements but the leagues'";
    case Holding::AnnouncedAll: return ", has seen the features' announcements";
    case Holding::TempleOpenWithPickaxes: return ", the temple open with pickaxes held";
    case Holding::SawThePickPrizeLanding: return ", has seen pick-a-prize's landing";
  }
  return "";
}

}  // namespace

std::string Walk::Start::Name() const {
  std::string name =
      "level " + std::to_string(Level) + (TurnBased ? ", turn-based matches" : ", matches of the drawn arm") +
      (JourneyAtItsBoss ? ", the duel journey at its boss" : "") + (HomeRouting ? ", routed by the home scene" : "");
  for (const Holding holding : Holds) name += HoldingName(holding);
  return name;
}

bool Walk::SetUpHolding(Start::Holding holding) {
  switch (holding) {
    case Start::Holding::TeamToJoin: return game_.SeedTeams(BootedGame::InATeam::No);
    case Start::Holding::LeadsATeam: return game_.SeedTeams(BootedGame::InATeam::Leading);
    case Start::Holding::OfficerOfATeam: return game_.SeedTeams(BootedGame::InATeam::AsAnOfficer);
    case Start::Holding::TeamEventEndingSoon: return game_.ScoreInTheTeamEventEndingIn(kTeamEventEndsIn);
    case Start::Holding::CountedHelpUnpaid: return game_.CountHelpTheRecordNeverPaid();
    case Start::Holding::WorldOneTaskFromItsEnd: return game_.FinishTheFirstDecorationWorldButOneTask();
    case Start::Holding::TileSetRung: return game_.GrowCollectionToASetRung() && game_.EarnAStyleToBoost();
    case Start::Holding::SoloEvent: return game_.EnterEvent(kSoloEvent);
    case Start::Holding::TwoWinsInARow: return game_.WinStreakOf(2);
    case Start::Holding::JourneysLastLife: return game_.LeaveTheJourneyLives(1);
    case Start::Holding::PaysNothing:  // the store's answer asked for before the boot
      return game_.DeclinesPayments() && game_.SpendCoinsDownTo(kFewCoins);
    case Start::Holding::BankToItsPrice: return game_.FillThePiggyBank();
    case Start::Holding::SeenTheChestHelp: return game_.SetFlag(Game::IChestHelpDialog::SeenFlag, 1);
    case Start::Holding::TotalScoreEventEntered: return game_.EnterEvent(BootedGame::TotalScoreEvent);
    case Start::Holding::SeenTheDaysOffers: return game_.ShowTheDaysOffers();
    case Start::Holding::AnnouncedButTheLeagues:
      return game_.SeeTheFeatureAnnouncementsBut(Game::KnownETs::FeatureLeagues);
    case Start::Holding::AnnouncedAll: return game_.SeeTheFeatureAnnouncementsBut(0);
    case Start::Holding::TempleOpenWithPickaxes: return game_.OpenTheTempleWith(kPickaxes);
    case Start::Holding::SawThePickPrizeLanding: return game_.SeeThePickPrizeLanding();
  }
  return false;
}

int Walk::Run() {
  // The game's shared generators draw from the seed too: a new player's own
  // seed, shuffles, the bots' picks.
  Engine::Random::InitState(static_cast<std::uint32_t>(settings_.Seed));
  Common::ListExtensions::SeedShared(static_cast<std::int32_t>(settings_.Seed));
  Common::Guid::SeedIds(settings_.Seed);
  Engine::App::SetDeviceUniqueId(DeviceIdFor(settings_.Seed));
  const Start& from = settings_.From;
  Game::LobbyOnHome lobby;
  const auto showTheLobby = [&] {
    if (!from.HomeRouting) lobby.Update();
  };
  watchdog_.Begin(-1, "the first boot");
  // A boot after a kill reads back what the killed game saved: its commands and its goods are held from here.
  if (settings_.AfterAKill) {
    held_ = settings_.SavedBeforeTheKill;
    heldBeforeTheKill_ = held_.has_value();
    FollowTheCommands();
  }
  // The store answers as the device's does from its first start.
  if (std::ranges::find(from.Holds, Start::Holding::PaysNothing) != from.Holds.end()) game_.DeclinePayments();
  if (!game_.BootHome()) {
    CheckLogs(0);
    // After a kill, this is where a save that does not load shows.
    report_.Find(WalkReport::Kind::Panic, 0,
                 std::string(settings_.AfterAKill ? "the boot after the kill" : "the first boot") +
                     " did not reach home: " + BootedGame::PanicMessage());
    return 0;
  }
  showTheLobby();
  game_.Settle(1, kSettleAtMost);
  // The report names the culture the game writes in, as the game reads it; a device's that never reached it
  // would walk another device.
  report_.BootedIn(GameCulture::Reported());
  if (const auto wrong = GameCulture::NotApplied(game_.Culture())) throw std::runtime_error(*wrong);
  if (settings_.AfterAKill) return WalkFromTheStart(lobby);
  if (!settings_.Language.empty()) {
    if (!game_.ChooseLanguage(settings_.Language))
      throw std::runtime_error("the game does not offer the language " + settings_.Language +
                               " or did not open again in it");
    showTheLobby();
    game_.Settle(1, kSettleAtMost);
  }
  // A walk that cannot start where its seed says would reach less with nothing to tell why.
  if (from.Level > 1 && !game_.GrowTo(from.Level))
    throw std::runtime_error("the player did not reach the start level " + std::to_string(from.Level));
  if (from.JourneyAtItsBoss && !game_.ClimbTheJourney())
    throw std::runtime_error("no duel journey runs to climb to its boss");
  for (const Start::Holding holding : from.Holds) {
    if (!SetUpHolding(holding)) throw std::runtime_error("the walk could not start as " + from.Name());
  }
  // A player who has seen the day's offers comes back to the game, whose lobby then shows what comes after them.
  if (std::ranges::find(from.Holds, Start::Holding::SeenTheDaysOffers) != from.Holds.end()) {
    if (!game_.BootHome()) throw std::runtime_error("the game did not open again at home");
    showTheLobby();
    game_.Settle(1, kSettleAtMost);
  }
  return WalkFromTheStart(lobby);
}

int Walk::WalkFromTheStart(Game::LobbyOnHome& lobby) {
  const auto showTheLobby = [&] {
    if (!settings_.From.HomeRouting) lobby.Update();
  };
  // Faults begin once the walk does, so a walk always starts from the lobby (and never meet a boot).
  game_.Services().Faults().SetRandomShare(settings_.Faults, settings_.Seed);
  game_.Services().Faults().SetLostShare(settings_.LostRequests, settings_.Seed);
  walkStartedAt_ = game_.Services().Now();
  Interruption::StartCounting();
  FollowTheCommands();
  if (settings_.Interrupt) game_.SetAfterFrame([this] { Interrupt(); });
  // What passes over a screen is timed on every frame the loop runs (a drag's, a tap's), on the clock its
  // flights and fades run on.
  if (ChecksScreens())
    passing_.Follow(game_.Hands().Loop(), [this]() -> const Engine::DrawList& { return game_.Hands().Shown(); });
  // What each frame shows is reached, a dialog that opens and closes inside a step too, and pictured at its
  // first rest, as the checks read it.
  reached_.Follow(
      game_.Hands().Loop(), [this]() -> const Engine::DrawList& { return game_.Hands().Shown(); },
      [this](const std::string& path) { Picture(path); }, kRestAtMost);
  // Between the steps' own reads, the table is read at each rest of its cards, after the frame's destructions.
  if (ChecksScreens())
    table_.Follow(
        game_.Hands().Loop(), screens_, [this] { return ScreenCentre(); }, [this] { CheckTheTable(stepNow_); });
  int step = 0;
  for (; step < settings_.Steps && !DoneAfterTheInterruption(); ++step) {
    Step(step);
    // A restart, the walk's or the game's own after a long absence, brings a new home scene.
    showTheLobby();
  }
  stepNow_ = step;
  const auto goBack = [&] {
    BackToTheLobby();
    showTheLobby();
    Check(step);
  };
  if (settings_.StepsAfterInterruption) goBack();
  // The player keeps the game open a little before the ledgers are held: the
  // game's periodic readings (the team's, every two minutes) settle what the
  // services counted since its last. A walk of no steps holds them as its start left them.
  const bool interruptedBefore = Interrupted();
  if (step > 0) {
    if (settings_.AwayBeforeTheLastVisit.count() > 0) {
      nlohmann::json line{{"awayBeforeTheLastVisit", settings_.AwayBeforeTheLastVisit.count()}};
      LetTimePass(settings_.AwayBeforeTheLastVisit, line);
      report_.Step(line);
    }
    VisitTheLobbyOnceMore(step);
    // The visit is a rest: what ended before it is held at the walk's end, after the game kept open.
    HoldTheOwedEnds(step, false);
    KeepOpen();
    CheckTheTeamRoom(step);
  }
  // An interruption can fall due here too, where a counted claim's settlement waits: the walk follows it as
  // after any other, back to the lobby with the game kept open again.
  if (!interruptedBefore && Interrupted()) {
    goBack();
    KeepOpen();
  }
  game_.SetAfterFrame(nullptr);
  if (BootedGame::Panicked()) report_.Find(WalkReport::Kind::Panic, step, BootedGame::PanicMessage());
  CheckTheLedgers(step);
  report_.ClockMoved(std::chrono::duration_cast<std::chrono::seconds>(game_.Services().Now() - walkStartedAt_).count());
  FindLeftBehind(step);
  if (ChecksScreens())
    report_.FindNeverAtRest(step, kRestTriesOfAScreen, [this](const std::string& screen) -> std::optional<std::string> {
      // Shown only between two steps (opened and closed inside one): no check could wait for it to come to rest.
      if (!stoodAtAStep_.contains(screen)) return "none: it showed only inside a step";
      return settings_.Checks.RestTestOf(screen);
    });
  return step;
}

void Walk::FollowTheCommands() {
  if (followEachFrame_.IsActive()) return;
  follower_.Follow();
  // Before the frame's updates: a restart's new manager stands a frame or more before its player loads.
  followEachFrame_ = game_.Hands().Loop().Hooks(Engine::FrameStep::Events).Subscribe([this] { follower_.Follow(); });
}

bool Walk::Interrupted() const { return settings_.Interrupt && settings_.Interrupt->Done(); }

void Walk::KeepOpen() {
  watchdog_.Note("the game kept open before the ledgers");
  nlohmann::json line;
  LetTimePass(kOpenBeforeTheLedgers, line);
  if (!line.empty()) report_.Step({{"keptOpen", line}});
  game_.Settle(2, kSettleAtMost);
}

bool Walk::DoneAfterTheInterruption() {
  const auto& after = settings_.StepsAfterInterruption;
  // A walk after a kill follows an interruption carried out in the process before it.
  const bool carriedOut = settings_.AfterAKill || Interrupted();
  if (!after || !carriedOut) return false;
  return stepsAfterInterruption_++ >= *after;
}

void Walk::BackToTheLobby() {
  constexpr int kBackPressesAtMost = 6;
  watchdog_.Note("back to the lobby");
  for (int press = 0; press < kBackPressesAtMost; ++press) {
    if (BootedGame::Panicked()) return;
    const bool onTheLobby = dynamic_cast<const Game::LobbyScreenView*>(Screens::ActiveScreen()) != nullptr;
    if (onTheLobby && !screens_.DialogOnTop()) break;
    game_.Hands().BackKey();
    game_.Settle(kSettleAtLeast, kSettleAtMost);
  }
  if (BootedGame::Panicked()) return;
  // What the lobby's visit starts (the claims it settles, the offers it shows) settles before the ledgers.
  game_.Settle(2, kSettleAtMost);
}

void Walk::VisitTheLobbyOnceMore(int step) {
  // A result, a prompt and an offer a visit may show, each after the one before is closed; a dialog the back
  // key never closes is pressed a few times, as the plain walk's back-to-the-lobby does.
  BackToTheLobby();
  if (BootedGame::Panicked() || dynamic_cast<const Game::LobbyScreenView*>(Screens::ActiveScreen()) == nullptr) return;
  watchdog_.Note("a last visit home");
  // Each result the visit shows is read at rest, as a step reads a dialog, then closed as a player coming back
  // closes it, taking what it offers, which lets the next payer on; the lobby shown again after them lets on the payers
  // its chain held back.
  const HomeVisit::Hands hands{
      .showTheLobby =
          [] {
            auto* ui = Game::UIManager::Installed();
            Game::BaseScene* scene = ui != nullptr ? ui->ActiveScene() : nullptr;
            if (scene != nullptr) scene->ShowScreen(Game::LobbyScreenView::Id);
          },
      .settle = [this] { game_.Settle(2, kSettleAtMost); },
      .read =
          [this, step] {
            if (ChecksScreens()) CheckScreen(step);
            FindDialogWithNothingToTap(step);
          },
      .controls = [this] { return ReachableControls(game_.ScreenSize().Width, game_.ScreenSize().Height); },
      .tap = [this](const Control& control) { Touch(control.At); },
      .backKey = [this] { game_.Hands().BackKey(); },
      .broken = [] { return BootedGame::Panicked(); },
      .goods =
          [] {
            const auto wallet = BootedGame::ReadWallet();
            return wallet ? wallet->Goods : ResourceChanges::Goods{};
          }};
  const std::vector<std::string> met = HomeVisit::Make(screens_, hands, {});
  report_.Step({{"lastVisitHome", met}});
  BackToTheLobby();
}

void Walk::NotePlayer() {
  const Game::Player* player = Game::GameState::Player();
  if (player == nullptr || player->Record().id() == playerId_) return;
  if (playerId_) salesOfEarlierPlayers_.merge(StoreLedger::Confirmed(game_.GameFolder()));
  playerId_ = player->Record().id();
}

void Walk::CheckTheLedgers(int step) {
  // What keeping the game open settled (and an interruption there broke) is held with the rest.
  HoldTheGoods(step);
  NotePlayer();
  Game::Player* player = Game::GameState::Player();
  if (player == nullptr) return;
  for (const std::string& sale :
       StoreLedger::ConfirmedButNotGranted(game_.GameFolder(), player->Record(), salesOfEarlierPlayers_))
    report_.Find(WalkReport::Kind::Loss, step, "the store confirmed sale " + sale + ", which the record never applied");
  for (const std::string& sale : StoreLedger::AppliedTwice(player->Record()))
    report_.Find(WalkReport::Kind::Double, step, "the record applied sale " + sale + " more than once");
  const ClaimLedger::Held held = ClaimLedger::Check(game_.Services().Store(), player->Record());
  for (const ClaimLedger::Finding& claim : held.Findings) {
    const bool lost = claim.What == ClaimLedger::Finding::Kind::Unpaid;
    report_.Find(lost ? WalkReport::Kind::Loss : WalkReport::Kind::Double, step, claim.Text);
  }
  for (const ClaimPayments::Finding& claim : payments_.Findings()) {
    const bool lost = claim.What == ClaimPayments::Finding::Kind::Unpaid;
    report_.Find(lost ? WalkReport::Kind::Loss : WalkReport::Kind::Double, step, claim.Text);
  }
  HoldTheOwedEnds(step, true);
  // What the walk's claims came to, whatever was found: a sweep tells from it which kinds its scenarios hold.
  nlohmann::json counted = held.Counted;
  for (const auto& [kind, times] : payments_.SettledSeen()) counted[kind] = times;
  counted["store sale"] = player->Record().applied_store_transactions_size();
  report_.Step({{"ledgers", counted}});
}

void Walk::HoldTheOwedEnds(int step, bool atTheEnd) {
  const Game::Player* player = Game::GameState::Player();
  if (player == nullptr) return;
  const bool resting = dynamic_cast<const Game::LobbyScreenView*>(Screens::ActiveScreen()) != nullptr &&
                       !screens_.DialogOnTop() && !BootedGame::Panicked();
  if (!resting && !atTheEnd) return;
  HoldTheScores(step, *player, atTheEnd);
  const OwedEnds::Held held =
      owedEnds_.Hold(game_.Services(), player->Record(), payments_.EndPaymentsOf(player->Record().id()), atTheEnd);
  report_.HeldOwedEnds(step, held, atTheEnd);
}

void Walk::HoldTheScores(int step, const Game::Player& player, bool atTheEnd) {
  const LostScore::Figures kept = LostScore::ReadTheGame();
  const std::int64_t playerId = player.Record().id();
  if (!atTheEnd) {
    scores_.Note(playerId, kept);
    return;
  }
  const LostScore::Figures counted = LostScore::ReadTheServices(game_.Services(), playerId);
  for (const std::string& lost : scores_.Hold(playerId, kept, counted, UnsentScoresOf(player.Record())))
    report_.Find(WalkReport::Kind::LostScore, step, lost);
}

void Walk::NoteSaved() {
  const auto* manager = dynamic_cast<const Game::LocalSimulationManager*>(Game::ServiceLocator::SimulationManager());
  if (manager == nullptr || manager->IsDirty()) return;
  // Clean: the record's last snapshot went to be written, and is on the disk once the work handed off ends.
  if (manager->ActivePlayer() != nullptr) saved_.Clean(*manager->ActivePlayer());
}

void Walk::Interrupt() {
  Interruption& interruption = *settings_.Interrupt;
  if (interruption.What() == Interruption::Kind::Kill) NoteSaved();
  if (!interruption.Due(interruption.DuringAVideo() && VideoPlaying())) return;
  interruption.MarkDone();
  nlohmann::json line{
      {"interrupted", Interruption::Name(interruption.What())}, {"at", interruption.At()}, {"top", screens_.Top()}};
  if (interruption.DuringAVideo()) line["at"] = "video";
  report_.Step(line);
  switch (interruption.What()) {
    case Interruption::Kind::BackKey: game_.Hands().BackKey(); break;
    case Interruption::Kind::SecondTap:
      if (lastTouch_) Touch(*lastTouch_);
      break;
    case Interruption::Kind::Restart: Game::MainGame::Instance()->Restart(); break;
    case Interruption::Kind::RestartFromATap:
      // As a language change's or a sign-in's handler does: in the next frame, right after its taps went to
      // their handlers, with the rest of that frame (the updates, the flows it resumes) still to run.
      inFrameRestart_ = game_.Hands().Loop().Hooks(Engine::FrameStep::Input).Subscribe([this] {
        inFrameRestart_.Reset();
        if (auto* main = Game::MainGame::Instance()) main->Restart();
      });
      break;
    case Interruption::Kind::RestartOnResume: {
      // The player leaves the game for longer than it reloads after: the next frame's update finds it back
      // and its resume check restarts it there.
      const auto away = std::chrono::seconds(Game::Shell::Environment::SuspendReloadSeconds()) + kPastTheReload;
      game_.Hands().Pause();
      nlohmann::json passed;
      LetTimePass(away, passed);
      if (!passed.empty()) report_.Step({{"away", passed}});
      game_.Hands().Resume();
      break;
    }
    case Interruption::Kind::Kill:
      // As a phone kills a game: no destructor runs, and the files stay as the disk has them.
      {
        // A save being written lands (the disk then holds what the game last saved), the rest is lost.
        game_.FinishOffThreadWork();
        BootedGame::Kept kept = game_.Keep();
        if (!saved_.Candidates().empty()) kept.Saved = BootedGame::Kept::Goods{saved_.PlayerId(), saved_.Candidates()};
        kept.Write(report_.Folder() / "kept.json");
        std::_Exit(Interruption::KilledExitCode);
      }
  }
}

bool Walk::VideoPlaying() {
  if (!AFullScreenAdUnderWay()) {
    videoSince_ = -1;
    return false;
  }
  if (videoSince_ < 0) videoSince_ = game_.VirtualSeconds();
  // By then the spawner has muted the game's sound, as it does from the frame after the ad began.
  return game_.VirtualSeconds() - videoSince_ >= kVideoPlayedFor;
}

void Walk::CheckSound(int step) {
  if (Engine::Audio::Main().IsMutedAll() && !AFullScreenAdUnderWay())
    report_.Find(WalkReport::Kind::Muted, step, "the sound is off with no full-screen ad under way");
}

void Walk::Touch(Engine::Vec2 at) {
  game_.Hands().PointerDown(at);
  game_.Hands().PointerUp(at);
  lastTouch_ = at;
}

void Walk::Step(int step) {
  stepNow_ = step;
  watchdog_.Begin(step, "on " + screens_.Top());
  NotePlayer();
  if (BootedGame::Panicked()) {
    report_.Find(WalkReport::Kind::Panic, step, BootedGame::PanicMessage());
    Recover(step, "panic");
    return;
  }
  NoteShown(step);
  if (settings_.MuteAtStep == step) Engine::Audio::Main().MuteAll();
  if (settings_.BusyPanelAtStep == step) PlantBusyPanel();
  // A screen the checks never tried (a dialog the boot showed, a screen under a toast, a toast) is read before
  // the step's tap can close it.
  const auto untried = [this](const std::string& path) { return checksOf_[path] == 0 && unsettledOf_[path] == 0; };
  if (const std::string shown = screens_.TopTakingTaps();
      ChecksScreens() && !shown.empty() && (untried(shown) || std::ranges::any_of(screens_.ReadWith(shown), untried)))
    CheckScreen(step);
  const std::string top = screens_.Top();
  auto controls = ReachableControls(game_.ScreenSize().Width, game_.ScreenSize().Height);
  std::erase_if(controls, PanicsOnPurpose);
  if (!held_) {
    if (const auto now = BootedGame::ReadWallet()) {
      held_ = BootedGame::Kept::Goods{now->PlayerId, {now->Goods}};
      changes_.Begin();
    }
  }
  // The suspensions before the step: a sweep of one step's waits starts past them.
  nlohmann::json line{{"step", step},
                      {"top", top},
                      {"controls", controls.size()},
                      {"suspensions", Interruption::SuspensionsSinceArmed()}};
  pressed_.clear();
  tutorialTap_.reset();
  Act(top, controls, line);
  game_.Settle(kSettleAtLeast, kSettleAtMost);
  CheckTheTutorialTap(step);
  const std::string after = screens_.Top();
  if (!pressed_.empty()) {
    Outcome outcome{after, {}};
    for (const Control& control : ReachableControls(game_.ScreenSize().Width, game_.ScreenSize().Height))
      outcome.controls.push_back(control.Path);
    seen_[top].ledTo[pressed_] = std::move(outcome);
  }
  line["after"] = after;
  if (line.value("action", "") == "back" && !screens_.DialogOnTop())
    backIgnored_[top] = after == top ? backIgnored_[top] + 1 : 0;
  if (Engine::App::IsQuitRequested() && !quitSeen_) {
    // The quit prompt's answer: a player who left opens the game again.
    quitSeen_ = true;
    line["quit"] = true;
    Recover(step, "quit");
  }
  Check(step);
  CheckStuck(step, top, controls.empty());
  CheckTheTeamRoom(step);
  // A panel's wait still under way once the step is checked: one that stays shows on every step until a restart.
  if (std::string busy = Screens::BusyOverlayOverAPanel(); !busy.empty()) line["panelBusy"] = std::move(busy);
  if (const auto wallet = BootedGame::ReadWallet()) {
    line["coins"] = wallet->Coins;
    line["xp"] = wallet->Xp;
    line["level"] = wallet->Level;
  }
  report_.Step(line);
}

void Walk::Act(const std::string& top, const std::vector<Control>& controls, nlohmann::json& line) {
  if (!WaitingForOpponent()) {
    opponentWaits_ = 0;
  } else if (opponentWaits_ < kOpponentWaitsAtMost) {
    WaitForOpponent(line);
    return;
  }
  if (FollowTheTutorial(line)) return;
  const double roll = Draw();
  if (controls.empty() && !screens_.DialogOnTop() && (roll < 0.7 || OnAMatch())) {
    // Nothing to press on a screen: a player waits for it (a match's intro,
    // an animation), until there is something to touch or for a while.
    line["action"] = "wait";
    watchdog_.Note("waiting");
    for (double waited = 0; waited < kWaitAtMost; waited += 2) {
      game_.Settle(2, kSettleAtMost);
      if (!ReachableControls(game_.ScreenSize().Width, game_.ScreenSize().Height).empty()) break;
    }
  } else if (controls.empty() || roll < BackChance(top, controls)) {
    line["action"] = "back";
    watchdog_.Note("the back key");
    if (top == lastTop_) ++backPressesOnTop_;
    game_.Hands().BackKey();
  } else if (roll < 0.07) {
    line["action"] = "pause";
    watchdog_.Note("a pause and resume");
    game_.Hands().Pause();
    game_.Settle(1, 1);
    game_.Hands().Resume();
  } else if (roll < 0.10 || ShortOfTheClocksPace(line.value("step", 0)) > std::chrono::seconds(0)) {
    JumpClock(line);
  } else if (Draw() < kMatchMoveShare && PlayMatch(top, line)) {
    return;
  } else {
    const Control* control = Pick(controls, top);
    line["control"] = control->Path;
    watchdog_.Note("touching " + control->Path);
    switch (control->How) {
      case Touch::Tap: Press(*control, line); break;
      case Touch::Type: TypeInto(*control, line); break;
      case Touch::Drag:
        Drag(*control);
        line["action"] = "drag";
        break;
    }
    pressed_ = control->Path;
    seen_[top].pressed.insert(control->Path);
  }
}

const Control* Walk::Pick(const std::vector<Control>& controls, const std::string& view) {
  std::vector<double> weights;
  weights.reserve(controls.size());
  for (const Control& control : controls) {
    const int fresh = NewBehind(view, control.Path);
    double weight = kNeverPressedWeight;
    if (fresh > 0) {
      // Pressed before, and it led to controls not pressed yet: a way on.
      weight = 4 + 2.0 * fresh;
    } else if (fresh == 0) {
      // Nothing new behind it: by how seldom the screen it led to was seen.
      const auto& led = seen_[view].ledTo;
      const auto outcome = led.find(control.Path);
      weight = outcome == led.end() || outcome->second.top == view ? 0.5 : 1 + 2.0 / (1 + visits_[outcome->second.top]);
    }
    if (fresh != 0 && !Game::GameConstants::IsReleaseBuild() && TowardsTheDeveloperTools(control))
      weight *= kDeveloperToolsBias;
    if (Plays(control)) weight = std::max(weight, kPlaysWeight);
    weights.push_back(weight);
  }
  std::discrete_distribution<std::size_t> choose(weights.begin(), weights.end());
  return &controls[choose(random_)];
}

int Walk::NewBehind(const std::string& view, const std::string& control) { return NewBehind(view, control, 2); }

int Walk::NewBehind(const std::string& view, const std::string& control, int depth) {
  const Seen& seen = seen_[view];
  if (!seen.pressed.contains(control)) return -1;
  const auto outcome = seen.ledTo.find(control);
  if (outcome == seen.ledTo.end()) return 0;
  const std::string& there = outcome->second.top;
  const std::set<std::string>& pressedThere = seen_[there].pressed;
  int fresh = 0;
  for (const std::string& path : outcome->second.controls) {
    if (fresh >= kFreshEnough) break;
    if (!pressedThere.contains(path)) {
      ++fresh;
    } else if (depth > 0 && there != view) {
      // A way on from there: what lies new behind the controls of the screen it led to, a few screens deep.
      fresh += std::max(0, NewBehind(there, path, depth - 1));
    }
  }
  return std::min(fresh, kFreshEnough);
}

bool Walk::NothingNew(const std::string& view, const std::vector<Control>& controls) {
  return std::all_of(controls.begin(), controls.end(),
                     [&](const Control& control) { return NewBehind(view, control.Path) == 0; });
}

bool Walk::OnAMatch() const {
  return !screens_.DialogOnTop() && dynamic_cast<const Game::IMatchPlayScreen*>(Screens::ActiveScreen()) != nullptr;
}

bool Walk::WaitingForOpponent() const {
  if (!OnAMatch()) return false;
  for (const auto* waiting :
       Screens::ActiveScreen()->GetNode().GetComponentsInChildren<Game::PlayerWaitingSequence>(true)) {
    const Engine::CanvasGroup* overlay = waiting->container.Get();
    if (overlay != nullptr && overlay->GetNode().ActiveInHierarchy()) return true;
  }
  return false;
}

// A player whose turn is in leaves the match on screen and looks again now
// and then, at longer and longer gaps, until the opponent has played: the
// bots take from minutes to a day.
void Walk::WaitForOpponent(nlohmann::json& line) {
  constexpr std::chrono::minutes kFirstGap{5};
  constexpr std::chrono::hours kLongestGap{8};
  constexpr std::chrono::hours kLongestWait{48};
  std::chrono::seconds waited{0};
  std::chrono::seconds gap = kFirstGap;
  watchdog_.Note("waiting for the opponent");
  do {
    LetTimePass(gap, line);
    waited += gap;
    gap = std::min<std::chrono::seconds>(2 * gap, kLongestGap);
    game_.Settle(kSettleAtLeast, kSettleOnALook);
  } while (WaitingForOpponent() && waited < kLongestWait);
  ++opponentWaits_;
  line["action"] = "await-opponent";
  line["seconds"] = waited.count();
}

bool Walk::PlayMatch(const std::string& top, nlohmann::json& line) {
  if (!OnAMatch()) return false;
  const auto* screen = dynamic_cast<const Game::IMatchPlayScreen*>(Screens::ActiveScreen());
  if (screen->MatchId().empty()) return false;
  if (!match_ || match_->MatchId() != screen->MatchId()) match_.emplace(screen->MatchId());
  const auto move = match_->Next();
  if (!move || move->target == nullptr) return false;
  const std::string path = move->target->Path();
  line["action"] = "move";
  line["control"] = path;
  watchdog_.Note("the match move on " + path);
  Touch(move->at);
  pressed_ = path;
  seen_[top].pressed.insert(path);
  return true;
}

bool Walk::FollowTheTutorial(nlohmann::json& line) {
  tutorialTap_ = tutorialTaps_.Next();
  if (!tutorialTap_) return false;
  line["action"] = "tutorial-tap";
  line["control"] = tutorialTap_->target;
  watchdog_.Note("the tutorial's target " + tutorialTap_->target);
  Touch(tutorialTap_->at);
  pressed_ = tutorialTap_->target;
  return true;
}

void Walk::CheckTheTutorialTap(int step) {
  if (!tutorialTap_) return;
  if (const auto stuck = tutorialTaps_.Stuck(*tutorialTap_))
    report_.Find(WalkReport::Kind::TutorialStuck, step, *stuck);
}

void Walk::Press(const Control& control, nlohmann::json& line) {
  line["action"] = "tap";
  Touch(control.At);
}

void Walk::NoteTyped(const std::string& text) {
  if (!text.empty() && std::ranges::find(typedNames_, text) == typedNames_.end()) typedNames_.push_back(text);
}

void Walk::TypeInto(const Control& control, nlohmann::json& line) {
  Press(control, line);
  line["action"] = "type";
  const auto keyboard = game_.Hands().Keyboard();
  if (!keyboard.IsOpen()) return;
  const std::size_t drawn = std::uniform_int_distribution<std::size_t>(0, kTypedTexts.size() - 1)(random_);
  const std::optional<std::size_t> asked = TextTheFieldAsksFor(control);
  // A player mostly types what the field asks for, and now and then something else.
  const std::string& text = kTypedTexts[asked && Draw() < kTypesWhatIsAsked ? *asked : drawn];
  line["typed"] = text.size() > 40 ? text.substr(0, 40) + "..." : text;
  const Engine::Ref<Engine::Node> field(*control.Node);
  keyboard.Type(text);
  game_.Frame();
  // What the field kept of it (its limit, its characters) may come back as a name the game shows.
  NoteTyped(text);
  if (const auto* input = field ? field->GetComponent<Engine::InputField>() : nullptr) NoteTyped(input->Text());
  if (Draw() < 0.8) {
    keyboard.PressDone();
  } else {
    keyboard.Cancel();
  }
}

void Walk::Drag(const Control& control) {
  const bool vertical = control.Where.height >= control.Where.width;
  const float reach = 0.4F * (vertical ? control.Where.height : control.Where.width) * (Draw() < 0.5 ? 1.0F : -1.0F);
  const Engine::Vec2 to =
      vertical ? Engine::Vec2{control.At.x, control.At.y + reach} : Engine::Vec2{control.At.x + reach, control.At.y};
  game_.Hands().Drag(control.At, to, 0.3);
}

// The back key now and then; on a screen with nothing new left, more often,
// and on such a dialog the more the longer it stays, as a player who has
// seen it all leaves.
double Walk::BackChance(const std::string& top, const std::vector<Control>& controls) {
  constexpr double kNowAndThen = 0.05;
  // A match is left by its end, seldom before.
  if (OnAMatch()) return 0.01;
  if (!NothingNew(top, controls)) return kNowAndThen;
  if (screens_.DialogOnTop()) return std::min(0.6, 0.1 + 0.05 * sameTopSteps_);
  // A screen the back key did not leave the last times (one that offers no
  // way back) is left by its controls; the dialogs keep pressing it, since a
  // dialog back does not close is what the stuck check looks for.
  if (backIgnored_[top] >= 2) return 0.01;
  // The lobby's back key asks to quit.
  return dynamic_cast<const Game::LobbyScreenView*>(Screens::ActiveScreen()) != nullptr ? kNowAndThen : 0.3;
}

void Walk::JumpClock(nlohmann::json& line) {
  const double roll = Draw();
  std::chrono::seconds by{0};
  if (roll < 0.6) {
    by = std::chrono::minutes(std::uniform_int_distribution<int>(5, 90)(random_));
  } else if (roll < 0.9) {
    by = std::chrono::hours(std::uniform_int_distribution<int>(1, 12)(random_));
  } else {
    by = std::chrono::hours(24 * std::uniform_int_distribution<int>(1, 3)(random_));
  }
  by = std::max(by, ShortOfTheClocksPace(line.value("step", 0)));
  line["action"] = "clock";
  line["seconds"] = by.count();
  watchdog_.Note("the clock moved by " + std::to_string(by.count()) + " s");
  LetTimePass(by, line);
}

void Walk::LetTimePass(std::chrono::seconds by, nlohmann::json& line) {
  if (const Game::Player* player = Game::GameState::Player()) {
    for (const Rival::Pass& pass : rival_.PassBefore(game_.Services(), player->Record().id(), by))
      line["rivalPassed"].push_back({{"event", pass.EventId}, {"score", pass.PlayersScore}, {"by", pass.Margin}});
  }
  game_.JumpClock(by);
}

std::chrono::seconds Walk::ShortOfTheClocksPace(int step) {
  const auto due = std::chrono::hours(24) * (step / std::max(1, settings_.StepsADayAtLeast));
  const auto moved = std::chrono::duration_cast<std::chrono::seconds>(game_.Services().Now() - walkStartedAt_);
  return std::max(std::chrono::seconds(0), due - moved);
}

void Walk::Recover(int step, const std::string& why) {
  watchdog_.Note("a restart after a " + why);
  CheckLogs(step);
  if (!game_.BootHome()) {
    report_.Find(WalkReport::Kind::Panic, step,
                 "the boot after a " + why + " did not reach home: " + BootedGame::PanicMessage());
  }
  sameTopSteps_ = 0;
  backPressesOnTop_ = 0;
  stepsWithoutControl_ = 0;
  busySince_ = -1;
  panelBusy_.Reset();
  roomless_.Reset();
  table_.Reset();
}

void Walk::Check(int step) {
  CheckLogs(step);
  CheckLabels(step);
  // An interrupted walk looks for what the interruption broke; the screens are the plain walks' to check.
  if (ChecksScreens()) CheckScreen(step);
  FindLeftBehind(step);
  CheckSound(step);
  CheckTheTable(step);
  FindDialogWithNothingToTap(step);
  if (const auto after = BootedGame::ReadWallet()) CheckFeatures(step, after->Level);
  HoldTheGoods(step);
  HoldTheOwedEnds(step, false);
}

void Walk::CheckTheTable(int step) {
  for (const std::string& fault : table_.Read(screens_, ScreenCentre(), game_.VirtualSeconds()))
    report_.Find(WalkReport::Kind::CardTable, step, fault);
}

Engine::Vec2 Walk::ScreenCentre() const { return {game_.ScreenSize().Width / 2.0F, game_.ScreenSize().Height / 2.0F}; }

void Walk::HoldTheGoods(int step) {
  const auto after = BootedGame::ReadWallet();
  if (!after) return;
  // A new player (an account deleted or switched) starts from its own goods.
  if (held_ && held_->PlayerId == after->PlayerId && !held_->Held.empty()) {
    // Across a kill, any of the goods the disk may have held will do; found against the last clean point.
    const auto readBack = [&](const ResourceChanges::Goods& held) {
      return ResourceChanges::Unexplained(held, after->Goods, changes_.Recorded()).empty();
    };
    const std::string where =
        heldBeforeTheKill_ ? ", across the kill, against the game's last clean save, after " : ", after ";
    if (std::ranges::none_of(held_->Held, readBack)) {
      for (const ResourceChanges::Finding& found :
           ResourceChanges::Unexplained(held_->Held.front(), after->Goods, changes_.Recorded())) {
        const bool lost = found.What == ResourceChanges::Finding::Kind::Loss;
        report_.Find(lost ? WalkReport::Kind::Loss : WalkReport::Kind::Double, step,
                     found.Text + where + screens_.Top());
      }
    }
  }
  held_ = BootedGame::Kept::Goods{after->PlayerId, {after->Goods}};
  heldBeforeTheKill_ = false;
  changes_.Begin();
}

void Walk::CheckFeatures(int step, int level) {
  for (const Game::Testing::FeatureOpening& opening : Game::Testing::kFeatureOpenings) {
    if (opening.level <= level && !Game::Feature::IsUnlocked(opening.feature))
      report_.Find(WalkReport::Kind::LockedFeature, step,
                   std::string(opening.name) + " is locked at level " + std::to_string(level));
  }
}

void Walk::CheckLogs(int step) {
  for (const Engine::TestLogSink::Line& logged : log_.Take()) {
    if (logged.level < Engine::LogLevel::Error) continue;
    const std::string line = WithoutServicesPort("[" + logged.logger + "] " + logged.message);
    if (const auto key = KeyOf(line)) {
      report_.Find(WalkReport::Kind::RawKey, step, "no text for " + *key);
    } else if (line.find("Failed to localize ") != std::string::npos) {
      // The first of the pair the localizer writes for one key; the locSet line names it.
      continue;
    } else if (const auto path = MissingTemplateOf(line)) {
      report_.Find(WalkReport::Kind::MissingTemplate, step, *path);
    } else {
      report_.Find(WalkReport::Kind::ErrorLog, step, line);
    }
  }
}

void Walk::CheckLabels(int step) {
  for (Engine::Node* root : Engine::World::Main().Roots()) {
    for (Engine::Label* label : root->GetComponentsInChildren<Engine::Label>()) {
      if (Game::LocalizationManager::IsKeyWithoutText(label->Text()) && label->GetNode().ActiveInHierarchy())
        report_.Find(WalkReport::Kind::RawKey, step, "\"" + label->Text() + "\" shown");
    }
  }
}

namespace {

WalkReport::Kind KindOf(Engine::ScreenScan::Check check) {
  switch (check) {
    case Engine::ScreenScan::Check::Contrast: return WalkReport::Kind::Contrast;
    case Engine::ScreenScan::Check::TouchTarget: return WalkReport::Kind::TouchTarget;
    case Engine::ScreenScan::Check::Covered: return WalkReport::Kind::Covered;
    case Engine::ScreenScan::Check::ClippedText: return WalkReport::Kind::ClippedText;
    case Engine::ScreenScan::Check::ValueRange: return WalkReport::Kind::ValueRange;
  }
  return WalkReport::Kind::Covered;
}

}  // namespace

bool Walk::ChecksScreens() const { return settings_.ScreenChecks && !settings_.Interrupt && !settings_.AfterAKill; }

void Walk::CheckScreen(int step) {
  // A toast that takes no taps is read with the screen beneath it, which the player reads through it.
  const std::string top = screens_.TopTakingTaps();
  // A wait under way over what is on top is checked once it has gone; a panel's beneath a dialog (a team chat
  // reloading under the shop) leaves the dialog to read.
  if (top.empty() || screens_.BusyOverlayOverTheTop() || checksOf_[top] >= kChecksOfAScreen) return;
  // A toast over the screen is a view of its own: it is read with the screen.
  const std::vector<std::string> readWith = screens_.ReadWith(top);
  std::string view = top;
  for (const std::string& shown : readWith) view += "+" + shown;
  for (const Control& control : ReachableControls(game_.ScreenSize().Width, game_.ScreenSize().Height))
    view += "|" + control.Path;
  if (!checkedViews_.insert(view).second) return;
  // A player judges the screen at rest, not a dialog half faded or half slid in.
  if (!ComeToRest()) {
    report_.Unsettled(top);
    // Tried again at a later step (a wheel's spin ends), a few times a screen at most: a looping pulse never rests.
    if (++unsettledOf_[top] < kRestTriesOfAScreen) checkedViews_.erase(view);
    return;
  }
  // What came to rest is another screen, or a wait: its view is checked at a later step.
  if (screens_.TopTakingTaps() != top || screens_.BusyOverlayOverTheTop()) {
    checkedViews_.erase(view);
    return;
  }
  ++checksOf_[top];
  watchdog_.Note("the screen checks on " + top);
  const auto began = std::chrono::steady_clock::now();
  const Engine::RgbaImage pixels = game_.Hands().Pixels();
  const Engine::ScreenCheckTable& table = settings_.Checks;
  // The frame holds what a dialog that covers only part of it (a toast) leaves
  // seen: each finding goes under what shows its node, with that one's rules.
  Engine::ScreenScan::Rules rules;
  for (const std::string& shown : screens_.Shown()) {
    Engine::ScreenScan::Rules more = table.RulesFor(shown);
    rules.touchEdge.insert(rules.touchEdge.end(), more.touchEdge.begin(), more.touchEdge.end());
    rules.showIcon.insert(rules.showIcon.end(), more.showIcon.begin(), more.showIcon.end());
    rules.edgeBars.insert(rules.edgeBars.end(), more.edgeBars.begin(), more.edgeBars.end());
  }
  // A name the player typed (the account's, a team's) shows as typed, wherever it shows.
  rules.typedNames = typedNames_;
  rules.places = Screens::PlaceLabels();
  rules.language = Screens::Language();
  for (const Engine::ScreenScan::Finding& finding : Engine::ScreenScan::Run(game_.Hands().Shown(), pixels, rules)) {
    const std::string owner = screens_.OwnerOf(finding.node);
    if (table.Excuses(owner, finding)) continue;
    char number[16];
    std::snprintf(number, sizeof number, "%03d-", findingPictures_);
    const auto picture = std::filesystem::path("findings") / (number + finding.rule + ".png");
    const WalkReport::OnScreen where{owner, finding.node, game_.ScreenSize().Name(), finding.rule, picture};
    if (!report_.Find(KindOf(finding.check), step, finding.text, where)) continue;
    ++findingPictures_;
    const auto png = report_.Folder() / picture;
    std::filesystem::create_directories(png.parent_path());
    Engine::ScreenScan::Crop(pixels, finding.where, kCropMargin).SavePng(png);
  }
  report_.Checked(top, std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
  // The scene is read with the screen that stands on it, when no dialog that takes taps covers them, and a toast
  // with what it shows over.
  for (const std::string& shown : screens_.ReadWith(top)) {
    ++checksOf_[shown];
    report_.Checked(shown, 0);
  }
}

void Walk::FindDialogWithNothingToTap(int step) {
  if (screens_.DialogWithNothingToTap().empty() || screens_.BusyOverlayOverTheTop()) return;
  // Found at rest: a dialog's graphics may take no taps for a frame of its opening or its closing.
  ComeToRest();
  const std::string dialog = screens_.StuckDialog([this](const std::function<bool()>& done, double seconds) {
    const double until = game_.VirtualSeconds() + seconds;
    while (!done()) {
      if (game_.VirtualSeconds() >= until) return false;
      game_.Frame();
    }
    return true;
  });
  if (dialog.empty()) return;
  report_.Find(WalkReport::Kind::StuckDialog, step,
               dialog + " shows at rest with nothing to tap and is no toast: no tap answers or closes it");
}

void Walk::FindLeftBehind(int step) {
  for (const PassingWatch::LeftBehind& left : passing_.Take()) {
    char text[128];
    if (left.limit) {
      std::snprintf(text, sizeof text, "still shows %.1f s after it showed, past the %.1f s it passes in", left.seconds,
                    *left.limit);
    } else if (left.inNoStep) {
      std::snprintf(text, sizeof text, "shows while no tutorial step runs, the step it goes with");
    } else {
      std::snprintf(text, sizeof text, "still shows %.1f s after it showed, past the tutorial step it showed in",
                    left.seconds);
    }
    report_.Find(WalkReport::Kind::LeftBehind, step, text,
                 {screens_.OwnerOf(left.node), left.node, game_.ScreenSize().Name(), "left-behind", {}});
  }
}

bool Walk::ComeToRest() {
  const double until = game_.VirtualSeconds() + kRestAtMost;
  Engine::ScreenScan::Pose last = Engine::ScreenScan::PoseOf(game_.Hands().Shown());
  while (game_.VirtualSeconds() < until) {
    game_.Frame();
    Engine::ScreenScan::Pose now = Engine::ScreenScan::PoseOf(game_.Hands().Shown());
    if (now == last) return true;
    last = std::move(now);
  }
  return false;
}

void Walk::CheckStuck(int step, const std::string& top, bool noControls) {
  const std::string now = screens_.Top();
  if (now == lastTop_) {
    ++sameTopSteps_;
  } else {
    lastTop_ = now;
    sameTopSteps_ = 0;
    backPressesOnTop_ = 0;
  }
  // A panel's overlay (a team chat reloading) that goes is a wait of that panel; one that stays holds it for good.
  // Timed on the clock the game's own waits run on, its jumps too: the walk no longer waits on a panel beneath the
  // top, so its steps alone take a long walk to pass a minute, and a shade still up after minutes passed with the
  // game open has outlived any wait of its own.
  const std::string panelBusy = Screens::BusyOverlayOverAPanel();
  if (panelBusy_.StaysPast(panelBusy, Engine::Clock::Main().RealtimeSinceStartupPrecise())) {
    report_.Find(WalkReport::Kind::Stuck, step,
                 "the busy overlay " + panelBusy + " stays up for over a minute on " + now);
    Recover(step, "panel's busy overlay that stayed");
    return;
  }
  if (Screens::BusyOverlayOverTheGame()) {
    if (busySince_ < 0) busySince_ = game_.VirtualSeconds();
    if (game_.VirtualSeconds() - busySince_ > kBusyOverlayLimit) {
      report_.Find(WalkReport::Kind::Stuck, step, "a busy overlay stays up for over a minute on " + now);
      Recover(step, "busy overlay that stayed");
    }
    return;
  }
  busySince_ = -1;
  const Engine::Vec2 centre = ScreenCentre();
  if (!screens_.DialogOnTop() || !screens_.TopDialogTakesTouchAt(centre)) {
    stepsWithoutControl_ = noControls && now == top ? stepsWithoutControl_ + 1 : 0;
    if (stepsWithoutControl_ >= kStepsWithoutControlLimit) {
      report_.Find(WalkReport::Kind::Stuck, step,
                   now + " offers nothing to touch for " + std::to_string(stepsWithoutControl_) + " steps");
      Recover(step, "screen with nothing to touch");
      return;
    }
    // The home scene with no screen shows nothing to touch; the back key only asks to quit.
    if (BootedGame::AtHome() && Screens::ActiveScreen() == nullptr && sameTopSteps_ >= kStepsWithoutScreenLimit) {
      report_.Find(WalkReport::Kind::Stuck, step,
                   "the home scene shows no screen for " + std::to_string(sameTopSteps_) + " steps");
      Recover(step, "scene without a screen");
    }
    return;
  }
  stepsWithoutControl_ = 0;
  // The back key was pressed on a dialog without controls: it stays, with none.
  if (noControls && now == top && ReachableControls(game_.ScreenSize().Width, game_.ScreenSize().Height).empty()) {
    report_.Find(WalkReport::Kind::Stuck, step, now + " has no control and the back key does not close it");
    Recover(step, "dialog nothing leaves");
  } else if (sameTopSteps_ >= kStepsOnOneDialogLimit && backPressesOnTop_ >= 3) {
    report_.Find(WalkReport::Kind::Stuck, step,
                 now + " stays on top for " + std::to_string(sameTopSteps_) + " steps, the back key pressed " +
                     std::to_string(backPressesOnTop_) + " times");
    Recover(step, "dialog that stayed");
  }
}

void Walk::CheckTheTeamRoom(int step) {
  const std::string chat = Screens::TeamChatWithoutItsRoom();
  if (!roomless_.StaysPast(chat, game_.VirtualSeconds())) return;
  report_.Find(WalkReport::Kind::Stuck, step,
               "the team chat " + chat + " shows no room for over " +
                   std::to_string(static_cast<int>(kWithoutTheRoomLimit)) + " s: its room never loads");
}

void Walk::NoteShown(int step) {
  stepNow_ = step;
  const auto shown = screens_.Shown();
  if (!shown.empty()) ++visits_[shown.front()];
  stoodAtAStep_.insert(shown.begin(), shown.end());
  reached_.Look();
}

void Walk::NoteReached(const std::string& templatePath) {
  if (report_.WasReached(templatePath)) return;
  report_.Reached(templatePath, stepNow_);
}

void Walk::Picture(const std::string& templatePath) {
  if (std::ranges::find(report_.Pictures(), templatePath, &std::pair<std::string, std::filesystem::path>::first) !=
      report_.Pictures().end())
    return;
  const auto folder = report_.Folder() / "screens";
  std::filesystem::create_directories(folder);
  char number[16];
  std::snprintf(number, sizeof number, "%03zu-", report_.Pictures().size());
  const auto png = folder / (number + FileSafe(templatePath) + ".png");
  if (game_.Hands().Screenshot(png)) report_.AddPicture(templatePath, png);
}

}  // namespace Vevidu::Tools::Explorer
