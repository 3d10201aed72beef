/*
 * Keeps a crash reporter's state in memory and a plain-text trail of breadcrumbs on disk. Init
 * writes only to the trail, while Start checks and stores the configuration that opens the other
 * calls. Notify and SendTestReport copy the current user, metadata and breadcrumbs into a report,
 * and Send runs it through the hooks before keeping it. Calls and refusals are logged in two
 * bounded lists.
 */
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

std::string_view Name(BreadcrumbType type) {
  switch (type) {
    case BreadcrumbType::Manual: return "manual";
    case BreadcrumbType::Error: return "error";
    case BreadcrumbType::Log: return "log";
    case BreadcrumbType::Navigation: return "navigation";
    case BreadcrumbType::Process: return "process";
    case BreadcrumbType::Request: return "request";
    case BreadcrumbType::State: return "state";
    case BreadcrumbType::User: return "user";
  }
  // Reached only by a value outside the enumerators; without it the function would end with no
  // result.
  return "manual";
}

BugSnagManager::BugSnagManager() : BugSnagManager(Engine::Files::DataPath(BreadcrumbFile)) {}

BugSnagManager::BugSnagManager(std::filesystem::path file) : file_(std::move(file)) {}

// Leaves started_ alone, so reports and user data are still refused until Start succeeds.
void BugSnagManager::Init() {
  initialized_ = true;
  Append("Crash reporter initialized");
  Log().Info("Crash reporter initialized, breadcrumbs in " + file_.string());
}

void BugSnagManager::Start(const CrashConfiguration& configuration) {
  // The checks come before any assignment, so a refused start changes no configuration, and only
  // the first failing check is logged.
  if (started_) return Refuse("Start", "already started");
  if (configuration.apiKey.empty()) return Refuse("Start", "no API key");
  if (configuration.releaseStage.empty()) return Refuse("Start", "no release stage");
  if (configuration.maxBreadcrumbs == 0) return Refuse("Start", "no room for breadcrumbs");
  configuration_ = configuration;
  started_ = true;
  // The key is replaced by a fixed marker because Calls() can be read by anyone holding the
  // manager.
  Record(calls_, "Start apiKey=<set> releaseStage=" + configuration.releaseStage +
                     " maxBreadcrumbs=" + std::to_string(configuration.maxBreadcrumbs) +
                     " autoDetectErrors=" + (configuration.autoDetectErrors ? "true" : "false"));
}

void BugSnagManager::LeaveBreadcrumb(std::string_view message) { LeaveBreadcrumb(message, {}, BreadcrumbType::Manual); }

void BugSnagManager::LeaveBreadcrumb(std::string_view message, std::map<std::string, std::string> metadata,
                                     BreadcrumbType type) {
  // Goes to the file ahead of the start check, so a breadcrumb left too early is refused but still
  // in the trail.
  Append("Breadcrumb: " + std::string(message));
  const std::string call = "LeaveBreadcrumb " + std::string(Name(type)) + " " + std::string(message);
  if (RefuseBeforeStart(call)) return;
  Record(calls_, call);
  breadcrumbs_.push_back({std::string(message), type, std::move(metadata)});
  while (breadcrumbs_.size() > configuration_.maxBreadcrumbs) breadcrumbs_.pop_front();
}

void BugSnagManager::SetUser(const CrashUser& user) {
  if (RefuseBeforeStart("SetUser " + user.id)) return;
  user_ = user;
  Record(calls_, "SetUser " + user.id);
}

void BugSnagManager::AddMetadata(const std::string& section, const std::string& key, const std::string& value) {
  const std::string call = "AddMetadata " + section + "." + key;
  if (RefuseBeforeStart(call)) return;
  if (section.empty() || key.empty()) return Refuse(call, "no section or key");
  // Creates the section on first use and overwrites an earlier value under the same key.
  metadata_[section][key] = value;
  Record(calls_, call);
}

void BugSnagManager::ClearMetadata(const std::string& section) {
  if (RefuseBeforeStart("ClearMetadata " + section)) return;
  // Erasing a section that does not exist does nothing, yet the call is still recorded.
  metadata_.erase(section);
  Record(calls_, "ClearMetadata " + section);
}

void BugSnagManager::AddOnSend(OnSend hook) {
  if (RefuseBeforeStart("AddOnSend")) return;
  hooks_.push_back(std::move(hook));
  Record(calls_, "AddOnSend");
}

void BugSnagManager::Notify(const std::string& errorClass, const std::string& message) {
  const std::string call = "Notify " + errorClass + ": " + message;
  if (RefuseBeforeStart(call)) return;
  // Recorded before Send so that the log shows the call first and its "Sent" or "Dropped" line
  // after it.
  Record(calls_, call);
  Send({errorClass,
        message,
        false,
        configuration_.releaseStage,
        user_,
        metadata_,
        {breadcrumbs_.begin(), breadcrumbs_.end()}});
}

void BugSnagManager::SendTestReport(const std::string& errorClass, const std::string& message) {
  const std::string call = "SendTestReport " + errorClass + ": " + message;
  if (RefuseBeforeStart(call)) return;
  Record(calls_, call);
  Send({errorClass,
        message,
        true,
        configuration_.releaseStage,
        user_,
        metadata_,
        {breadcrumbs_.begin(), breadcrumbs_.end()}});
}

// Takes the report by value: hooks edit this copy, each seeing the edits of those before it, and
// the stored user and metadata stay as they were.
void BugSnagManager::Send(CrashReport report) {
  for (auto& hook : hooks_) {
    if (!hook(report)) {
      Record(calls_, "Dropped " + report.errorClass);
      return;
    }
  }
  // Must precede the move below, which leaves report.errorClass unspecified.
  Record(calls_, "Sent " + report.errorClass);
  sent_.push_back(std::move(report));
}

// Answers true when the caller has to stop; the refusal is already logged by then.
bool BugSnagManager::RefuseBeforeStart(const std::string& call) {
  if (started_) return false;
  Refuse(call, "not started");
  return true;
}

// Writes the same line to both lists, so Calls() shows refusals in their place among the accepted
// calls.
void BugSnagManager::Refuse(const std::string& call, const std::string& reason) {
  std::string line = "Refused " + call + ": " + reason;
  Record(calls_, line);
  Record(refusals_, std::move(line));
}

// Makes room before adding: at 1000 lines it erases 1000 - 1000 + 1 = 1 from the front, and the
// push brings the size back to 1000.
void BugSnagManager::Record(std::vector<std::string>& record, std::string line) {
  if (record.size() >= MaxRecordedCalls)
    record.erase(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(record.size() - MaxRecordedCalls + 1));
  record.push_back(std::move(line));
}

void BugSnagManager::Append(std::string_view line) {
  // The error code keeps create_directories from throwing on a file system error; a missing folder
  // then shows up as a failed open.
  std::error_code error;
  std::filesystem::create_directories(file_.parent_path(), error);
  // Opened and closed for each line, so earlier lines are already handed to the system if the run
  // dies later.
  std::ofstream out(file_, std::ios::app);
  if (!out) {
    // A reporter that cannot write must not stop the game.
    Log().Warn("Cannot write the crash reporter's file " + file_.string());
    return;
  }
  out << line << '\n';
}

}  // namespace Platform::Crash
