/*
 * Sends the storage service's commands as coroutines. A request builds its command, passes it to
 * PostCommand, which stamps it with the values kept by Init, and turns the reply into a bool or a
 * result struct. Init therefore has to run before the other requests. CreateStorageSession stores
 * the session id that ValidateSession later sends. Failures come back as false or as an error code
 * in the result.
 */
#include "services/storage/StorageManager.h"

#include <utility>

#include "common/net/HttpRequestManager.h"
#include "engine/core/Logger.h"
#include "engine/device/App.h"
#include "services/accounts/ServiceCommandPost.h"
#include "services/storage/CreateStorageSessionCommand.h"
#include "services/storage/GetSignedUrlsCommand.h"
#include "services/storage/SaveStateManager.h"
#include "services/storage/StorageErrorCodes.h"
#include "services/storage/ValidateStorageSessionCommand.h"

namespace Vevidu::Services::Storage {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Storage.StorageManager"); }

}  // namespace

StorageManager::StorageManager(const Common::HttpRequestManager& requests, std::string servicesBaseUrl)
    : requests_(requests), servicesBaseUrl_(std::move(servicesBaseUrl)) {}

// Defined here, where SaveStateManager is a complete type: the header only forward-declares it,
// and the unique_ptr needs the full type to delete it.
StorageManager::~StorageManager() = default;

Engine::Task<bool> StorageManager::Init(std::int64_t appId, std::string gameSessionToken,
                                        std::string userAccountSessionToken, std::string appVersion,
                                        std::string deviceId, bool useStorageSession) {
  // The members are set before the session is created because PostCommand reads them for that very
  // request.
  appId_ = appId;
  gameSessionToken_ = std::move(gameSessionToken);
  userSessionToken_ = std::move(userAccountSessionToken);
  appVersion_ = std::move(appVersion);
  deviceId_ = std::move(deviceId);
  // With no session wanted, true means only that the values were kept; nothing has been sent.
  if (!useStorageSession) co_return true;
  co_return co_await CreateStorageSession();
}

Engine::Task<bool> StorageManager::CreateStorageSession() {
  CreateStorageSessionCommand command;
  const StorageCommandResult result = co_await PostCommand(command);
  if (!result.Successful) {
    Log().Error("Failed to create a storage session " + std::to_string(result.ErrorCode));
    co_return false;
  }
  const auto response = result.ResponseAs<CreateStorageSessionCommandResponse>();
  if (response == nullptr || response->SessionId.empty()) {
    // Without an id every later validation would pass unasked, and a second device could overwrite this one's save.
    Log().Error("The storage session reply carries no session id");
    co_return false;
  }
  // Stored only after both checks, so a failed attempt leaves the previous id as it was.
  storageSessionId_ = response->SessionId;
  co_return true;
}

Engine::Task<bool> StorageManager::ValidateSession() {
  if (storageSessionId_.empty()) co_return true;
  ValidateStorageSessionCommand command(storageSessionId_);
  const StorageCommandResult result = co_await PostCommand(command);
  // A failed request says nothing about the session itself, so the caller gets false but the
  // invalidation signal is not raised.
  if (!result.Successful) co_return false;
  const auto response = result.ResponseAs<ValidateStorageSessionCommandResponse>();
  if (response == nullptr || !response->IsValid) {
    Log().Error("Storage session became invalid!");
    OnStorageSessionInvalidated.Raise();
    co_return false;
  }
  co_return true;
}

Engine::Task<bool> StorageManager::InitializeSaveStateManager(const Game::ITimeManager& timeProvider,
                                                              std::vector<std::string> blobNames) {
  // Kept before its Init is awaited, so the getter already returns it while Init runs, and still
  // does when Init gives false. A second call destroys the earlier manager, so pointers taken from
  // the getter must not be held across it.
  saveStateManager_ = std::make_unique<Storage::SaveStateManager>();
  co_return co_await saveStateManager_->Init(*this, appVersion_, timeProvider, std::move(blobNames));
}

Engine::Task<SingleSignedUrlResult> StorageManager::GetSignedUrl(std::string blobName, Common::SignedUrlAction action,
                                                                 std::string blobId, std::string subjectId,
                                                                 std::int64_t playerId) {
  // The one-element list lives in this coroutine's frame until the answer has been taken out, as
  // the map's pointer keys require. Only the URL is moved on, without its key, so the returned
  // result does not point back into this frame.
  std::vector<DesiredUrl> urls(1);
  urls[0].Action = action;
  urls[0].BlobName = std::move(blobName);
  urls[0].BlobId = std::move(blobId);
  urls[0].SubjectId = std::move(subjectId);
  urls[0].PlayerId = playerId;
  GetSignedUrlResult result = co_await GetSignedUrls(urls);
  SingleSignedUrlResult single;
  single.Successful = result.Successful;
  single.ErrorCode = result.ErrorCode;
  if (result.Successful) single.StorageUrl = std::move(result.StorageUrls.begin()->second);
  co_return single;
}

Engine::Task<GetSignedUrlResult> StorageManager::GetSignedUrls(std::vector<DesiredUrl>& urls) {
  GetSignedUrlsCommand command(urls);
  StorageCommandResult result = co_await PostCommand(command);
  GetSignedUrlResult out;
  out.Successful = result.Successful;
  out.ErrorCode = result.ErrorCode;
  // URLs are handed over only with a success; after a failure the map stays empty and the error
  // code is what the caller has to go by.
  if (const auto response = result.ResponseAs<GetSignedUrlsResponse>(); response && result.Successful) {
    out.StorageUrls = std::move(response->Urls);
  }
  co_return out;
}

// The command is filled in place through the reference, so it must live until the task completes;
// the callers here keep it as a local across their co_await. Values set in these common fields
// beforehand are overwritten.
Engine::Task<StorageCommandResult> StorageManager::PostCommand(BaseStorageCommand& command) {
  command.DeviceId = deviceId_;
  command.AppId = appId_;
  command.AppVersion = appVersion_;
  command.GameSessionToken = gameSessionToken_;
  command.UserSessionToken = userSessionToken_;
  command.DeviceModel = Engine::App::Device().model;
  command.Platform = Engine::App::PlatformName();

  Accounts::ServiceCommandPost::Request request;
  request.Url = servicesBaseUrl_ + "/Storage";
  co_return co_await Accounts::ServiceCommandPost::Post(requests_, command, std::move(request), Log());
}

}  // namespace Vevidu::Services::Storage
