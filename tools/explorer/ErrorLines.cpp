/*
 * Collects error log lines through a sink that is registered with the logger for as long as the
 * `ErrorLines` object lives.
 */
#include "tools/explorer/ErrorLines.h"

#include <utility>

#include "engine/core/Logger.h"

namespace Vevidu::Tools::Explorer {

ErrorLines::ErrorLines() : sink_(std::make_shared<Sink>()) {
  sink_->set_level(spdlog::level::err);
  Engine::Logger::AddAppender(sink_);
}

// The logger was handed the sink too, so it has to be removed explicitly.
ErrorLines::~ErrorLines() { Engine::Logger::RemoveAppender(sink_); }

std::vector<std::string> ErrorLines::Take() { return sink_->Take(); }

std::vector<std::string> ErrorLines::Sink::Take() {
  // `Take` bypasses the base sink's own lock, so `linesMutex_` guards the list on both sides.
  std::lock_guard lock(linesMutex_);
  return std::exchange(lines_, {});
}

void ErrorLines::Sink::sink_it_(const spdlog::details::log_msg& message) {
  if (message.level < spdlog::level::err) return;
  const std::string_view logger(message.logger_name.data(), message.logger_name.size());
  std::lock_guard lock(linesMutex_);
  lines_.push_back("[" + std::string(logger) + "] " + std::string(message.payload.data(), message.payload.size()));
}

}  // namespace Vevidu::Tools::Explorer
