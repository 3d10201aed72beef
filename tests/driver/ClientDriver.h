#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game::Testing {

// The test client's side of its conversation: each frame it looks at the
// booted game and reports each milestone once as a JSON line, and it runs
// the commands read from its input, one line each:
//   set KEY VALUE  a foreign-game-state pair through the command pipeline ("set")
//   save           saves now and uploads ("saved", with whether the cloud took it)
//   quit           ends the run
// Milestones: "identified" (with the game account), "booted" (home scene),
// "panicked" (the boot's panic with its message, or the second-session
// popup), "error" (a command it cannot run). Main thread only.
class ClientDriver {
 public:
  using Emit = std::function<void(const std::string& line)>;

  explicit ClientDriver(Emit emit);

  // After each frame.
  void Update();
  void Handle(std::string_view line);
  bool QuitRequested() const { return quit_; }

 private:
  void Report(nlohmann::json event);
  void Fail(const std::string& message);
  void Set(const std::string& key, const std::string& value);
  void Save();
  void WatchBoot();
  void WatchSave();

  Emit emit_;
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
};

}  // namespace Vevidu::Game::Testing
