#pragma once

#include "app/assets/IS3Manager.h"

namespace Vevidu::Game {

// The upload service of this build: uploads succeed without doing anything,
// and reading back is not implemented (nothing calls it).
class DummyS3Manager final : public IS3Manager {
 public:
  void Init() override;
  Engine::Task<bool> Upload(const std::string& path, const std::vector<std::uint8_t>& contents) override;
  // Throws std::logic_error.
  Engine::Task<std::vector<std::uint8_t>> Get(const std::string& path) override;
};

}  // namespace Vevidu::Game
