#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Crash {

enum class BreadcrumbType { Manual, Error, Log, Navigation, Process, Request, State, User };

std::string_view Name(BreadcrumbType type);

struct Breadcrumb {
  std::string message;
  BreadcrumbType type = BreadcrumbType::Manual;
  std::map<std::string, std::string> metadata;
  bool operator==(const Breadcrumb& other) const = default;
};

struct CrashUser {
  std::string id;
  std::string email;
  std::string name;
  bool operator==(const CrashUser& other) const = default;
};

// One error report as it would leave the device; hooks may edit it.
struct CrashReport {
  std::string errorClass;
  std::string message;
  bool unhandled = false;
  std::string releaseStage;
  CrashUser user;
  std::map<std::string, std::map<std::string, std::string>> metadata;  // section -> key -> value
  std::vector<Breadcrumb> breadcrumbs;                                 // oldest first
};

struct CrashConfiguration {
  std::string apiKey;
  std::string releaseStage;  // "dev", "staging" or "release"
  std::size_t maxBreadcrumbs = 100;
  bool autoDetectErrors = true;
};

// The crash reporter's stand-in: no reports leave the device. Its local start
// and every breadcrumb are appended as lines to a file under the data
// directory, so a failed run can be read back afterwards. Started with an API
// key and a release stage it keeps the user, metadata and the newest
// breadcrumbs (the oldest drop past the bound), and a handled error or a test
// report goes through the before-send hooks in order (any may edit the
// report; one that answers false drops it) into SentReports(). Every call is
// written to Calls() in order; strict as the SDK is: a start without an API
// key or a stage, a second start, and reports, user, metadata or breadcrumbs
// before the start are refused (breadcrumbs still reach the file), dropped and
// written to Refusals(). The API key is never written. Main thread only.
class BugSnagManager {
 public:
  static constexpr const char* BreadcrumbFile = "CrashReporter/breadcrumbs.txt";
  using OnSend = std::function<bool(CrashReport&)>;

  // Under the engine's persistent data directory unless a file is given.
  BugSnagManager();
  explicit BugSnagManager(std::filesystem::path file);

  // The local start: the file trail only, no reporting.
  void Init();
  void Start(const CrashConfiguration& configuration);
  void LeaveBreadcrumb(std::string_view message);
  void LeaveBreadcrumb(std::string_view message, std::map<std::string, std::string> metadata, BreadcrumbType type);
  void SetUser(const CrashUser& user);
  void AddMetadata(const std::string& section, const std::string& key, const std::string& value);
  void ClearMetadata(const std::string& section);
  void AddOnSend(OnSend hook);
  // A handled error.
  void Notify(const std::string& errorClass, const std::string& message);
  // A report made on a test's request, as an unhandled crash would be.
  void SendTestReport(const std::string& errorClass, const std::string& message);

  bool IsInitialized() const { return initialized_; }
  bool IsStarted() const { return started_; }
  const std::filesystem::path& File() const { return file_; }
  const CrashConfiguration& Configuration() const { return configuration_; }
  const std::deque<Breadcrumb>& Breadcrumbs() const { return breadcrumbs_; }
  const std::vector<CrashReport>& SentReports() const { return sent_; }
  static constexpr std::size_t MaxRecordedCalls = 1000;

  const std::vector<std::string>& Calls() const { return calls_; }
  const std::vector<std::string>& Refusals() const { return refusals_; }

 private:
  void Append(std::string_view line);
  bool RefuseBeforeStart(const std::string& call);
  // Keeps the newest MaxRecordedCalls, since the game runs the reporter for the whole session.
  static void Record(std::vector<std::string>& record, std::string line);
  void Refuse(const std::string& call, const std::string& reason);
  void Send(CrashReport report);

  std::filesystem::path file_;
  bool initialized_ = false;
  bool started_ = false;
  CrashConfiguration configuration_;
  CrashUser user_;
  std::map<std::string, std::map<std::string, std::string>> metadata_;
  std::deque<Breadcrumb> breadcrumbs_;
  std::vector<OnSend> hooks_;
  std::vector<CrashReport> sent_;
  std::vector<std::string> calls_;
  std::vector<std::string> refusals_;
};

}  // namespace Platform::Crash
