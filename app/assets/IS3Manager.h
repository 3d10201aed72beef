/*
 * Declares the interface for storing and fetching files by path, with the outcome delivered as a
 * task.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Task.h"

namespace Vevidu::Game {

// The file-upload service.
class IS3Manager {
 public:
  // Lets an implementation be destroyed through this interface.
  virtual ~IS3Manager() = default;
  virtual void Init() = 0;
  virtual Engine::Task<bool> Upload(const std::string& path, const std::vector<std::uint8_t>& contents) = 0;
  virtual Engine::Task<std::vector<std::uint8_t>> Get(const std::string& path) = 0;
};

}  // namespace Vevidu::Game
