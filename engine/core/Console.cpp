#include "engine/core/Console.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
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

// Messages in writing order, back to back in blocks: each a header, its text
// and its stack. The blocks stay when the batch empties, so once the console
// has run a while a message takes nothing from the heap, and none is moved
// or copied when the batch grows.
class MessageBatch {
 public:
  struct Message {
    ConsoleMessageType type;
    std::string_view text;
    std::string_view stack;
  };

  bool Empty() const { return size_ == 0; }
  std::size_t Size() const { return size_; }

  // The message is the pieces joined.
  void Push(ConsoleMessageType type, std::string_view stack, std::initializer_list<std::string_view> message) {
    Header header{type, 0, stack.size()};
    for (const auto piece : message) header.textSize += piece.size();
    char* out = Extend(sizeof(Header) + header.textSize + header.stackSize);
    out = std::copy_n(reinterpret_cast<const char*>(&header), sizeof(Header), out);
    for (const auto piece : message) out = std::copy(piece.begin(), piece.end(), out);
    std::copy(stack.begin(), stack.end(), out);
    ++size_;
  }

  // Takes off the oldest; its texts stay where they lie until the batch is
  // pushed to again.
  Message Pop() {
    if (read_ == blocks_[readBlock_].used) {
      ++readBlock_;
      read_ = 0;
    }
    const char* at = blocks_[readBlock_].bytes.get() + read_;
    Header header{};
    std::copy_n(at, sizeof(Header), reinterpret_cast<char*>(&header));
    const char* text = at + sizeof(Header);
    read_ += sizeof(Header) + header.textSize + header.stackSize;
    --size_;
    return {header.type, {text, header.textSize}, {text + header.textSize, header.stackSize}};
  }

  void Clear() {
    for (auto& block : blocks_) block.used = 0;
    size_ = 0;
    block_ = 0;
    readBlock_ = 0;
    read_ = 0;
  }

  void Swap(MessageBatch& other) noexcept {
    blocks_.swap(other.blocks_);
    std::swap(size_, other.size_);
    std::swap(block_, other.block_);
    std::swap(readBlock_, other.readBlock_);
    std::swap(read_, other.read_);
  }

 private:
  // Enough for a frame's lines; a longer message has a block of its own.
  static constexpr std::size_t kBlockSize = std::size_t{16} * 1024;

  struct Header {
    ConsoleMessageType type;
    std::size_t textSize;
    std::size_t stackSize;
  };
  struct Block {
    std::unique_ptr<char[]> bytes;
    std::size_t size;
    std::size_t used;
  };

  // Room for `size` bytes after the last message.
  char* Extend(std::size_t size) {
    if (blocks_.empty() || blocks_[block_].used + size > blocks_[block_].size) NextBlock(size);
    Block& block = blocks_[block_];
    char* const at = block.bytes.get() + block.used;
    block.used += size;
    return at;
  }
  void NextBlock(std::size_t size) {
    if (!blocks_.empty()) ++block_;
    if (block_ == blocks_.size() || blocks_[block_].size < size) {
      const std::size_t blockSize = std::max(size, kBlockSize);
      blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(block_),
                     Block{std::make_unique_for_overwrite<char[]>(blockSize), blockSize, 0});
    }
  }

  std::vector<Block> blocks_;
  std::size_t size_ = 0;       // messages
  std::size_t block_ = 0;      // the block being filled
  std::size_t readBlock_ = 0;  // and the one being read, at `read_`
  std::size_t read_ = 0;
};

struct ConsoleState {
  std::mutex mutex;
  MessageBatch pending;
  // The queue holds kMaxQueued: a write then drops its line without taking the lock.
  std::atomic<bool> full = false;
  // A posted drain that has not started reaches every line queued before it
  // runs, so one is posted only when none waits. A dispatcher reset drops it
  // unrun: one posted before the last reset no longer counts.
  bool drainPosted = false;
  std::uint64_t resetsWhenDrainPosted = 0;
  // What the drain took off the queue and delivers without the lock, one by
  // one, while writers fill the queue's other buffer (main thread only).
  MessageBatch delivering;
  bool draining = false;  // main thread only
  std::array<std::atomic<bool>, 5> captures{};

  ConsoleState() {
    Dispatcher::Main();  // made first, so that it outlives the console, which posts to it
    RestoreCaptures();
  }
  void RestoreCaptures() {
    for (auto& capture : captures) capture = false;
    captures[static_cast<std::size_t>(ConsoleMessageType::Exception)] = true;
    captures[static_cast<std::size_t>(ConsoleMessageType::Error)] = true;
    captures[static_cast<std::size_t>(ConsoleMessageType::Warning)] = true;
  }
};

ConsoleState& State() {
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

// Messages left undelivered by a subscriber that threw go first, at the next drain.
void Drain() {
  auto& state = State();
  if (state.draining) return;  // the outer drain reaches what was added meanwhile
  state.draining = true;
  struct Done {
    ~Done() { State().draining = false; }
  } done;
  for (;;) {
    while (!state.delivering.Empty()) {
      const auto message = state.delivering.Pop();
      Console::MessageReceived().Raise(message.text, message.stack, message.type);
    }
    std::lock_guard lock(state.mutex);
    if (state.pending.Empty()) return;
    state.delivering.Clear();
    state.delivering.Swap(state.pending);
    state.full.store(false, std::memory_order_relaxed);
  }
}

void PostedDrain() {
  {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.drainPosted = false;  // a line queued from here on needs a drain of its own
  }
  Drain();
}

bool IsFull() { return State().full.load(std::memory_order_relaxed); }

// The message is the pieces joined; a full queue drops it.
void Enqueue(ConsoleMessageType type, std::string_view stack, std::initializer_list<std::string_view> message) {
  auto& state = State();
  bool post = false;
  {
    std::lock_guard lock(state.mutex);
    if (state.pending.Size() >= kMaxQueued) return;
    state.pending.Push(type, stack, message);
    state.full.store(state.pending.Size() >= kMaxQueued, std::memory_order_relaxed);
    const auto resets = Dispatcher::Main().Resets();
    post = !state.drainPosted || state.resetsWhenDrainPosted != resets;
    if (post) {
      state.drainPosted = true;
      state.resetsWhenDrainPosted = resets;
    }
  }
  if (post) Post(PostedDrain);
}

}  // namespace

void Console::Write(Type type, std::string_view message) {
  if (!IsFull()) Enqueue(type, CapturesStackTrace(type) ? CaptureStack() : std::string(), {message});
  if (IsMainThread()) Drain();
}

void Console::Write(Type type, std::string_view message, std::string_view stack) {
  if (!IsFull()) Enqueue(type, CapturesStackTrace(type) ? stack : std::string_view(), {message});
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
    if (IsFull()) return;  // before the stack is taken
    const auto type = TypeOf(msg.level);
    const std::string stack = Console::CapturesStackTrace(type) ? CaptureStack() : std::string();
    Enqueue(type, stack,
            {"-[", std::string_view(msg.logger_name.data(), msg.logger_name.size()), "] ",
             std::string_view(msg.payload.data(), msg.payload.size())});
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
  {
    std::lock_guard lock(state.mutex);
    state.pending.Clear();
    state.full.store(false, std::memory_order_relaxed);
  }
  state.delivering.Clear();
  state.RestoreCaptures();
}

}  // namespace Engine
