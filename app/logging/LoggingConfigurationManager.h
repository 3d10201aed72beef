#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Vevidu::Game {

class LogglyAppender;

// Sets up the logging facility for the process: the global level by build
// environment, the frame loop's log sink as the one appender (registered
// once per process, in place of the engine's own console feed, so every line
// reaches the console once and sampled), the per-logger sample rates of the
// discovery reply, the console's stack-trace capture, and the collector
// appender. Main thread only.
class LoggingConfigurationManager {
 public:
  // Resets the per-logger rates and the base rate, lets every line through
  // and registers the log sink once.
  static void EarlyConfigure();
  // The build environment's level, the collector appender (once) and the
  // console's stack-trace capture.
  static void ConfigureLogging();
  static int GetSampleRate(std::string_view sampler);
  // The discovery reply's "Logs" object; entries are only added.
  static void LoadInstrumentationSettings(const nlohmann::ordered_json& logInstrumentation);
  static void Update();

  static LogglyAppender* Loggly();
  static int BaseSampleRate();
  static int UnstructuredSampleRate();

  // Back to the state of a new process: the engine's console feed instead
  // of the sink, no collector appender, default rates, the facility's
  // default level (Info).
  static void Reset();
};

}  // namespace Vevidu::Game
