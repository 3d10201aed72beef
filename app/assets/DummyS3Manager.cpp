/*
 * Logs a line on Init, reports each upload as done without looking at it, and refuses to read
 * back.
 */
#include "app/assets/DummyS3Manager.h"

#include <stdexcept>

#include "engine/core/Logger.h"

namespace Vevidu::Game {

void DummyS3Manager::Init() { Engine::Logger::Get("Vevidu.Game.DummyS3Manager").Info("Initializing S3 Manager"); }

Engine::Task<bool> DummyS3Manager::Upload(const std::string& /*path*/, const std::vector<std::uint8_t>& /*contents*/) {
  return Engine::Task<bool>::FromResult(true);
}

// Not a coroutine, so the exception leaves the call itself, before there is a task to await.
Engine::Task<std::vector<std::uint8_t>> DummyS3Manager::Get(const std::string& /*path*/) {
  throw std::logic_error("DummyS3Manager.Get is not implemented");
}

}  // namespace Vevidu::Game
