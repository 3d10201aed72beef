#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "player/ports/ISaveStateManager.h"

namespace Vevidu::Game {

// Cloud storage in memory. Every call answers at once with the outcome set in
// its switch, unless `Deferred` is set: the calls then wait until the test
// settles them with CompleteNext, in the order they were made. Use it for
// tests of loading and saving that need cloud answers and their timing.
class FakeSaveStateManager : public ISaveStateManager {
 public:
  FakeSaveStateManager(const ITimeManager& time, std::string applicationVersion);

  Engine::Task<SaveStateFetchResult> Fetch(const std::string& blobName) override;
  Engine::Task<bool> Save(const std::string& blobName, std::span<const std::uint8_t> data,
                          const google::protobuf::Timestamp& savedAt) override;
  Engine::Task<bool> Archive(const std::string& blobName, std::span<const std::uint8_t> data) override;
  Engine::Task<bool> ValidateSession() override;
  const ITimeManager& TimeProvider() const override { return time_; }

  // What the next calls answer.
  bool FetchSucceeds = true;
  bool SaveSucceeds = true;
  bool ArchiveSucceeds = true;
  bool SessionValid = true;
  bool Deferred = false;

  // Stored blobs by name; archives as a list of copies per name.
  std::map<std::string, Services::Storage::SaveState> Blobs;
  std::map<std::string, std::vector<Services::Storage::SaveState>> Archives;
  int Fetches = 0;
  int Saves = 0;
  int ArchiveCalls = 0;
  int Validations = 0;
  std::string ApplicationVersion;

  std::size_t PendingCount() const { return pending_.size(); }
  // Settles the oldest waiting call with its switch's outcome as it stands now.
  void CompleteNext();
  // Settles the newest waiting call: the network answering out of order.
  void CompleteLast();

 private:
  Services::Storage::SaveState Wrap(std::span<const std::uint8_t> data, const google::protobuf::Timestamp& stamp) const;
  template <class T>
  Engine::Task<T> Answer(std::function<T()> outcome);

  const ITimeManager& time_;
  std::deque<std::function<void()>> pending_;
};

}  // namespace Vevidu::Game
