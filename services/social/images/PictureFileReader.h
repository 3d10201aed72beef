#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/Task.h"

namespace Vevidu::Services::Social {

// Reads whole picture files off the main thread: each read runs on a thread
// of its own and its bytes come back to the main thread at the task pump, so
// a large cached picture never stalls a frame. Read is for the main thread.
// Going away waits for the reads under way and drops their answers.
class PictureFileReader {
 public:
  using Bytes = std::vector<std::uint8_t>;

  PictureFileReader() = default;
  ~PictureFileReader();
  PictureFileReader(const PictureFileReader&) = delete;
  PictureFileReader& operator=(const PictureFileReader&) = delete;

  // None when the file cannot be opened or read.
  Engine::Task<std::optional<Bytes>> Read(std::filesystem::path file);

  // Read-only, 4096 bytes at a time, until a read gives nothing.
  static std::optional<Bytes> ReadWhole(const std::filesystem::path& file);

 private:
  // The promises of reads under way, touched on the main thread only; the
  // answers posted by the threads find them through a weak handle.
  struct Pending {
    std::uint64_t nextId = 1;
    std::map<std::uint64_t, Engine::Promise<std::optional<Bytes>>> promises;
  };
  struct Reader {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  void JoinFinished();

  std::shared_ptr<Pending> pending_ = std::make_shared<Pending>();
  std::vector<Reader> readers_;
};

}  // namespace Vevidu::Services::Social
