/*
 * Stands in for six shell interfaces at once, so a test can hand the same object to code that
 * needs several of them. Action calls append a line to one list, which keeps their relative order
 * across the interfaces. Queries answer from public fields that the test sets beforehand, and they
 * leave no line in the list.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player/ports/IMainGame.h"
#include "ui/loading/IAppShell.h"
#include "ui/loading/IBuildEnvironment.h"
#include "ui/loading/ILocalIdentity.h"
#include "ui/loading/ILogSpool.h"
#include "ui/loading/ITraceLog.h"

namespace Vevidu::Game {

// The shell's services around the boot screens, recording every call in
// order in `Calls` ("Restart", "GoToStore", "Quit", "FlushIdentity",
// "ManualWrite 3", "Trace <text>", "Panic <header>|<body>|<message>|<solution>").
class FakeBootShell : public IAppShell,
                      public IBuildEnvironment,
                      public ILocalIdentity,
                      public ILogSpool,
                      public ITraceLog,
                      public IMainGame {
 public:
  void Restart() override { Calls.emplace_back("Restart"); }
  void GoToStore() override { Calls.emplace_back("GoToStore"); }
  void Quit() override { Calls.emplace_back("Quit"); }

  bool IsReleaseBuild() const override { return ReleaseBuild; }
  bool IsProduction() const override { return Production; }
  // Empty until a test sets Version, so the default case is a build without a known version.
  std::optional<std::string> AppVersion() const override { return Version; }

  void DangerFlushLocalIdentity() override { Calls.emplace_back("FlushIdentity"); }
  // Returns a copy and leaves SpooledLines filled, so a second grab yields the same lines.
  std::vector<std::string> GrabLogs() override { return SpooledLines; }

  void Log(std::string_view message) override { Calls.push_back("Trace " + std::string(message)); }
  void ManualWrite(const std::vector<std::string>& lines) override {
    // Keeps the number of lines only, not their text: three lines give "ManualWrite 3".
    Calls.push_back("ManualWrite " + std::to_string(lines.size()));
  }

  void Panic(const std::string& header, const std::string& body, const std::string& message,
             PanicSolution solution) override;

  bool ReleaseBuild = true;
  bool Production = false;
  std::optional<std::string> Version;
  std::vector<std::string> SpooledLines;
  std::vector<std::string> Calls;
};

}  // namespace Vevidu::Game
