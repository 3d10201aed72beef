/*
 * Reads a file on a thread of its own and answers through a promise kept on the main thread. Read
 * files the promise under a new id, the thread posts its bytes through OffThreadWork, and the
 * posted callback looks the id up again. The callback holds Pending weakly, so an answer that
 * outlives the reader is dropped.
 */
#include "services/social/images/PictureFileReader.h"

#include <array>
#include <fstream>
#include <utility>

#include "engine/core/OffThreadWork.h"

namespace Vevidu::Services::Social {

PictureFileReader::~PictureFileReader() {
  // Destroying a std::thread that is still joinable ends the program, so even finished threads are
  // joined.
  for (auto& reader : readers_) reader.thread.join();
}

Engine::Task<std::optional<PictureFileReader::Bytes>> PictureFileReader::Read(std::filesystem::path file) {
  JoinFinished();
  const std::uint64_t id = pending_->nextId++;
  Engine::Task<std::optional<Bytes>> task = pending_->promises[id].GetTask();
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::weak_ptr<Pending> pending = pending_;
  const auto ticket = Engine::OffThreadWork::Main().Begin();
  std::thread thread([file = std::move(file), pending, id, done, ticket] {
    auto bytes = ReadWhole(file);
    Engine::OffThreadWork::Main().Deliver(ticket, [pending, id, bytes = std::move(bytes)]() mutable {
      const auto owner = pending.lock();
      if (!owner) return;
      const auto found = owner->promises.find(id);
      if (found == owner->promises.end()) return;
      auto promise = found->second;  // the entry goes before its awaiters resume
      owner->promises.erase(found);
      promise.SetResult(std::move(bytes));
    });
    // Set as the thread's last step, so JoinFinished never waits for a read under way.
    done->store(true);
  });
  readers_.push_back({std::move(thread), std::move(done)});
  return task;
}

std::optional<PictureFileReader::Bytes> PictureFileReader::ReadWhole(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return std::nullopt;
  Bytes bytes;
  std::array<char, 4096> buffer{};
  while (true) {
    stream.read(buffer.data(), buffer.size());
    // The last read falls short and fails the stream, yet its bytes count: 5000 bytes arrive as
    // 4096, 904, then 0.
    const std::streamsize got = stream.gcount();
    if (got <= 0) break;
    bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + got);
  }
  if (stream.bad()) return std::nullopt;
  return bytes;
}

void PictureFileReader::JoinFinished() {
  for (auto it = readers_.begin(); it != readers_.end();) {
    if (it->done->load()) {
      it->thread.join();
      it = readers_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace Vevidu::Services::Social
