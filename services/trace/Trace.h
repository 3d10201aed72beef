#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "services/trace/TraceEntry.h"

namespace Vevidu::Common {
class HttpRequestManager;
}

namespace Vevidu::Services::Trace {

class TraceDriver;

// The process-wide breadcrumb log. Anything on the main thread may queue a
// line; the per-frame pump posts what waits in one batch to the trace service
// once configuration says this session is traced, one post in flight at a
// time. The error channel queues whatever the configuration; a manual write
// uploads a whole log in chunks at once, in any mode. The queue is bounded:
// past `MaxQueuedEntries` new entries are dropped, and the first drop of a
// run of drops is logged.
class Trace {
 public:
  static constexpr int LogModeNone = 0;
  static constexpr int LogModeFirstSessionOnly = 1;
  static constexpr int LogModeAlways = 2;
  // 16-bit units of one manual-write chunk, not counting its line breaks.
  static constexpr std::size_t ManualChunkLimit = 34999;
  // A resume after a longer pause ends tracing for the run.
  static constexpr double MaxPauseSeconds = 600;
  static constexpr std::size_t MaxQueuedEntries = 10000;
  static constexpr std::string_view TracePath = "/Trace";
  static constexpr std::string_view NodeName = "Tracer";

  // Empties the queue, binds the transport and makes the per-frame driver; `servicesBaseUrl` is the host's
  // HTTPS base without the path. `appId` is the build's, used until
  // `Configure`. Keeps the configuration and the dedupe set.
  static void Init(const Common::HttpRequestManager* requests, std::string servicesBaseUrl, std::int64_t appId);
  static void Configure(std::int64_t appId, std::int64_t playerId, std::string appVersion, int logMode,
                        std::string metadata);

  // A breadcrumb and the seconds since start at which it was given.
  using Echo = std::function<void(std::string_view message, float secondsSinceStart)>;

  static void Log(std::string_view message, bool dedupe = false, std::optional<std::string> dedupeKey = {});
  // Every breadcrumb given to `Log` also goes here, whether or not this
  // session is traced: the headless game's console copy, which the boot
  // measurement reads. None: no copy.
  static void SetEcho(Echo echo) { state_.echo = std::move(echo); }
  static void ErrorLog(std::string_view message);
  static void ManualWrite(const std::vector<std::string>& lines);
  static void Pump();
  static void FlushImmediate();

  // What the per-frame driver reports from the application.
  static void HandleApplicationPause(bool paused);
  static void HandleApplicationQuit();
  static void SetSupressSuspend(bool suppress);
  // The player's overrides may change the process's trace mode: logging
  // follows it (on above 0), also after a long pause stopped it.
  static void OnOverridesLoaded();

  static Engine::Task<void> Post(const std::vector<TraceEntry>& entries, bool manual);

  // The manual write's chunks, in order.
  static std::vector<std::string> CutIntoChunks(const std::vector<std::string>& lines);
  // Six upper-case hexadecimal digits, red first; the same for the same player id.
  static std::string ColorCode(std::int64_t playerId);

  // Read access for the driver and the tests.
  static bool IsConfigured() { return state_.configured; }
  static bool IsLogging() { return state_.logging; }
  static bool IsPosting() { return state_.posting; }
  static const std::vector<TraceEntry>& Queue() { return state_.queue; }
  // Back to the state of a fresh process.
  static void Reset();

 private:
  struct State {
    // The per-frame driver; lost with the world, then made again by `Init`.
    Engine::Ref<TraceDriver> driver;
    const Common::HttpRequestManager* requests = nullptr;
    std::string url;
    bool configured = false;
    bool logging = false;
    int logMode = LogModeNone;
    std::int64_t playerId = 0;
    std::int64_t appId = 0;
    std::optional<std::string> colorCode;
    std::optional<std::string> metadata;
    bool posting = false;
    std::optional<double> pauseStart;
    std::unordered_set<std::string> dedupe;
    std::vector<TraceEntry> queue;
    std::vector<TraceEntry> scratch;
    bool dropping = false;
    bool suppressSuspend = false;
    bool ignoreNextResume = false;
    std::optional<std::string> appVersion;
    std::optional<std::string> platform;
    std::optional<std::string> deviceModel;
    std::optional<std::string> deviceId;
    Echo echo;
  };

  static void Enqueue(TraceEntry entry);
  static void StartPost();
  static std::string Body(const std::vector<TraceEntry>& entries, bool manual);
  static float SecondsSinceStart();

  static State state_;
};

}  // namespace Vevidu::Services::Trace
