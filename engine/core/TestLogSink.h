#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <spdlog/sinks/base_sink.h>

#include "engine/core/Logger.h"

namespace Engine {

// An appender that keeps every line, for tests that assert on what was logged.
// Attached for its lifetime.
class TestLogSink {
 public:
  struct Line {
    LogLevel level;
    std::string logger;
    std::string message;
  };

  TestLogSink();
  ~TestLogSink();
  TestLogSink(const TestLogSink&) = delete;
  TestLogSink& operator=(const TestLogSink&) = delete;

  std::vector<Line> Lines() const;
  std::vector<Line> LinesAt(LogLevel level) const;
  // The messages of the lines at `level`, in order.
  std::vector<std::string> MessagesAt(LogLevel level) const;
  // Lines whose message contains `text`.
  std::vector<Line> Matching(const std::string& text) const;
  // Every line so far, in order, forgotten at once: none that arrives meanwhile is lost.
  std::vector<Line> Take();
  void Clear();

 private:
  class Sink;
  std::shared_ptr<Sink> sink_;
};

}  // namespace Engine
