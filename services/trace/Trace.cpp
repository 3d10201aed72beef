/*
 * Collects trace messages in a queue and posts them in batches as JSON. All state is static and
 * shared: Log and ErrorLog add entries, and Pump or FlushImmediate moves the queue into a scratch
 * list and starts a post. Init sets the address and creates the driver component; Configure
 * supplies the player's values and decides whether logging is on. Until Configure has run, entries
 * are queued but not sent. Pause, resume and quit add entries of their own, and a long pause turns
 * logging off.
 */
#include "services/trace/Trace.h"

#include <fmt/format.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/net/HttpRequestManager.h"
#include "common/random/SplitMix64.h"
#include "common/text/Utf16.h"
#include "engine/core/Clock.h"
#include "engine/core/Console.h"
#include "engine/core/Logger.h"
#include "engine/device/App.h"
#include "engine/device/Prefs.h"
#include "engine/scene/Node.h"
#include "services/trace/TraceDriver.h"

namespace Vevidu::Services::Trace {

Trace::State Trace::state_;

namespace {

Engine::Logger& TraceLogger() { return Engine::Logger::Get("Vevidu.Services.Trace.Trace"); }

// Counts UTF-16 code units, not bytes: "é" is two bytes in UTF-8 but one unit, while an emoji
// outside the basic plane is four bytes and two units.
std::size_t Units(std::string_view text) { return Common::Utf16::FromUtf8(text).size(); }

nlohmann::ordered_json TextOrNull(const std::optional<std::string>& text) {
  return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}

}  // namespace

// Starts with an empty queue, so entries logged before this call are discarded. A repeated call
// keeps the existing driver instead of creating a second node.
void Trace::Init(const Common::HttpRequestManager* requests, std::string servicesBaseUrl, std::int64_t appId) {
  state_.requests = requests;
  state_.url = std::move(servicesBaseUrl) + std::string(TracePath);
  // An id given to Configure takes precedence over this one.
  if (!state_.configured) state_.appId = appId;
  state_.queue.clear();
  state_.dropping = false;
  if (state_.driver) return;
  Engine::Node& node = Engine::Node::Create(std::string(NodeName));
  node.MarkPersistent();
  state_.driver = &node.AddComponent<TraceDriver>();
}

void Trace::Configure(std::int64_t appId, std::int64_t playerId, std::string appVersion, int logMode,
                      std::string metadata) {
  state_.appVersion = std::move(appVersion);
  state_.logging = logMode > LogModeNone;
  state_.logMode = logMode;
  state_.colorCode = ColorCode(playerId);
  state_.playerId = playerId;
  state_.appId = appId;
  state_.metadata = std::move(metadata);
  state_.platform = Engine::App::PlatformName();
  state_.deviceModel = Engine::App::Device().model;
  state_.deviceId = Engine::App::DeviceUniqueId();
  state_.configured = true;
  if (logMode != LogModeFirstSessionOnly) return;
  // Only the first configured session of this player on this device is traced.
  const std::string key = "Trace" + std::to_string(playerId);
  auto& prefs = Engine::Prefs::Device();
  // For player 42 the key is "Trace42". The first call finds no value, gets -1, stores 1 and
  // leaves logging on; the next call reads 1 and turns logging off, even within the same run.
  if (prefs.GetInt(key, -1) < 1) {
    prefs.SetInt(key, 1);
    prefs.Save();
  } else {
    state_.logging = false;
  }
}

void Trace::Log(std::string_view message, bool dedupe, std::optional<std::string> dedupeKey) {
  if (state_.echo) state_.echo(message, SecondsSinceStart());
  // Before Configure the logging choice is not known yet, so entries are queued regardless;
  // afterwards they are dropped while logging is off. The echo above sees the message in either
  // case.
  if (state_.configured && !state_.logging) return;
  if (dedupe) {
    const std::string key = dedupeKey ? std::move(*dedupeKey) : std::string(message);
    // The insert fails for a key seen before, which ends the call. Keys outlive a post, so a
    // repeat stays suppressed in later batches too.
    if (!state_.dedupe.insert(key).second) return;
  }
  Enqueue({std::string(message), SecondsSinceStart(), false});
}

// Skips the logging check and the deduplication, so an error is queued even while logging is off.
// It is still sent only once a post of the queue starts.
void Trace::ErrorLog(std::string_view message) { Enqueue({std::string(message), SecondsSinceStart(), true}); }

void Trace::Enqueue(TraceEntry entry) {
  if (state_.queue.size() >= MaxQueuedEntries) {
    // Warns once per full stretch rather than once per lost entry; StartPost and Init clear the
    // flag.
    if (!state_.dropping) {
      TraceLogger().Warn(fmt::format("The trace queue holds {} entries; new entries are dropped until it is posted",
                                     MaxQueuedEntries));
    }
    state_.dropping = true;
    return;
  }
  state_.queue.push_back(std::move(entry));
}

// Packs whole lines into chunks and never splits a line, so one longer than the limit becomes a
// chunk by itself. With a limit of 10, lines of 4, 4 and 3 units go as follows: the first two
// bring the count to 5 and then 10 with their line breaks, and 10 + 3 exceeds the limit, so the
// third opens a new chunk. The line break being added is not part of the check, so a chunk can end
// one unit above the limit.
std::vector<std::string> Trace::CutIntoChunks(const std::vector<std::string>& lines) {
  std::vector<std::string> chunks;
  std::string chunk;
  std::size_t chunkUnits = 0;
  for (const auto& line : lines) {
    const std::size_t lineUnits = Units(line);
    if (chunkUnits + lineUnits > ManualChunkLimit && !chunk.empty()) {
      chunks.push_back(std::move(chunk));
      // A moved-from string has an unspecified value; clearing it makes it usable again.
      chunk.clear();
      chunkUnits = 0;
    }
    chunk += line;
    chunk += '\n';
    chunkUnits += lineUnits + 1;
  }
  if (!chunk.empty()) chunks.push_back(std::move(chunk));
  return chunks;
}

// Posts directly, past the queue and the configured and logging checks. The entries carry time 0
// because the lines have no record time of their own.
void Trace::ManualWrite(const std::vector<std::string>& lines) {
  Engine::Console::Write(Engine::ConsoleMessageType::Error, "Begin manual write " + std::to_string(lines.size()));
  std::vector<TraceEntry> entries;
  for (auto& chunk : CutIntoChunks(lines)) entries.push_back({std::move(chunk), 0, false});
  Engine::Console::Write(Engine::ConsoleMessageType::Error, "Manual post " + std::to_string(entries.size()));
  Common::TaskExtensions::WrapErrors(Post(entries, true));
}

void Trace::Pump() {
  // Waits while a post is under way, so entries gather into the next batch.
  if (!state_.configured || !state_.logging || state_.posting || state_.queue.empty()) return;
  StartPost();
}

// Unlike Pump, does not wait for a running post, since after a pause or quit there may be no later
// chance to send.
void Trace::FlushImmediate() {
  if (!state_.configured || !state_.logging) return;
  StartPost();
}

void Trace::StartPost() {
  state_.scratch.clear();
  // The swap leaves the queue empty, so entries logged during the post go into the next batch, and
  // both lists keep their capacity for reuse.
  state_.scratch.swap(state_.queue);
  state_.dropping = false;
  Common::TaskExtensions::WrapErrors(Post(state_.scratch, false));
}

void Trace::HandleApplicationPause(bool paused) {
  const double now = Engine::Clock::Main().RealtimeSinceStartupPrecise();
  if (paused) {
    if (state_.suppressSuspend) {
      // The resume belonging to an ignored pause must be ignored as well, even if suppression is
      // switched off in between; otherwise it would be measured against an old pause start or
      // none.
      state_.ignoreNextResume = true;
      return;
    }
    state_.pauseStart = now;
    // The advertising code marks an ad that is about to take the screen.
    Log(Game::GameState::IsBeginningAd() ? "Ad Starting" : "Application Suspended");
    FlushImmediate();
    return;
  }
  if (state_.ignoreNextResume) {
    state_.ignoreNextResume = false;
    return;
  }
  // A resume with no pause seen counts as a pause longer than the limit.
  const double pausedFor = state_.pauseStart ? now - *state_.pauseStart : std::numeric_limits<double>::max();
  // Checked before the ad case, so an ad that outlasts the limit also stops logging. It stays off
  // until Configure or OnOverridesLoaded turns it on again.
  if (pausedFor > MaxPauseSeconds) {
    state_.logging = false;
    return;
  }
  if (Game::GameState::IsBeginningAd()) {
    Game::GameState::SetIsBeginningAd(false);
    Log("Ad Finished ");
    return;
  }
  // A pause of 12.34 seconds within the limit is reported as "12.3s".
  Log(fmt::format("Application Resumed After Being Paused - {:.1f}s", pausedFor));
}

void Trace::HandleApplicationQuit() {
  Log("Application Exit");
  FlushImmediate();
}

void Trace::SetSupressSuspend(bool suppress) { state_.suppressSuspend = suppress; }

// Decides by the mode alone and does not look at the first-session mark that Configure keeps in
// the device preferences.
void Trace::OnOverridesLoaded() {
  const int mode = Game::GameState::TraceMode();
  state_.logging = mode > 0;
  state_.logMode = mode;
}

Engine::Task<void> Trace::Post(const std::vector<TraceEntry>& entries, bool manual) {
  // Holds Pump back until the post ends; each way out of this method must clear it, or Pump would
  // never send again.
  state_.posting = true;
  // The body is complete before anything is awaited, so the caller may reuse the list.
  std::string body = Body(entries, manual);
  if (!state_.requests) {
    state_.posting = false;
    co_return;
  }
  Common::HttpFields query;
  query.emplace_back("Action", "Trace");
  try {
    // The reply is not read; a failed post loses its batch.
    co_await state_.requests->Post(state_.url, std::move(body), std::move(query), true, Common::HttpFields(), true);
  } catch (...) {
    state_.posting = false;
    throw;
  }
  state_.posting = false;
}

// Text values that have not been set are written as null rather than left out. "IsLogs" appears
// only in manual posts.
std::string Trace::Body(const std::vector<TraceEntry>& entries, bool manual) {
  nlohmann::ordered_json body;
  body["PlayerId"] = state_.playerId;
  body["AppId"] = state_.appId;
  body["ColorCode"] = TextOrNull(state_.colorCode);
  body["AppVersion"] = TextOrNull(state_.appVersion);
  body["DeviceModel"] = TextOrNull(state_.deviceModel);
  body["DeviceIDFA"] = TextOrNull(state_.deviceId);
  body["Platform"] = TextOrNull(state_.platform);
  if (manual) body["IsLogs"] = true;
  auto list = nlohmann::ordered_json::array();
  for (const auto& entry : entries) {
    list.push_back({{"Message", entry.Message},
                    {"TimeSinceAppStart", entry.RecordTime},
                    {"DedicatedChannel", entry.DedicatedChannel}});
  }
  body["TraceEntries"] = std::move(list);
  // Pure ASCII: everything else as "\u" and four lower-case hexadecimal digits.
  return body.dump(-1, ' ', true, nlohmann::ordered_json::error_handler_t::replace);
}

// Derives a stable colour from the low 32 bits of the id, so the same player gets the same one in
// each run. The draws are separate statements because their order matters and C++ does not fix the
// evaluation order of function arguments. Draws of 10, 200 and 7 give "0AC807".
std::string Trace::ColorCode(std::int64_t playerId) {
  Common::SplitMix64 random(static_cast<std::uint32_t>(playerId & 0xFFFFFFFF));
  const int red = random.Next(255);
  const int green = random.Next(255);
  const int blue = random.Next(255);
  return fmt::format("{:02X}{:02X}{:02X}", red, green, blue);
}

float Trace::SecondsSinceStart() { return Engine::Clock::Main().RealtimeSinceStartup(); }

// Also forgets the deduplication keys and the configuration, so Init and Configure are needed
// again before anything from the queue is posted.
void Trace::Reset() { state_ = State(); }

}  // namespace Vevidu::Services::Trace
