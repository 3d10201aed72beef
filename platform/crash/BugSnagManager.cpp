#include "platform/crash/BugSnagManager.h"

#include <fstream>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/Logger.h"
#include "engine/device/Files.h"

namespace Platform::Crash {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Platform.Crash.BugSnagManager"); }

}  // namespace

BugSnagManager::BugSnagManager() : BugSnagManager(Engine::Files::DataPath(BreadcrumbFile)) {}

BugSnagManager::BugSnagManager(std::filesystem::path file) : file_(std::move(file)) {}

void BugSnagManager::Init() {
  initialized_ = true;
  Append("Crash reporter initialized");
  Log().Info("Crash reporter initialized, breadcrumbs in " + file_.string());
}

void BugSnagManager::LeaveBreadcrumb(std::string_view message) { Append("Breadcrumb: " + std::string(message)); }

void BugSnagManager::Append(std::string_view line) {
  std::error_code error;
  std::filesystem::create_directories(file_.parent_path(), error);
  std::ofstream out(file_, std::ios::app);
  if (!out) {
    // A reporter that cannot write must not stop the game.
    Log().Warn("Cannot write the crash reporter's file " + file_.string());
    return;
  }
  out << line << '\n';
}

}  // namespace Platform::Crash
