#pragma once

#include <string>
#include <string_view>

#include <spdlog/common.h>

#include "engine/core/Signal.h"

namespace Engine {

// The numbers are those the log collector reports.
enum class ConsoleMessageType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// The engine console: every message of the engine, the logging facility and
// code that writes here directly, with its type and, for the types that
// capture one, the stack of the writer. Messages may be written on any
// thread; subscribers hear them on the main thread only, at the task pump
// after the write (or at once for a write on the main thread outside a
// logging call), always in the order they were written.
class Console {
 public:
  using Type = ConsoleMessageType;

  // Captures the writer's stack for the types that carry one.
  static void Write(Type type, std::string_view message);
  // Keeps `stack` for the types that carry one and drops it for the others.
  static void Write(Type type, std::string_view message, std::string_view stack);

  // (message, stack text, type); the stack is empty for the types without one.
  static Signal<std::string_view, std::string_view, Type>& MessageReceived();

  // Exception, Error and Warning carry a stack; Log and Assert do not.
  static void SetStackTraceCapture(Type type, bool capture);
  static bool CapturesStackTrace(Type type);

  // "Error", "Assert", "Warning", "Log", "Exception".
  static std::string_view TypeName(Type type);

  // The logging facility's appender that writes every line here as
  // "-[Name] message": Trace to Info as Log, Warn as Warning, Error and
  // Fatal as Error. The facility attaches it from the start; the game
  // removes it (Logger::RemoveAppender) once its own appender writes console
  // lines. Its lines are heard at the task pump, even on the main thread.
  static const spdlog::sink_ptr& LoggingFeed();

  // Drops undelivered messages and restores the stack settings.
  static void Reset();
};

}  // namespace Engine
