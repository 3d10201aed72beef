/*
 * Builds the developer dialog's buttons, runs what they do, and fills in its text readout. Show
 * clones one template button per tool into the two grids. A tap then either queues an admin
 * command through the player pipeline, calls a service found through ServiceLocator, or opens
 * another dialog. Services are looked up when the tap happens, and a missing one makes that step
 * do nothing. Button callbacks are plain functions that cannot await, so the tasks they start go
 * to WrapErrors. Actions that restart the app finish their own work first and call Restart last.
 */
#include "features/devtools/DeveloperSettingsDialog.h"

#include <cstdlib>
#include <map>
#include <random>
#include <stdexcept>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/time/DateTime.h"
#include "common/time/ITimeManager.h"
#include "common/view/UIUtils.h"
#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "features/ads/AdMediationManager.h"
#include "features/analytics/BugSnagManager.h"
#include "features/devtools/AdminCommand.h"
#include "features/devtools/AdsTestDialog.h"
#include "features/devtools/ComplianceTestDialog.h"
#include "features/devtools/DebugAchievementsDialog.h"
#include "features/devtools/DebugFollowersDialog.h"
#include "features/devtools/DebugLogDialog.h"
#include "features/devtools/DevToolsReach.h"
#include "features/devtools/DeveloperSettingsButton.h"
#include "features/devtools/ExperimentOverridesDialog.h"
#include "features/devtools/InventoryDebugDialog.h"
#include "features/devtools/LocaleTestDialog.h"
#include "features/devtools/NumberEntry.h"
#include "features/devtools/PNTestDialog.h"
#include "features/devtools/SoundTestDialog.h"
#include "features/devtools/TimeTestDialog.h"
#include "features/leagues/GameLeagueManager.h"
#include "features/rateapp/IRateAppManager.h"
#include "features/rewards/prizewheel/PrizeWheelDialog.h"
#include "features/store/piggybank/PiggyBankManager.h"
#include "features/store/shop/ShopManager.h"
#include "features/teams/TeamEventManager.h"
#include "features/tutorials/UXScriptManager.h"
#include "game/templates/content_localization.pb.h"
#include "match/play/IDailyLeaderboardManager.h"
#include "player/Player.h"
#include "player/commands/SetForeignGameStateCommand.h"
#include "player/commands/SetForeignGameStateKeyCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/ILocalNotifManager.h"
#include "player/ports/IMainGame.h"
#include "player/ports/ISimulationManager.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/SocialManager.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/EventManager.h"
#include "services/social/events/EventParticipant.h"
#include "services/social/leagues/LeagueManager.h"
#include "services/social/push/PushNotificationManager.h"
#include "ui/core/IAdBanner.h"
#include "ui/core/UIManager.h"
#include "ui/device/SoundManager.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/loading/IAppShell.h"
#include "ui/loading/ILocalIdentity.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Services::Social::EventActionType;
using Services::Social::EventType;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.DeveloperSettingsDialog"); }

// Toggle Ads reads and writes this counter and treats a value of one or more as set.
constexpr const char* AdsDisabledCounter = "admin_ads_disabled";
// Used for both the scheduled time and the log line, so the two agree.
constexpr int LocalNotifDelaySeconds = 11;

void Sound() {
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip("AdminAction");
}

// For callers that do not wait for the result: the task goes to WrapErrors and Send returns
// without awaiting it. Use SendAndLog where the log should show that the command finished.
void Send(game::PlayerCommand command) { Common::TaskExtensions::WrapErrors(game::Enqueue(std::move(command))); }

// The log line comes after the await, so it is written once the command has finished and is
// skipped if the enqueue throws. The command is taken by value and so lives in the coroutine's
// frame while it waits.
Engine::Task<void> SendAndLog(game::PlayerCommand command) {
  co_await game::Enqueue(std::move(command));
  Log().Info("Command completed");
}

// Builds a dev action that is told apart by its string, so the text must match what the command's
// handler expects. Named("DailyAvgTurns", 12) carries that string and the number 12; buttons that
// pass no number send 0.
game::PlayerCommand Named(const char* action, std::int32_t intArgument = 0) {
  game::PlayerCommand command = AdminCommand::Create(game::AdminActionTypeDevAction);
  command.mutable_admin()->set_string_argument(action);
  command.mutable_admin()->set_int_argument(intArgument);
  return command;
}

// The cast gives null both when no league service is registered and when it is of another type, so
// callers test the result.
GameLeagueManager* Leagues() { return dynamic_cast<GameLeagueManager*>(ServiceLocator::Leagues()); }

// The action gets the manager by reference and must return a task, which goes to WrapErrors. The
// sound plays even when there is no league manager.
template <class Action>
void WithLeagues(Action action) {
  Sound();
  if (GameLeagueManager* leagues = Leagues()) Common::TaskExtensions::WrapErrors(action(*leagues));
}

// The main game object answers the shell's actions.
void Restart() {
  // IAppShell is reached by a cast from the registered main game, so an object that does not also
  // implement it makes this a no-op.
  if (auto* shell = dynamic_cast<IAppShell*>(ServiceLocator::MainGame())) shell->Restart();
}

// Works by the same kind of cast as Restart. It does not restart the app itself; ForgetMe does
// that right after.
void FlushLocalIdentity() {
  if (auto* identity = dynamic_cast<ILocalIdentity*>(ServiceLocator::MainGame())) identity->DangerFlushLocalIdentity();
}

// The reset is awaited so that the restart does not begin while the simulation is still resetting.
// If the reset throws, Restart is not reached; without a simulation manager the app just restarts.
Engine::Task<void> BeginReset() {
  if (ISimulationManager* simulation = ServiceLocator::SimulationManager()) co_await simulation->Reset();
  Restart();
}

std::string RandomNumber() {
  // Static, so the seed is taken once, on the first call, and later calls continue the same
  // sequence instead of starting it again.
  static std::mt19937 generator{Engine::Random::NextSeed()};
  // Both bounds are included and there is no padding, so a draw of 7 gives "7". Repeats are
  // possible.
  return std::to_string(std::uniform_int_distribution<int>(0, 999)(generator));
}

const char* LevelName(int level) {
  static constexpr const char* Names[] = {"Unknown", "Low", "Medium", "High"};
  // The range is checked before indexing: 2 gives "Medium", while -1 and 4 both give "Unknown".
  return level >= 0 && level < 4 ? Names[level] : "Unknown";
}

// Returns whole lines that each end in a newline, so RenderDebugText can append the result as it
// is. Ad frequency being off, and a player with no tuning, each give a message of their own
// instead of an empty part.
std::string AdFrequencyLines(AdMediationManager* ads, Player* player) {
  if (ads == nullptr || !ads->RunTimeFrequencyEnabled()) return "Ad Frequency: Not Configured\n";
  const std::optional<AdTuning> tuning = ads->GetPlayerAdTuning();
  if (!tuning) return "Ad Frequency: MAPPING FAILURE\n";
  std::string lines = "Ad Frequency: " + tuning->Describe() + "\n";
  if (player != nullptr) {
    // With engagement level 1 and progression level 3 the line reads "Player Behaviour:
    // E:Low,P:High".
    lines +=
        std::string("Player Behaviour: E:") +
        LevelName(static_cast<int>(GameAdTuning::GetEngagementLevel(player->Record(), ads->EngagementThresholds))) +
        ",P:" +
        LevelName(static_cast<int>(GameAdTuning::GetProgressionLevel(player->Record(), ads->ProgressionThresholds))) +
        "\n";
  }
  return lines;
}

// The label of the developer's scratch button: a setting of the developer tools.
std::string ScratchLabel() {
  // An unset variable and an empty one both give the default. The label is also the node's name,
  // since AddButton uses one string for both, but it does not change what the tap does.
  const char* label = std::getenv("PELLMORA_DEV_SCRATCH_LABEL");
  return label != nullptr && *label != 0 ? std::string(label) : std::string("Prize Wheel");
}

// The code the test promotion applies: a setting of the developer tools, by
// default one that the local services' seed holds.
std::string TestPromotionCode() {
  // Read on each call, with the same rule: unset or empty falls back to the default.
  const char* code = std::getenv("PELLMORA_DEV_TEST_PROMO_CODE");
  return code != nullptr && *code != 0 ? std::string(code) : std::string("LANTERN500");
}

void SendLocalNotification() {
  ILocalNotifManager* notifications = ServiceLocator::LocalNotifs();
  if (notifications == nullptr) return;
  // The time is built from UTC, so the device's time zone does not shift the delay.
  const Common::DateTime at = Common::DateTime::UtcNow().AddSeconds(LocalNotifDelaySeconds);
  notifications->ScheduleLocalNotification(at, Common::Loc::alize(game::Notifications, "test_notif"), "", "", "", "",
                                           "");
  Log().Info("Scheduled test local notif in " + std::to_string(LocalNotifDelaySeconds) + " seconds.");
}

// Submits two scores that are counted differently. With a current score of 120, the best board
// gets the new value 170, while the total board gets the step of 50 alone. Without an active event
// the best score is skipped, but the total is still submitted.
void AddTeamEventScore() {
  TeamEventManager* teamEvents = ServiceLocator::TeamEventManager();
  if (teamEvents == nullptr) return;
  const Services::Social::EventInstance* active =
      teamEvents->TryGetActiveEvent(EventType::TeamEventBest, EventActionType::TeamEventBest);
  // Stays null when the social service is missing, is of another type or has no events;
  // NextTeamBestScore then falls back to the step alone.
  const Services::Social::EventParticipant* me = nullptr;
  if (auto* social = dynamic_cast<Services::Social::SocialManager*>(ServiceLocator::Social());
      social != nullptr && social->Events() != nullptr)
    me = social->Events()->Me();
  if (const auto best = DeveloperSettingsDialog::NextTeamBestScore(active, me))
    Common::TaskExtensions::WrapErrors(
        teamEvents->SubmitLeaderboardScore(EventType::TeamEventBest, EventActionType::TeamEventBest, *best));
  Common::TaskExtensions::WrapErrors(teamEvents->SubmitLeaderboardScore(
      EventType::TeamEventTotal, EventActionType::TeamEventTotal, DeveloperSettingsDialog::TeamEventScoreStep));
}

}  // namespace

// The parameters come back even when no UI manager is installed and nothing was shown, so callers
// need no null check.
std::shared_ptr<DeveloperDialogParams> DeveloperSettingsDialog::Display() {
  auto parameters = std::make_shared<DeveloperDialogParams>();
  if (UIManager* ui = UIManager::Installed()) ui->ShowDialog(parameters);
  return parameters;
}

std::optional<std::int32_t> DeveloperSettingsDialog::NextTeamBestScore(
    const Services::Social::EventInstance* activeEvent, const Services::Social::EventParticipant* me) {
  if (activeEvent == nullptr) return std::nullopt;
  // Configuration is checked here because the score's name is read from it below.
  if (me == nullptr || activeEvent->Configuration == nullptr) return TeamEventScoreStep;
  const Services::Social::EventState* state = me->GetEventState(activeEvent->UniqueId);
  if (state == nullptr) return TeamEventScoreStep;
  // Uses find because the state is const and a lookup must not add an entry. With a primary score
  // "points" of 120 the result is 170; a state that holds just another score gives 50.
  const auto score = state->Scores.find(activeEvent->Configuration->Scoring.PrimaryScoreName);
  return score == state->Scores.end() ? TeamEventScoreStep : TeamEventScoreStep + score->second;
}

// Hides the template, fills the grids, hides the ad banner and starts the readout. The readout is
// a coroutine that may finish after Show has returned.
void DeveloperSettingsDialog::Show() {
  if (ButtonTemplate) ButtonTemplate->GetNode().SetActive(false);
  // Both grids are needed because AddOtherButtons writes to the two of them. If either is missing
  // no buttons are made, but the readout is still rendered.
  if (CommonToolsGrid && AllToolsGrid) {
    AddCommonButtons(*CommonToolsGrid);
    AddOtherButtons(*CommonToolsGrid, *AllToolsGrid);
  }
  // Close has the matching call that lets the banner return.
  if (UIManager* ui = UIManager::Installed(); ui != nullptr && ui->MainAdBanner() != nullptr)
    ui->MainAdBanner()->HideIfShown();
  // The advertising id is resolved here and passed by value, so the coroutine owns its copy. An
  // unset Environment callable gives an empty id.
  const DevToolsReach& reach = DevToolsReach::Get();
  Common::TaskExtensions::WrapErrors(
      RenderDebugText(reach.Environment ? reach.Environment().AdvertisingId : std::string()));
}

// Asks for the banner again before the base class closes the dialog, as the counterpart to the
// hiding in Show.
void DeveloperSettingsDialog::Close() {
  if (UIManager* ui = UIManager::Installed(); ui != nullptr && ui->MainAdBanner() != nullptr)
    ui->MainAdBanner()->ShowIfRequried();
  BaseDialog::Close();
}

// Clones the template under the parent and sets the clone up. Returns null when there is no
// template, so a caller that uses the result must check it. Without a colour the button gets
// DefaultButtonColor.
DeveloperSettingsButton* DeveloperSettingsDialog::AddButton(Engine::Node& parent, const std::string& label,
                                                            std::function<void()> callback,
                                                            std::optional<Engine::Color> color) {
  if (!ButtonTemplate) return nullptr;
  Engine::Node& clone = Engine::Node::Clone(ButtonTemplate->GetNode(), &parent);
  // The label becomes the node's name, which is how a button can be found by its path; labels
  // within one grid should therefore differ.
  clone.SetName(label);
  // Show has switched the template off, so the clone has to be switched on here to be seen.
  clone.SetActive(true);
  // Not checked for null: ButtonTemplate refers to this component type, so a clone of its node
  // carries one as well.
  auto* button = clone.GetComponent<DeveloperSettingsButton>();
  button->Init(label, color.value_or(DefaultButtonColor), std::move(callback));
  Common::UIUtils::SetParent(clone, parent, true);
  return button;
}

// Callbacks capture this where they close the dialog or call a member; the others capture nothing
// and depend just on the services they look up.
void DeveloperSettingsDialog::AddCommonButtons(Engine::Node& grid) {
  AddButton(grid, "Experiments", [this] {
    Common::TaskExtensions::WrapErrors(ExperimentOverridesDialog::Display());
    Close();
  });
  AddButton(grid, "Add Coins", [] {
    Sound();
    Log().Info("On add cash clicked");
    Player* player = GameState::Player();
    // Without a player or a coin template the callback ends here, after the sound and the log line
    // but before any command is made.
    const game::EntityTemplate* coins = player != nullptr ? player->GetEntityTemplateById(KnownETs::Coins) : nullptr;
    if (coins == nullptr) return;
    Common::TaskExtensions::WrapErrors(SendAndLog(AdminCommand::ResourceGrant(*coins, 10000)));
  });
  AddButton(grid, "+LeagueP", [] { WithLeagues([](GameLeagueManager& l) { return l.UpdateScore(2000); }); });
  AddButton(grid, "-LeagueP", [] { WithLeagues([](GameLeagueManager& l) { return l.UpdateScore(-100); }); });
  AddButton(grid, "Fill League", [] { WithLeagues([](GameLeagueManager& l) { return l.AdminFillLeagueWithBots(); }); });
  AddButton(grid, "End League", [] {
    // The season is read before AdminFinishLeague is called, so the clear command names the season
    // being ended. The command is not awaited; just the order in which the two are started is
    // fixed.
    if (GameLeagueManager* leagues = Leagues())
      Send(AdminCommand::ClearLeagueSeasonRewards(leagues->Service().CurrentSeason()));
    WithLeagues([](GameLeagueManager& l) { return l.AdminFinishLeague(); });
  });
  AddButton(grid, "+League Tier", [] { WithLeagues([](GameLeagueManager& l) { return l.AdminIncreaseLeague(); }); });
  AddButton(grid, "-League Tier", [] { WithLeagues([](GameLeagueManager& l) { return l.AdminDecreaseLeague(); }); });
  AddButton(grid, "Inventory", [this] {
    Close();
    Common::TaskExtensions::WrapErrors(InventoryDebugDialog::Display());
  });
  AddButton(grid, "Toggle Ads", [this] {
    Sound();
    Player* player = GameState::Player();
    // The condition covers both tests, so this is 1 when a player exists and the counter is below
    // 1, and 0 otherwise. A counter of 0 becomes 1, while 1 and 3 become 0; with no player it is
    // 0.
    const std::int32_t value = player != nullptr && player->GetCounterValue(AdsDisabledCounter) < 1 ? 1 : 0;
    Common::TaskExtensions::WrapErrors(SendAndLog(AdminCommand::SetCounter(AdsDisabledCounter, value)));
    Close();
  });
  AddButton(
      grid, "Forget Me", [this] { ForgetMe(); }, DangerousButtonColor);
}

// Takes both grids because some of these tools belong with the common ones. Calls add the clones
// in order, so moving a line moves its button within its grid.
void DeveloperSettingsDialog::AddOtherButtons(Engine::Node& common, Engine::Node& all) {
  AddButton(all, "Restart App", [] {
    Log().Info("On restart clicked");
    Restart();
  });
  // Callbacks that do not call Close leave this dialog open beneath the one they show; the same
  // holds for the ads, compliance, achievements and follows buttons.
  AddButton(all, "Logs", [] { DebugLogDialog::Display(); });
  AddButton(all, "Inline Loot", [] { Send(Named("TestInlineResource")); });
  AddButton(all, "Test Ads", [] { AdsTestDialog::Display(); });
  AddButton(all, "Test Compliance", [] { ComplianceTestDialog::Display(); });
  AddButton(all, "Sample Popup", [this] {
    Log().Info("Opening sample popup");
    auto alert = std::make_shared<AlertDialogParams>();
    alert->Header = "Sample Dialog";
    alert->Body = "Sample Body";
    alert->ButtonText = "OK";
    alert->AssetName = "Elements/Dialogs/GenericDialog_2";
    // The popup is handed to the UI manager before this dialog closes. Without a UI manager, this
    // dialog still closes.
    if (UIManager* ui = UIManager::Installed()) ui->ShowDialog(alert);
    Close();
  });
  AddButton(all, "Locale Debug", [this] {
    Close();
    LocaleTestDialog::Display();
  });
  AddButton(all, "Sound Debug", [this] {
    Close();
    SoundTestDialog::Display();
  });
  AddButton(all, "Time Override", [this] {
    Close();
    TimeTestDialog::Display();
  });
  AddButton(all, "Rate App", [] {
    // Logged before the manager is looked up, so the tap leaves a trace even when there is nothing
    // to ask.
    Log().Info("Admin Rate App triggered");
    if (IRateAppManager* rateApp = ServiceLocator::RateApp())
      Common::TaskExtensions::WrapErrors(rateApp->PromptForRating());
  });
  AddButton(
      all, "Bugsnag",
      [] {
        if (BugSnagManager* reporter = BugSnagManager::Installed()) reporter->Notify();
      },
      DangerousButtonColor);
  AddButton(common, "Push Notifs", [this] {
    Close();
    PNTestDialog::Display();
  });
  AddButton(common, "Send Local Notif", [] { SendLocalNotification(); });
  AddButton(common, "Zero Coins", [] { Send(AdminCommand::ZeroCoins()); });
  AddButton(
      common, "Panic",
      [] {
        if (IMainGame* game = ServiceLocator::MainGame())
          game->Panic("debug panic", "debug panic body", "debug panic message", PanicSolution::Restart);
      },
      DangerousButtonColor);
  AddButton(common, "Achievements", [] { DebugAchievementsDialog::Display(); });
  AddButton(all, "Follows", [] { DebugFollowersDialog::Display(); });
  AddButton(all, "+Team Event Score", [] { AddTeamEventScore(); });
  AddButton(common, "Skip FTUE", [this] { Common::TaskExtensions::WrapErrors(SkipFtueAsync()); });
  AddButton(all, "+ time played", [] { Send(Named("AddTimePlayed")); });
  AddButton(all, "+ turns played", [] { Send(Named("AddTurnsPlayed")); });
  AddButton(all, "+ wkly wins", [] {
    Send(Named("AddWeeklyWins"));
    // The board hears the same five wins the record gains.
    if (IDailyLeaderboardManager* boards = ServiceLocator::DailyLeaderboardManager()) {
      // The 5 must stay equal to what the AddWeeklyWins action adds to the record, or the board
      // and the record drift apart.
      Common::TaskExtensions::WrapErrors(boards->SubmitLeaderboardScore(game::DailyLeaderboardType_Wins, 5));
    }
  });
  AddButton(all, "+ game complete", [] { Send(Named("AddGamesCompleted")); });
  AddButton(all, "Set Avg", [this] { Common::TaskExtensions::WrapErrors(OnOverrideDailyAverageTurnsAsync()); });
  AddButton(all, "Exp Swap", [] { Send(Named("AddExpiringSwaps")); });
  AddButton(all, "Hard Bot", [] { Send(Named("HardBotMatchCooldown")); });
  AddButton(all, "Fill Piggy", [] {
    if (PiggyBankManager* piggy = ServiceLocator::PiggyBank()) Common::TaskExtensions::WrapErrors(piggy->Fill(100));
  });
  // The label can be changed from the environment, but the tap opens the prize wheel whatever it
  // says.
  AddButton(all, ScratchLabel(), [] { Common::TaskExtensions::WrapErrors(PrizeWheelDialog::Display(false)); });
}

// Collects the text first and sets it in one go at the end, so the label keeps its earlier content
// until the push token has arrived. The id is a value parameter because the coroutine can outlive
// the caller's string.
Engine::Task<void> DeveloperSettingsDialog::RenderDebugText(std::string advertisingId) {
  if (!DebugText) co_return;
  const DevToolsReach& reach = DevToolsReach::Get();
  // Without an Environment callable a default one is used, so the lines below are still written,
  // with default values.
  const DeveloperEnvironment environment = reach.Environment ? reach.Environment() : DeveloperEnvironment{};
  std::string text;
  const game::Player* record = GameState::PlayerRecord();
  text += "Player: " + (record != nullptr ? std::to_string(record->id()) : std::string()) + "\n";
  text += "System Language: " + environment.SystemLocale + "\n";
  text += "Environment: " + environment.EnvName + "\n";
  text += "Platform: " + environment.Platform + "\n";
  text += "Adjust ID " + environment.AdjustAdvertisingId + "\n";
  text += "Application Version: " + environment.AppVersion + "\n";
  text += "Manifest Version: " + environment.ManifestVersion + "\n";
  text += "TW Version: " + environment.ToolVersion + "\n";
  text += AdFrequencyLines(reach.Ads, GameState::Player());
  text += "Android Version: " + std::to_string(environment.AndroidVersion) + "\n";
  // Without a time manager both time lines are left out, unlike the id and token lines, which stay
  // with an empty value.
  if (const ITimeManager* time = ServiceLocator::Time()) {
    const auto written = [&reach](Common::DateTime at) {
      // Uses the installed formatter when there is one and otherwise the date's own text form.
      return reach.FullDateTime ? reach.FullDateTime(at) : at.ToString();
    };
    text += "Server Time: " + written(time->GameTime()) + "\n";
    text += "Local Time: " + written(time->LocalTime()) + "\n";
  }
  text += "Ad ID: " + advertisingId + "\n";
  std::optional<std::string> token;
  if (auto* social = dynamic_cast<Services::Social::SocialManager*>(ServiceLocator::Social());
      social != nullptr && social->PushNotifs() != nullptr) {
    Engine::Task<std::optional<std::string>> pending = social->PushNotifs()->GetFirebaseTokenAsync();
    // The coroutine may suspend here. Everything above was read before the wait, so the readout
    // shows the state from when it was started.
    token = co_await pending;
  }
  text += "Firebase Token: " + token.value_or("") + "\n";
  text += "Built On: " + environment.BuiltOn + "\n";
  // Checked again because the label may have gone while the token was awaited; the check at the
  // top says nothing about now.
  if (DebugText) DebugText->SetText(text);
}

// Ask gives no value when the entry is not a whole number, and then no command is sent: "12" sends
// 12, "12x" sends nothing. No member is used after the wait, so the dialog may close meanwhile.
Engine::Task<void> DeveloperSettingsDialog::OnOverrideDailyAverageTurnsAsync() {
  const std::optional<std::int32_t> turns = co_await NumberEntry::Ask();
  if (!turns) co_return;
  co_await game::Enqueue(Named("DailyAvgTurns", *turns));
}

// The order matters: persistence is on before the command runs so that its changes can be saved,
// the current script is completed, and the simulation is suspended before the restart. The
// simulation pointer is fetched once and used again after the waits, so the manager must live
// through them.
Engine::Task<void> DeveloperSettingsDialog::SkipFtueAsync() {
  ISimulationManager* simulation = ServiceLocator::SimulationManager();
  if (simulation != nullptr) simulation->SetPersistenceEnabled(true);
  if (auto* scripts = dynamic_cast<UXScriptManager*>(ServiceLocator::UXScripts()))
    scripts->ForceCompleteCurrentScript();
  co_await game::Enqueue(AdminCommand::SkipFtue());
  // Keeps the completed command apart from the suspension; the second delay does the same between
  // the suspension and the restart.
  co_await Engine::Delay(500);
  if (simulation != nullptr) simulation->Suspend();
  co_await Engine::Delay(500);
  Restart();
}

// Closes this dialog before asking. The answer handler captures nothing, so it does not depend on
// the closed dialog: cancelling shows a new one through the static Display.
void DeveloperSettingsDialog::ForgetMe() {
  Close();
  ConfirmDialog::Display(
      ConfirmDisposition::Warning, "Are You Sure?", "This will delete ALL your saved data and start over",
      [](bool confirmed) {
        if (!confirmed) {
          Display();
          return;
        }
        Log().Error("Forgetting Player");
        // The identity must be flushed before the restart, so that the app does not start again
        // with the old one.
        FlushLocalIdentity();
        Restart();
      },
      "", "", false);
}

// Asks the same question as ForgetMe but resets through the simulation manager and does not flush
// the local identity.
void DeveloperSettingsDialog::OnStartOverClicked() {
  Close();
  ConfirmDialog::Display(
      ConfirmDisposition::Warning, "Are You Sure?", "This will delete ALL your saved data and start over",
      [](bool confirmed) {
        if (!confirmed) {
          Display();
          return;
        }
        Log().Error("Resetting player account!");
        Common::TaskExtensions::WrapErrors(BeginReset());
      },
      "", "", false);
}

void DeveloperSettingsDialog::OnNewDailyPuzzleClicked() { Send(AdminCommand::AdvanceDailyPuzzle(1)); }
void DeveloperSettingsDialog::OnLetterCheatClicked() { Send(AdminCommand::ToggleLetterCheat()); }
void DeveloperSettingsDialog::OnRestDailyBonusClicked() { Send(AdminCommand::ResetDailyBonus()); }

void DeveloperSettingsDialog::OnCommandTestClicked() {
  Log().Info("Creating command test");
  // A success shows up as "Command completed" in the log, after the line above.
  Common::TaskExtensions::WrapErrors(SendAndLog(AdminCommand::TestCounter("test_counter", 2)));
}

void DeveloperSettingsDialog::OnTestPromoCommandClicked() {
  // The code is looked up at the moment of the call; without an installed shop nothing happens.
  if (ShopManager* shop = ShopManager::Installed())
    Common::TaskExtensions::WrapErrors(shop->ApplyPromotionCode(TestPromotionCode(), true));
}

void DeveloperSettingsDialog::OnAddRandomForeignKeyClicked() {
  // Key and value use separate draws, for example "testkey7" with "testvalue412".
  Send(SetForeignGameStateKeyCommand::Create("testkey" + RandomNumber(), "testvalue" + RandomNumber()));
}

// Sends several keys in one command, where the handler above sends one. The map usually has two
// entries, but draws of 25 and 5 both give "testkey25", and then a single entry is sent.
void DeveloperSettingsDialog::OnSetForeignKeyMapClicked() {
  std::map<std::string, std::string> map;
  map["testkey" + RandomNumber()] = "testvalue" + RandomNumber();
  map["testkey2" + RandomNumber()] = "testvalue" + RandomNumber();
  Send(SetForeignGameStateCommand::Create(map));
}

void DeveloperSettingsDialog::OnNPEClicked() { Log().Info("NPE - " + std::to_string(DummyValue.size())); }

}  // namespace Vevidu::Game
