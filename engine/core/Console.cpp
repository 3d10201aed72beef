#include "engine/core/Console.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include <spdlog/details/null_mutex.h>
#include <spdlog/sinks/base_sink.h>

#include "engine/core/Dispatcher.h"

namespace Engine {

namespace {

// Undelivered messages kept while nobody pumps (a tool without a frame
// loop); later ones are dropped.
constexpr std::size_t kMaxQueued = 10000;
constexpr int kMaxFrames = 64;
// The deepest a writer's own frame sits below the console's and the logging facility's.
constexpr std::size_t kOwnFramesAtMost = 24;
constexpr std::size_t kMaxKnownFrames = 8192;

struct Entry {
  ConsoleMessageType type;
  std::string message;
  std::string stack;
};

struct ConsoleState {
  std::mutex mutex;
  std::deque<Entry> queue;
  // The queue holds kMaxQueued: a write then drops its line without taking the lock.
  std::atomic<bool> full = false;
  bool draining = false;  // main thread only
  std::array<std::atomic<bool>, 5> captures{};

  ConsoleState() { RestoreCaptures(); }
  void RestoreCaptures() {
    for (auto& capture : captures) capture = false;
    captures[static_cast<std::size_t>(ConsoleMessageType::Exception)] = true;
    captures[static_cast<std::size_t>(ConsoleMessageType::Error)] = true;
    captures[static_cast<std::size_t>(ConsoleMessageType::Warning)] = true;
  }
};

ConsoleState& State() {
  // The dispatcher must outlive the console, which posts to it.
  Dispatcher::Main();
  static ConsoleState state;
  return state;
}

// "module(mangled+0x1f) [0x...]" gives the demangled name; a frame without a
// symbol stays as the system printed it.
std::string FrameText(const char* raw) {
  const std::string_view line(raw);
  const auto open = line.find('(');
  const auto plus = line.find('+', open == std::string_view::npos ? 0 : open);
  if (open == std::string_view::npos || plus == std::string_view::npos || plus == open + 1) return std::string(line);
  const std::string mangled(line.substr(open + 1, plus - open - 1));
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status),
                                                        &std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : mangled;
}

bool IsOwnFrame(const std::string& frame) {
  return frame.find("Engine::Console::") != std::string::npos || frame.find("Engine::Logger::") != std::string::npos ||
         frame.find("spdlog::") != std::string::npos;
}

// Symbol lookup costs far more than the walk, and a line logged in a loop
// repeats its frames: each address is looked up once.
std::string FrameTextAt(void* address) {
  static std::mutex mutex;
  static std::unordered_map<void*, std::string> known;
  std::lock_guard lock(mutex);
  if (const auto found = known.find(address); found != known.end()) return found->second;
  std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(&address, 1), &std::free);
  std::string text = symbols ? FrameText(symbols.get()[0]) : std::string();
  if (known.size() >= kMaxKnownFrames) known.clear();
  known.emplace(address, text);
  return text;
}

// The frames of the caller, one a line: those of the console, the logging
// facility and what lies beneath them (the capture itself) are left out.
std::string CaptureStack() {
  std::array<void*, kMaxFrames> frames{};
  const int count = backtrace(frames.data(), kMaxFrames);
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) texts.push_back(FrameTextAt(frames.at(static_cast<std::size_t>(i))));
  std::size_t first = 0;
  for (std::size_t i = 0; i < std::min(texts.size(), kOwnFramesAtMost); ++i) {
    if (IsOwnFrame(texts[i])) first = i + 1;
  }
  std::string stack;
  for (std::size_t i = first; i < texts.size(); ++i) stack.append(texts[i]).append("\n");
  return stack;
}

void Drain() {
  auto& state = State();
  if (state.draining) return;  // the outer drain reaches what was added meanwhile
  state.draining = true;
  struct Done {
    ~Done() { State().draining = false; }
  } done;
  for (;;) {
    Entry entry;
    {
      std::lock_guard lock(state.mutex);
      if (state.queue.empty()) return;
      entry = std::move(state.queue.front());
      state.queue.pop_front();
      state.full.store(false, std::memory_order_relaxed);
    }
    Console::MessageReceived().Raise(entry.message, entry.stack, entry.type);
  }
}

// `message` gives the text, made only when the queue has room for it.
template <class MakeMessage>
void Enqueue(ConsoleMessageType type, const MakeMessage& message, std::string stack) {
  auto& state = State();
  if (state.full.load(std::memory_order_relaxed)) return;
  {
    std::lock_guard lock(state.mutex);
    if (state.queue.size() >= kMaxQueued) return;
    state.queue.push_back({type, message(), std::move(stack)});
    state.full.store(state.queue.size() >= kMaxQueued, std::memory_order_relaxed);
  }
  Post(Drain);
}

}  // namespace

void Console::Write(Type type, std::string_view message) {
  Enqueue(
      type, [message] { return std::string(message); }, CapturesStackTrace(type) ? CaptureStack() : std::string());
  if (IsMainThread()) Drain();
}

void Console::Write(Type type, std::string_view message, std::string_view stack) {
  Enqueue(
      type, [message] { return std::string(message); }, CapturesStackTrace(type) ? std::string(stack) : std::string());
  if (IsMainThread()) Drain();
}

namespace {

// Writes inside the facility's appender call, under its lock: a subscriber
// that logs would deadlock if it heard the line there, so delivery waits.
// A sink lock of its own would guard nothing: it keeps no state, has no
// pattern, and the queue it writes to has its lock.
class LoggingFeedSink : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    const auto type = TypeOf(msg.level);
    const auto text = [&msg] {
      std::string line;
      line.reserve(msg.logger_name.size() + msg.payload.size() + 4);
      line.append("-[").append(msg.logger_name.begin(), msg.logger_name.end()).append("] ");
      line.append(msg.payload.begin(), msg.payload.end());
      return line;
    };
    Enqueue(type, text, Console::CapturesStackTrace(type) ? CaptureStack() : std::string());
  }
  void flush_() override {}

 private:
  static ConsoleMessageType TypeOf(spdlog::level::level_enum level) {
    if (level >= spdlog::level::err) return ConsoleMessageType::Error;
    if (level == spdlog::level::warn) return ConsoleMessageType::Warning;
    return ConsoleMessageType::Log;
  }
};

}  // namespace

const spdlog::sink_ptr& Console::LoggingFeed() {
  static const spdlog::sink_ptr feed = std::make_shared<LoggingFeedSink>();
  return feed;
}

Signal<std::string_view, std::string_view, ConsoleMessageType>& Console::MessageReceived() {
  static Signal<std::string_view, std::string_view, ConsoleMessageType> signal;
  return signal;
}

void Console::SetStackTraceCapture(Type type, bool capture) {
  State().captures.at(static_cast<std::size_t>(type)) = capture;
}

bool Console::CapturesStackTrace(Type type) { return State().captures.at(static_cast<std::size_t>(type)); }

std::string_view Console::TypeName(Type type) {
  switch (type) {
    case Type::Error: return "Error";
    case Type::Assert: return "Assert";
    case Type::Warning: return "Warning";
    case Type::Log: return "Log";
    case Type::Exception: return "Exception";
  }
  return "Log";
}

void Console::Reset() {
  auto& state = State();
  std::deque<Entry> dropped;
  {
    std::lock_guard lock(state.mutex);
    dropped.swap(state.queue);
    state.full.store(false, std::memory_order_relaxed);
  }
  state.RestoreCaptures();
}

}  // namespace Engine
