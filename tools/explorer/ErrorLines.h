#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <spdlog/sinks/base_sink.h>

namespace Vevidu::Tools::Explorer {

// The game's error lines since they were last taken, caught as an appender
// of the logging facility (the local services do not write to it).
class ErrorLines {
 public:
  ErrorLines();
  ~ErrorLines();
  ErrorLines(const ErrorLines&) = delete;
  ErrorLines& operator=(const ErrorLines&) = delete;

  // "[logger] message" each, oldest first; empties the list.
  std::vector<std::string> Take();

 private:
  class Sink : public spdlog::sinks::base_sink<std::mutex> {
   public:
    std::vector<std::string> Take();

   protected:
    void sink_it_(const spdlog::details::log_msg& message) override;
    void flush_() override {}

   private:
    std::mutex linesMutex_;
    std::vector<std::string> lines_;
  };

  std::shared_ptr<Sink> sink_;
};

}  // namespace Vevidu::Tools::Explorer
