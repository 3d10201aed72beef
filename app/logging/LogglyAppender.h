#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Signal.h"
#include "engine/core/Task.h"

namespace Vevidu::Game {

// Collects the engine console's warnings, errors, asserts and exceptions and
// posts them, one form a line and one request at a time, to the hosted log
// collector at most every five seconds. Unstructured lines (not written by
// the log sink) are spooled and sampled by player here first. Two buffers
// keep the lines that arrive during a flush apart from the batch being sent;
// each holds a bounded number of lines, and a send that throws drops its
// batch and ends the flush so later lines still go. Main thread only.
class LogglyAppender {
 public:
  using Type = Engine::ConsoleMessageType;
  struct Entry {
    std::string Message;
    std::string StackTrace;
    Type MessageType = Type::Log;
  };
  using FormFields = std::vector<std::pair<std::string, std::string>>;
  // Posts one URL-encoded form; the reply is not read.
  using Poster = std::function<Engine::Task<void>(std::string body)>;
  // The engine's real time since start-up, in seconds.
  using Clock = std::function<float()>;

  static constexpr float FlushRateSeconds = 5.0F;
  static constexpr std::size_t MaxQueuedLines = 500;
  static constexpr std::int32_t MaxFieldLength = 5000;

  static constexpr const char* LevelKey = "LEVEL";
  static constexpr const char* MessageKey = "Message";
  static constexpr const char* StackTraceKey = "Stack_Trace";
  static constexpr const char* DeviceModelKey = "Device_Model";
  static constexpr const char* AppIdKey = "AppId";
  static constexpr const char* EnvironmentKey = "Application_Environment";
  static constexpr const char* PlatformKey = "Device_Platform";
  static constexpr const char* AppVersionKey = "Application_Version";
  static constexpr const char* ManifestVersionKey = "Manifest_Version";
  static constexpr const char* ContentVersionKey = "Content_Version";
  static constexpr const char* PlayerIdKey = "Player_Id";
  static constexpr const char* LocaleKey = "Locale";
  static constexpr const char* IPKey = "IP";
  static constexpr const char* Country = "Country";
  static constexpr const char* City = "City";
  static constexpr const char* IdfaKey = "Device_IDFA";

  // The run settings "PELLMORA_LOGGLY_HOST" (host[:port]), "PELLMORA_LOGGLY_TOKEN"
  // (the customer token) and "PELLMORA_LOGGLY_TAG" (default "pellmora").
  static constexpr const char* HostSetting = "LOGGLY_HOST";
  static constexpr const char* TokenSetting = "LOGGLY_TOKEN";
  static constexpr const char* TagSetting = "LOGGLY_TAG";

  // Posts to the configured endpoint with the engine's HTTP client.
  LogglyAppender();
  LogglyAppender(Poster poster, Clock clock);
  LogglyAppender(const LogglyAppender&) = delete;
  LogglyAppender& operator=(const LogglyAppender&) = delete;

  // Listens to the console from now on.
  void Init();
  void HandleLog(std::string_view condition, std::string_view stacktrace, Type type);
  // Starts a flush when lines wait, none runs and the interval has passed.
  void Update();
  // Starts a flush now when lines wait; a fault is only logged.
  void Flush();
  Engine::Task<void> FlushNow();
  Engine::Task<bool> Send(const Entry& entry);

  // The fields of one post, in the order they are sent.
  static FormFields PostBody(const Entry& entry);
  static std::string EncodeForm(const FormFields& fields);
  // "https://<host>/inputs/<token>/tag/<tag>/"; empty unless the host is set
  // and the token has the 8-4-4-4-12 hexadecimal form.
  static std::string EndpointUrl();
  static bool IsCustomerToken(std::string_view token);

  std::size_t QueuedCount() const { return queue_->size(); }
  std::size_t BatchCount() const { return Other().size(); }
  bool IsFlushing() const { return isFlushing_; }
  // Lines refused because the queue was full, since start.
  std::size_t DroppedCount() const { return dropped_; }

 private:
  // The buffer that is not collecting: the batch of a running flush.
  std::vector<Entry>& Other() { return queue_ == &a_ ? b_ : a_; }
  const std::vector<Entry>& Other() const { return queue_ == &a_ ? b_ : a_; }
  static bool IsSinkLine(std::string_view message);
  // Spools, samples and traces a line that did not come through the sink;
  // false when the sampling drops it.
  static bool PassesUnstructured(std::string_view condition, std::string_view stacktrace, Type type);

  Poster poster_;
  Clock clock_;
  std::vector<Entry> a_;
  std::vector<Entry> b_;
  std::vector<Entry>* queue_ = &a_;
  bool isFlushing_ = false;
  float lastFlushTime_ = 0;
  std::size_t dropped_ = 0;
  Engine::Subscription subscription_;
};

}  // namespace Vevidu::Game
