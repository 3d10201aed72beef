/*
 * Holds the process's logging set-up in one static State. EarlyConfigure swaps the engine's
 * console feed for MainGameAppender, whose lines go through the main dispatcher to
 * MainGame::LogSink, and hands over GetSampleRate as the rate lookup. LoadInstrumentationSettings
 * fills the rates which that lookup reads, and ConfigureLogging sets the level and creates the
 * LogglyAppender that Update drives. Both belong after EarlyConfigure, which clears the rates and
 * puts the level back to Trace.
 */
#include "app/logging/LoggingConfigurationManager.h"

#include <mutex>

#include <spdlog/sinks/base_sink.h>

#include "app/core/MainGame.h"
#include "app/environment/Environment.h"
#include "app/logging/LogglyAppender.h"
#include "engine/core/Console.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Logger.h"

namespace Vevidu::Game {

namespace {

constexpr int AllPlayers = 100;

// The log sink as an appender of the logging facility. The facility calls it
// under its own lock, where a console listener that logs would deadlock, so
// each line is handed to the sink at the next task pump, on the main thread.
class MainGameAppender : public spdlog::sinks::base_sink<std::mutex> {
 protected:
  // The message's name and payload are views that hold only during this call, so both are copied
  // into the task.
  void sink_it_(const spdlog::details::log_msg& msg) override {
    Engine::Dispatcher::Main().Post(
        [logger = std::string(msg.logger_name.begin(), msg.logger_name.end()),
         level = Engine::FromSpdlogLevel(msg.level),
         message = std::string(msg.payload.begin(), msg.payload.end())] { MainGame::LogSink(logger, level, message); });
  }
  void flush_() override {}
};

// A null loggly or mainGameAppender marks what is not set up yet. std::less<> lets the map be
// searched by string_view without building a string.
struct State {
  std::unique_ptr<LogglyAppender> loggly;
  spdlog::sink_ptr mainGameAppender;
  std::map<std::string, int, std::less<>> samplerRates;
  int baseSampleRate = AllPlayers;
  int unstructuredSampleRate = AllPlayers;
};

State& TheState() {
  static State state;
  return state;
}

// A value of another type, such as 12.5 or the string "50", counts as missing and gives the
// fallback.
int IntOr(const nlohmann::ordered_json& object, const char* key, int fallback) {
  const auto found = object.find(key);
  return found != object.end() && found->is_number_integer() ? found->get<int>() : fallback;
}

}  // namespace

void LoggingConfigurationManager::EarlyConfigure() {
  auto& state = TheState();
  state.samplerRates.clear();
  state.baseSampleRate = AllPlayers;
  Engine::Logger::SetMinimumLevel(Engine::LogLevel::Trace);
  // Without a MainGame the engine's feed stays, and a later call can still make the swap.
  if (MainGame::Instance() != nullptr && state.mainGameAppender == nullptr) {
    state.mainGameAppender = std::make_shared<MainGameAppender>();
    Engine::Logger::RemoveAppender(Engine::Console::LoggingFeed());
    Engine::Logger::AddAppender(state.mainGameAppender);
    MainGame::SetSampleRateLookup([](std::string_view logger) { return GetSampleRate(logger); });
  }
}

void LoggingConfigurationManager::ConfigureLogging() {
  if (const auto* environment = Shell::Environment::Current())
    Engine::Logger::SetMinimumLevel(environment->MinLogLevel());
  auto& state = TheState();
  if (state.loggly == nullptr) {
    state.loggly = std::make_unique<LogglyAppender>();
    state.loggly->Init();
  }
  using Type = Engine::ConsoleMessageType;
  Engine::Console::SetStackTraceCapture(Type::Exception, true);
  Engine::Console::SetStackTraceCapture(Type::Error, true);
  Engine::Console::SetStackTraceCapture(Type::Warning, true);
  Engine::Console::SetStackTraceCapture(Type::Log, false);
}

// Names match whole: with a rate of 10 for "Net" and a base rate of 50, "Net" gives 10 and
// "Net.Http" gives 50.
int LoggingConfigurationManager::GetSampleRate(std::string_view sampler) {
  const auto& state = TheState();
  const auto found = state.samplerRates.find(sampler);
  return found != state.samplerRates.end() ? found->second : state.baseSampleRate;
}

void LoggingConfigurationManager::LoadInstrumentationSettings(const nlohmann::ordered_json& logInstrumentation) {
  if (!logInstrumentation.is_object()) return;
  auto& state = TheState();
  // An object without these two keys sets both rates to AllPlayers rather than keeping the earlier
  // values.
  state.unstructuredSampleRate = IntOr(logInstrumentation, "UnstructuredSampleRate", AllPlayers);
  state.baseSampleRate = IntOr(logInstrumentation, "BaseSampleRate", AllPlayers);
  const auto samplers = logInstrumentation.find("Samplers");
  if (samplers == logInstrumentation.end() || !samplers->is_array()) return;
  for (const auto& sampler : *samplers) {
    if (!sampler.is_object()) continue;
    const auto logger = sampler.find("Logger");
    if (logger == sampler.end() || !logger->is_string() || logger->get<std::string>().empty()) continue;
    // The fallback of -1 lets one test skip a missing, non-integer or negative rate; 0 is
    // accepted.
    const int rate = IntOr(sampler, "Rate", -1);
    if (rate < 0) continue;
    state.samplerRates[logger->get<std::string>()] = rate;
  }
}

void LoggingConfigurationManager::Update() {
  if (auto* loggly = TheState().loggly.get()) loggly->Update();
}

// Null before ConfigureLogging and after Reset, which destroys the object, so the pointer must not
// be kept across a Reset.
LogglyAppender* LoggingConfigurationManager::Loggly() { return TheState().loggly.get(); }

int LoggingConfigurationManager::BaseSampleRate() { return TheState().baseSampleRate; }

int LoggingConfigurationManager::UnstructuredSampleRate() { return TheState().unstructuredSampleRate; }

void LoggingConfigurationManager::Reset() {
  auto& state = TheState();
  // Only a swap that took place is undone; otherwise the feed would be added without having been
  // removed. This has to precede the new State, which forgets the appender to remove.
  if (state.mainGameAppender != nullptr) {
    Engine::Logger::RemoveAppender(state.mainGameAppender);
    Engine::Logger::AddAppender(Engine::Console::LoggingFeed());
    MainGame::SetSampleRateLookup(nullptr);
  }
  state = State();
  Engine::Logger::SetMinimumLevel(Engine::LogLevel::Info);
}

}  // namespace Vevidu::Game
