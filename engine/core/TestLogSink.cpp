/*
 * Copies log lines into memory as spdlog delivers them, so a test can query them afterwards. The
 * nested sink receives the records and guards them with one mutex; the outer class registers it
 * with the Logger and answers queries by filtering copies.
 */
#include "engine/core/TestLogSink.h"

#include <utility>

namespace Engine {

class TestLogSink::Sink : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::vector<Line> Snapshot() {
    // `mutex_` is the one base_sink holds while it calls `sink_it_`, so reading here never
    // overlaps a line being stored.
    std::lock_guard lock(mutex_);
    return lines_;
  }
  std::vector<Line> Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(lines_, {});
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    // The logger name and payload are views that hold good only during this call, so both are
    // copied into strings.
    lines_.push_back({FromSpdlogLevel(msg.level), std::string(msg.logger_name.begin(), msg.logger_name.end()),
                      std::string(msg.payload.begin(), msg.payload.end())});
  }
  void flush_() override {}

 private:
  std::vector<Line> lines_;
};

TestLogSink::TestLogSink() : sink_(std::make_shared<Sink>()) { Logger::AddAppender(sink_); }
TestLogSink::~TestLogSink() { Logger::RemoveAppender(sink_); }

std::vector<TestLogSink::Line> TestLogSink::Lines() const { return sink_->Snapshot(); }

std::vector<TestLogSink::Line> TestLogSink::LinesAt(LogLevel level) const {
  std::vector<Line> result;
  for (auto& line : Lines()) {
    if (line.level == level) result.push_back(line);
  }
  return result;
}

std::vector<std::string> TestLogSink::MessagesAt(LogLevel level) const {
  std::vector<std::string> result;
  for (auto& line : LinesAt(level)) result.push_back(line.message);
  return result;
}

std::vector<TestLogSink::Line> TestLogSink::Matching(const std::string& text) const {
  std::vector<Line> result;
  for (auto& line : Lines()) {
    if (line.message.find(text) != std::string::npos) result.push_back(line);
  }
  return result;
}

std::vector<TestLogSink::Line> TestLogSink::Take() { return sink_->Take(); }

void TestLogSink::Clear() { sink_->Clear(); }

}  // namespace Engine
