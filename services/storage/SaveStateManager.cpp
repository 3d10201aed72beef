/*
 * Reads and writes save states in cloud storage over HTTP, using signed URLs that Init fetches
 * once and files by blob name in three maps. Init has to finish before the other calls can find a
 * URL; if it fails on a new object, the maps stay empty and reads and uploads are refused. Save
 * and Archive share one upload routine and differ in the map, the time stamp and whether a failure
 * is counted.
 */
#include "services/storage/SaveStateManager.h"

#include <utility>

#include "common/hub/ServiceLocator.h"
#include "common/net/HttpRequestManager.h"
#include "common/time/ITimeManager.h"
#include "engine/core/Logger.h"
#include "player/ports/IStats.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "services/storage/StorageManager.h"

namespace Vevidu::Services::Storage {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Storage.SaveStateManager"); }

// A signed URL's query is its credential: logs show the address without it.
std::string WithoutQuery(const std::string& url) { return url.substr(0, url.find('?')); }

// The HTTP worker is looked up at each use, and an empty slot throws instead of being
// dereferenced.
const Common::HttpRequestManager& Requests() {
  const Common::HttpRequestManager* requests = Game::ServiceLocator::Requests();
  if (requests == nullptr) throw std::logic_error("The save-state manager needs the HTTP worker in its slot");
  return *requests;
}

}  // namespace

// Month and day carry no leading zeros. The text becomes part of a blob's name, so another format
// would send archives to other blobs.
std::string SaveStateManager::ArchiveSuffix(Common::DateTime day) {
  return "Archive-" + std::to_string(day.Year()) + "-" + std::to_string(day.Month()) + "-" + std::to_string(day.Day());
}

Engine::Task<bool> SaveStateManager::Init(StorageManager& storageManager, std::string applicationVersion,
                                          const Game::ITimeManager& timeProvider, std::vector<std::string> blobNames) {
  blobNames_ = std::move(blobNames);
  storageManager_ = &storageManager;
  applicationVersion_ = std::move(applicationVersion);
  timeProvider_ = &timeProvider;
  // The day is taken once, here, so an archive made after midnight still goes to the blob of the
  // day Init ran.
  const std::string suffix = ArchiveSuffix(timeProvider.GameTime());

  enum class Kind { Read, Write, Archive };
  std::vector<DesiredUrl> requests;
  // Runs parallel to the requests: served[i] tells which name and which map the URL for
  // requests[i] belongs to.
  std::vector<std::pair<std::string, Kind>> served;
  auto add = [&](const std::string& name, Common::SignedUrlAction action, std::string blobId, Kind kind) {
    DesiredUrl url;
    url.Action = action;
    url.BlobName = "GameSave";
    url.BlobId = std::move(blobId);
    requests.push_back(std::move(url));
    served.emplace_back(name, kind);
  };
  // For "PlayerState-11" on 1 June 2024 this asks for a Get and a Post on that blob and a Post on
  // "PlayerState-11-Archive-2024-6-1".
  for (const auto& name : blobNames_) {
    add(name, Common::SignedUrlAction::Get, name, Kind::Read);
    add(name, Common::SignedUrlAction::Post, name, Kind::Write);
    add(name, Common::SignedUrlAction::Post, name + "-" + suffix, Kind::Archive);
  }
  // The results are keyed by the addresses of these elements, so the vector must be complete
  // before this call and unchanged until the loop below has run.
  GetSignedUrlResult result = co_await storageManager.GetSignedUrls(requests);
  if (!result.Successful) {
    Log().Error("Failed to fetch a storage url " + std::to_string(result.ErrorCode));
    co_return false;
  }
  for (std::size_t i = 0; i < requests.size(); ++i) {
    auto url = result.StorageUrls.find(&requests[i]);
    if (url == result.StorageUrls.end()) continue;
    auto& [name, kind] = served[i];
    auto& map = kind == Kind::Read ? readUrls_ : kind == Kind::Write ? writeUrls_ : archiveUrls_;
    // The archive URL is filed under the plain blob name too, so Archive finds it without knowing
    // the date.
    map[name] = std::move(url->second);
  }
  co_return true;
}

// The result has three outcomes: unsuccessful when the read failed, successful without a State
// when nothing is stored, and successful with a State. Callers must keep the first two apart, or a
// failed read would look like a new player.
Engine::Task<Game::SaveStateFetchResult> SaveStateManager::Fetch(const std::string& blobName) {
  Game::SaveStateFetchResult result;
  const auto found = readUrls_.find(blobName);
  if (found == readUrls_.end()) {
    Log().Error("Wanted to read " + blobName + " but had no signed url available");
    co_return result;
  }
  // A copy, because the metadata is removed below and the kept URL must stay as it was for later
  // reads.
  Common::StorageUrl url = found->second;
  // The expiry is the host's: the developer's offset of the game clock says nothing of it.
  if (timeProvider_->ServicesTime() >= url.ExpiresOn) {
    Log().Error("Refused to read " + blobName + " through a signed url that expired");
    co_return result;
  }
  // A read sends no metadata headers; 403 is how the host says nothing is stored.
  url.MetaData.reset();
  for (int attempt = 0; attempt < ReadAttempts; ++attempt) {
    const Common::HttpResponse response = co_await Requests().Execute(url, std::nullopt, true);
    // A failed request ends the fetch at once; the loop repeats only for a body that arrived but
    // does not parse.
    if (!response.Success) {
      Log().Error("Request failed fetching " + blobName + " - " + response.Error.value_or("") + " : " +
                  WithoutQuery(url.FullUrl) + " - " + std::string(response.Bytes.begin(), response.Bytes.end()));
      co_return result;
    }
    if (response.StatusCode == 403 || response.Bytes.empty()) {
      result.Successful = true;
      co_return result;
    }
    Services::Storage::SaveState state;
    if (state.ParseFromArray(response.Bytes.data(), static_cast<int>(response.Bytes.size()))) {
      result.Successful = true;
      result.State = std::move(state);
      co_return result;
    }
    Log().Error("Caught parse error the stored blob is not a save state");
  }
  co_return result;
}

Engine::Task<bool> SaveStateManager::Save(const std::string& blobName, std::span<const std::uint8_t> data,
                                          const google::protobuf::Timestamp& savedAt) {
  // The bytes are copied during this call, because the upload goes on after it returns and the
  // caller's buffer may be gone by then.
  return Upload(writeUrls_, "save", blobName, std::vector<std::uint8_t>(data.begin(), data.end()), savedAt, true);
}

Engine::Task<bool> SaveStateManager::Archive(const std::string& blobName, std::span<const std::uint8_t> data) {
  // The stamp is the present game time, although the blob's name carries the day of Init.
  return Upload(archiveUrls_, "archive", blobName, std::vector<std::uint8_t>(data.begin(), data.end()),
                game::ToTimestamp(timeProvider_->GameTime()), false);
}

// The name, bytes and stamp are taken by value so that they live in the coroutine across the wait.
// The map is a reference, but it is read only before the first suspension.
Engine::Task<bool> SaveStateManager::Upload(const std::map<std::string, Common::StorageUrl>& urls, std::string verb,
                                            std::string blobName, std::vector<std::uint8_t> data,
                                            google::protobuf::Timestamp stamp, bool countFailure) {
  const auto found = urls.find(blobName);
  if (found == urls.end()) {
    Log().Error("Wanted to " + verb + " " + blobName + " but had no signed url available");
    co_return false;
  }
  const Common::StorageUrl url = found->second;
  Services::Storage::SaveState state;
  state.set_application_version(applicationVersion_);
  *state.mutable_last_modified() = stamp;
  state.set_pay_load(std::string(data.begin(), data.end()));
  const std::string encoded = state.SerializeAsString();
  const Common::HttpResponse response =
      co_await Requests().Execute(url, Common::HttpRequestManager::Bytes(encoded.begin(), encoded.end()));
  if (response.Success) co_return true;
  const std::string error = response.Error.value_or("");
  const std::string reply = response.RawText.value_or("");
  Log().Error("Failed to post to signed url " + blobName + " " + WithoutQuery(url.FullUrl) + " - " + error + " - " +
              response.ReadableText());
  if (countFailure) {
    // Without a statistics service the failure is only logged and the result is still false.
    if (Game::IStats* stats = Game::ServiceLocator::Stats()) {
      stats->Count(Game::StatsAction::save_state_failed,
                   {{Game::StatsProp::error, error}, {Game::StatsProp::error_details, reply}});
    }
  }
  co_return false;
}

Engine::Task<bool> SaveStateManager::ValidateSession() {
  // No storage manager yet: no session to lose.
  if (storageManager_ == nullptr) co_return true;
  co_return co_await storageManager_->ValidateSession();
}

}  // namespace Vevidu::Services::Storage
