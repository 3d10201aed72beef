#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game::Testing {

class MatchDriver;

// The test client's side of its conversation: each frame it looks at the
// booted game and reports each milestone once as a JSON line, and it runs
// the commands read from its input, one line each:
//   set KEY VALUE  a foreign-game-state pair through the command pipeline ("set")
//   save           saves now and uploads ("saved", with whether the cloud took it)
//   quit           ends the run
//   pause, resume  the application goes to the background and comes back ("paused", "resumed")
//   match ...      the match commands ("match" and "match_updated", see MatchDriver)
//   local          a practice match against the bot on the record, made and its first hand dealt
//                  ("local", with its id)
//   record         the player record as it is now ("record", its bytes in hex)
//   clock NANOS    sets the game clock to that service time, nanoseconds since 1970, as a test moves the
//                  service's clock ("clock", with the game clock's unix seconds)
//   player         the player record's match counts ("player")
// Milestones: "identified" (with the game account), "booted" (home scene),
// "panicked" (the boot's panic with its message, or the second-session
// popup), "error" (a command it cannot run). Until the tile rewards have
// their manager, a stand-in takes them. Main thread only.
class ClientDriver {
 public:
  using Emit = std::function<void(const std::string& line)>;
  // Sends the application to the background (true) or back.
  using Pause = std::function<void(bool paused)>;

  // `seed` fixes the card shuffles of each match this client begins.
  ClientDriver(Emit emit, Pause pause, std::optional<std::uint32_t> seed = std::nullopt);
  ~ClientDriver();
  ClientDriver(const ClientDriver&) = delete;
  ClientDriver& operator=(const ClientDriver&) = delete;

  // After each frame.
  void Update();
  void Handle(std::string_view line);
  bool QuitRequested() const { return quit_; }

 private:
  void Report(nlohmann::json event);
  void Fail(const std::string& message);
  void Set(const std::string& key, const std::string& value);
  void Save();
  void PlayLocal();
  void ReportRecord();
  void SetClock(const std::string& nanoseconds);
  void ReportPlayer();
  void WatchBoot();
  void WatchSave();

  Emit emit_;
  Pause pause_;
  bool quit_ = false;
  bool identified_ = false;
  bool booted_ = false;
  bool panicked_ = false;
  bool secondSessionShown_ = false;
  // The uploads that had ended, and stored, when the asked-for save began.
  struct SaveMark {
    int ended = 0;
    int stored = 0;
  };
  std::optional<SaveMark> save_;
  std::optional<Engine::Task<game::PlayerCommandResult>> set_;
  // The local match being made: its id, or the error that stopped it.
  std::optional<Engine::Task<nlohmann::json>> local_;
  std::unique_ptr<MatchDriver> matches_;
};

}  // namespace Vevidu::Game::Testing
