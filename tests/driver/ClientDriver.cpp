/*
 * Bridges a line-based conversation and the running game. Handle turns one input line into a call
 * on the game, while Update, called after a frame, polls the game's globals and sends what changed
 * through emit_ as JSON. Quick commands answer inside Handle. Slow ones (set, save, local) leave a
 * task or a mark in an optional member, and a later Update sees it finished, clears it and sends
 * the answer, so answers can come in another order than their commands.
 */
#include "tests/driver/ClientDriver.h"

#include <exception>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "app/core/MainGame.h"
#include "app/lobby/LocalPlay.h"
#include "app/time/TimeManager.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/time/DateTimeExtensions.h"
#include "game/player/player.pb.h"
#include "match/commands/MatchPlayerTurnFillHandCommand.h"
#include "match/commands/MatchPlayerTurnStartCommand.h"
#include "match/play/PellmoraGameManager.h"
#include "player/Player.h"
#include "player/commands/SetForeignGameStateKeyCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "tests/driver/MatchDriver.h"
#include "ui/core/UIManager.h"
#include "ui/loading/PanicPopup.h"

namespace Vevidu::Game::Testing {
namespace {

// Turn time of the local match's first turn; the deal does not read it.
constexpr float LocalTurnSeconds = 150;

// Turns an unsuccessful result into an exception, so that a coroutine awaiting several commands
// stops at the first one that fails. The command is taken by value and so lives in the coroutine's
// own frame.
Engine::Task<void> Run(game::PlayerCommand command) {
  const game::PlayerCommandResult result = co_await game::Enqueue(std::move(command));
  if (!result.successful()) throw std::runtime_error(result.error_message());
}

// Runs as one task across frames: the match is made first, since both commands need its id, then
// the turn is started and the hand filled, each step awaited before the next. What it throws stays
// in the task until Update asks for the result.
Engine::Task<nlohmann::json> MakeLocalMatch() {
  PellmoraGameManager* pellmora = ServiceLocator::Pellmora();
  if (pellmora == nullptr || GameState::Player() == nullptr) throw std::runtime_error("no local play yet");
  const auto matchId = co_await pellmora->CreateLocalMatch(game::Practice, "", 0, "", "", 0, "classic");
  if (!matchId) throw std::runtime_error("the local match could not be made");
  co_await Run(MatchPlayerTurnStartCommand::Create(*matchId, LocalTurnSeconds));
  co_await Run(MatchPlayerTurnFillHandCommand::Create(*matchId));
  co_return nlohmann::json{{"match_id", *matchId}};
}

}  // namespace

// The match driver's events leave through the same Report as the driver's own. Its callback holds
// `this`, so the driver must stay at one address; matches_ is declared last, so emit_ is ready
// before it and outlives it.
ClientDriver::ClientDriver(Emit emit, Pause pause, std::optional<std::uint32_t> seed)
    : emit_(std::move(emit)),
      pause_(std::move(pause)),
      matches_(std::make_unique<MatchDriver>([this](nlohmann::json event) { Report(std::move(event)); }, seed)) {}

// Defined here because the header only forward-declares MatchDriver, and the unique_ptr needs the
// complete type to delete it.
ClientDriver::~ClientDriver() = default;

void ClientDriver::Report(nlohmann::json event) { emit_(event.dump()); }

void ClientDriver::Fail(const std::string& message) { Report({{"event", "error"}, {"message", message}}); }

void ClientDriver::Update() {
  WatchBoot();
  WatchSave();
  matches_->Update();
  if (set_ && set_->IsCompleted()) {
    // Read before the reset, which destroys the task holding the result. Clearing set_ is also
    // what lets Set accept another pair.
    const bool successful = set_->Result().successful();
    set_.reset();
    Report({{"event", "set"}, {"successful", successful}});
  }
  if (local_ && local_->IsCompleted()) {
    nlohmann::json event;
    // Result rethrows what stopped MakeLocalMatch. Caught here, it becomes part of the answer,
    // such as {"error": "no local play yet", "event": "local"}, and the frame loop goes on.
    try {
      event = local_->Result();
    } catch (const std::exception& error) {
      event = {{"error", error.what()}};
    }
    local_.reset();
    // Added after both outcomes, so that a waiting test gets a "local" event whether the match was
    // made or not.
    event["event"] = "local";
    Report(std::move(event));
  }
}

void ClientDriver::WatchBoot() {
  // The account and the player must both be there; the flag then keeps the later frames silent.
  if (const auto account = GameState::GameAccount(); !identified_ && account && GameState::Player() != nullptr) {
    identified_ = true;
    Report({{"event", "identified"}, {"game_account", account->GameAccountId}});
  }
  const auto* ui = UIManager::Installed();
  if (!booted_ && ui != nullptr && ui->IsSceneActive(MainGame::HomeSceneName)) {
    booted_ = true;
    Report({{"event", "booted"}});
  }
  // Without a main game the two panic flags keep their last values.
  const MainGame* game = MainGame::Instance();
  if (game == nullptr) return;
  // Each time the second-session popup comes up.
  const bool secondSession = game->SessionPanicPopup && game->SessionPanicPopup->GetNode().ActiveInHierarchy();
  // Reports the change from hidden to shown: a popup up in frames 5 to 9 is reported in frame 5,
  // and again if it closes and reappears later.
  if (secondSession && !secondSessionShown_) Report({{"event", "panicked"}, {"second_session", true}});
  secondSessionShown_ = secondSession;
  if (game->IsPanicked && !panicked_ && !secondSession) {
    Report({{"event", "panicked"}, {"second_session", false}, {"message", game->LastPanickMessage}});
  }
  // Updated even when the popup held the report back, so a panic that began under the popup is not
  // reported as a boot panic once the popup closes.
  panicked_ = game->IsPanicked;
}

void ClientDriver::WatchSave() {
  LocalPlay* play = LocalPlay::Installed();
  if (!save_ || play == nullptr) return;
  const LocalSimulationManager& simulation = play->Simulation();
  // Waits for one more ended upload than the mark, or for a panic, which ends the wait whatever
  // the count.
  if (simulation.RemoteSavesEnded() <= save_->ended && !simulation.IsPanicked()) return;
  // Compares with the mark, so it must come before the reset. From a mark of 3 ended and 2 stored,
  // 4 and 3 mean uploaded, while 4 and 2 mean the upload ended without being stored.
  const bool uploaded = simulation.RemoteSavesStored() > save_->stored;
  save_.reset();
  Report({{"event", "saved"}, {"uploaded", uploaded}});
}

// Splits the line at whitespace, the first word being the command. A blank line gets no answer.
void ClientDriver::Handle(std::string_view line) {
  std::istringstream words{std::string(line)};
  std::string command;
  words >> command;
  if (command.empty()) return;
  if (command == "quit") {
    quit_ = true;
  } else if (command == "match") {
    std::vector<std::string> rest;
    for (std::string word; words >> word;) rest.push_back(word);
    matches_->Handle(rest, std::string(line));
  } else if (command == "pause" || command == "resume") {
    pause_(command == "pause");
    Report({{"event", command == "pause" ? "paused" : "resumed"}});
  } else if (command == "save") {
    Save();
  } else if (command == "local") {
    PlayLocal();
  } else if (command == "record") {
    ReportRecord();
  } else if (command == "clock") {
    std::string nanoseconds;
    words >> nanoseconds;
    SetClock(nanoseconds);
  } else if (command == "player") {
    ReportPlayer();
  } else if (command == "set") {
    std::string key;
    std::string value;
    // Extraction stops at whitespace, so a value is a single word.
    words >> key >> value;
    if (key.empty()) {
      Fail("set needs a key and a value");
      return;
    }
    Set(key, value);
  } else {
    Fail("unknown command " + command);
  }
}

// A new sample of the service's clock, as the discovery step takes one; the
// developer's offset is not used, since it outlives the run.
void ClientDriver::SetClock(const std::string& nanoseconds) {
  // The cast gives null both for no time service and for one of another type, so a single check
  // covers the two.
  auto* time = dynamic_cast<TimeManager*>(ServiceLocator::Time());
  if (time == nullptr) {
    Fail("no game clock before the discovery step");
    return;
  }
  try {
    time->Synchronize(nanoseconds);
  } catch (const std::invalid_argument&) {
    Fail("clock needs nanoseconds since 1970");
    return;
  }
  // Answers with the time read back from the game clock, not with the text that came in.
  Report({{"event", "clock"}, {"game_time", Common::DateTimeExtensions::ToUnixTime(time->GameTime())}});
}

void ClientDriver::ReportPlayer() {
  const Player* player = GameState::Player();
  if (player == nullptr) {
    Fail("no player before the identify step");
    return;
  }
  Report({{"event", "player"},
          {"bot_match_create_count", player->Record().bot_match_create_count()},
          {"matches_started", player->GetCounterValue(Player::Counter_MatchesStarted)}});
}

void ClientDriver::Set(const std::string& key, const std::string& value) {
  ISimulationManager* simulation = ServiceLocator::SimulationManager();
  if (simulation == nullptr || GameState::Player() == nullptr) {
    Fail("no player to change before the identify step");
    return;
  }
  // One pair at a time: set_ stays filled until Update has reported the result, and a second "set"
  // before that gets an error.
  if (set_) {
    Fail("the last set is still running");
    return;
  }
  set_ = simulation->EnqueueCommand(SetForeignGameStateKeyCommand::Create(key, value));
}

void ClientDriver::Save() {
  LocalPlay* play = LocalPlay::Installed();
  if (play == nullptr || play->Simulation().ActivePlayer() == nullptr) {
    Fail("no player to save before the identify step");
    return;
  }
  LocalSimulationManager& simulation = play->Simulation();
  // An unchanged record is not saved again.
  if (!simulation.IsDirty() || simulation.IsPanicked()) {
    // Answered at once, because no upload is started here whose end WatchSave could notice.
    Report({{"event", "saved"}, {"uploaded", false}});
    return;
  }
  // Taken before ForceSave, so that an upload ending during the call still counts as newer than
  // the mark.
  save_ = SaveMark{simulation.RemoteSavesEnded(), simulation.RemoteSavesStored()};
  simulation.ForceSave();
}

void ClientDriver::PlayLocal() {
  if (local_) {
    Fail("the last local match is still being made");
    return;
  }
  local_ = MakeLocalMatch();
}

void ClientDriver::ReportRecord() {
  const Player* player = GameState::Player();
  if (player == nullptr) {
    Fail("no player record before the identify step");
    return;
  }
  // The serialized record is arbitrary bytes, while JSON strings must be valid UTF-8, hence the
  // hex text.
  static constexpr char Digits[] = "0123456789abcdef";
  std::string hex;
  // Unsigned, so that a byte above 127 does not become a negative index. Byte 167 gives 167 >> 4 =
  // 10, "a", and 167 & 15 = 7, "7", so "a7".
  for (const unsigned char byte : player->Record().SerializeAsString()) {
    hex += Digits[byte >> 4];
    hex += Digits[byte & 15];
  }
  Report({{"event", "record"}, {"bytes", hex}});
}

}  // namespace Vevidu::Game::Testing
