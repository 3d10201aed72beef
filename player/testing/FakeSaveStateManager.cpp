/*
 * Plays cloud storage from maps in memory. The calls count themselves and pass their outcome as a
 * closure to one shared helper, which runs it at once or queues it for the test to settle. The
 * closures read the switches and maps when they run, so a deferred call answers by the state at
 * settling time.
 */
#include "player/testing/FakeSaveStateManager.h"

#include "common/time/ITimeManager.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {

FakeSaveStateManager::FakeSaveStateManager(const ITimeManager& time, std::string applicationVersion)
    : ApplicationVersion(std::move(applicationVersion)), time_(time) {}

template <class T>
Engine::Task<T> FakeSaveStateManager::Answer(std::function<T()> outcome) {
  if (!Deferred) return Engine::Task<T>::FromResult(outcome());
  Engine::Promise<T> promise;
  // The closure keeps its own copy of the promise, through which it later completes the task
  // returned below.
  pending_.push_back([promise, outcome]() mutable { promise.SetResult(outcome()); });
  return promise.GetTask();
}

void FakeSaveStateManager::CompleteNext() {
  if (pending_.empty()) return;
  // Taken off the queue before it runs, so the queue is already in order if settling leads to
  // another call.
  auto settle = std::move(pending_.front());
  pending_.pop_front();
  settle();
}

// With two deferred saves of one blob, settling the last and then the next leaves the older bytes
// stored.
void FakeSaveStateManager::CompleteLast() {
  if (pending_.empty()) return;
  auto settle = std::move(pending_.back());
  pending_.pop_back();
  settle();
}

Services::Storage::SaveState FakeSaveStateManager::Wrap(std::span<const std::uint8_t> data,
                                                        const google::protobuf::Timestamp& stamp) const {
  Services::Storage::SaveState state;
  state.set_application_version(ApplicationVersion);
  *state.mutable_last_modified() = stamp;
  state.set_pay_load(std::string(data.begin(), data.end()));
  return state;
}

Engine::Task<SaveStateFetchResult> FakeSaveStateManager::Fetch(const std::string& blobName) {
  ++Fetches;
  return Answer<SaveStateFetchResult>([this, blobName] {
    SaveStateFetchResult result;
    result.Successful = FetchSucceeds;
    const auto blob = Blobs.find(blobName);
    // A blob that was never stored still gives a successful fetch, just without a state.
    if (FetchSucceeds && blob != Blobs.end()) result.State = blob->second;
    return result;
  });
}

Engine::Task<bool> FakeSaveStateManager::Save(const std::string& blobName, std::span<const std::uint8_t> data,
                                              const google::protobuf::Timestamp& savedAt) {
  ++Saves;
  // Wrapped now: the caller's bytes need not outlive the call.
  auto state = Wrap(data, savedAt);
  return Answer<bool>([this, blobName, state] {
    // A failed save leaves the earlier blob in place.
    if (SaveSucceeds) Blobs[blobName] = state;
    return SaveSucceeds;
  });
}

Engine::Task<bool> FakeSaveStateManager::Archive(const std::string& blobName, std::span<const std::uint8_t> data) {
  ++ArchiveCalls;
  // Stamped by the fake's own clock at the time of the call, even when the answer is deferred.
  auto state = Wrap(data, game::ToTimestamp(time_.GameTime()));
  return Answer<bool>([this, blobName, state] {
    if (ArchiveSucceeds) Archives[blobName].push_back(state);
    return ArchiveSucceeds;
  });
}

Engine::Task<bool> FakeSaveStateManager::ValidateSession() {
  ++Validations;
  return Answer<bool>([this] { return SessionValid; });
}

}  // namespace Vevidu::Game
