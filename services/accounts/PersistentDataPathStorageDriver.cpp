#include "services/accounts/PersistentDataPathStorageDriver.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <sstream>
#include <utility>

#include "common/GameFile.h"
#include "common/IOException.h"
#include "engine/core/Logger.h"
#include "engine/device/Files.h"

namespace Vevidu::Services::Accounts {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Accounts.PersistentDataPathStorageDriver"); }

}  // namespace

PersistentDataPathStorageDriver::PersistentDataPathStorageDriver()
    : PersistentDataPathStorageDriver(Engine::Files::PersistentDataPath()) {}

PersistentDataPathStorageDriver::PersistentDataPathStorageDriver(std::filesystem::path directory)
    : directory_(std::move(directory)) {}

bool PersistentDataPathStorageDriver::Init() { return true; }

bool PersistentDataPathStorageDriver::DeleteLocalState() {
  ClearIdentityFileNow(directory_);
  return true;
}

void PersistentDataPathStorageDriver::ClearIdentityFileNow(const std::filesystem::path& directory) {
  std::error_code ignored;
  std::filesystem::remove(directory / IdentityFileName, ignored);
}

Engine::Task<std::optional<LocalUserAccountState>> PersistentDataPathStorageDriver::LoadUserAccount() {
  return Engine::Task<std::optional<LocalUserAccountState>>::FromResult(LoadUserAccountStatic(IdentityFile()));
}

LocalUserAccountState PersistentDataPathStorageDriver::ParseIdentityText(std::string_view text) {
  const auto value = Common::Json::Deserialize(text);
  if (!value.is_object()) throw std::runtime_error("The identity file does not hold an object");
  return LocalUserAccountState::Parse(value);
}

std::optional<LocalUserAccountState> PersistentDataPathStorageDriver::LoadUserAccountStatic(
    const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) {
    Log().Error("No identity file existed");
    return std::nullopt;
  }
  try {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Common::IOException("Cannot open the identity file");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseIdentityText(text.str());
  } catch (const std::exception& failure) {
    Log().Error(std::string("Failed to parse identity file ") + failure.what());
    return std::nullopt;
  }
}

Engine::Task<bool> PersistentDataPathStorageDriver::SaveUserAccount(const LocalUserAccountState& state) {
  try {
    const std::string text = state.Serialize();
    const auto probe = TestWriteIdentityFile();
    Common::GameFile::WriteAllText(probe, text);
    const auto length = Common::GameFile::FileLength(probe);
    if (length <= 0) {
      Log().Error("Failed to write enough bytes when saving a player's identity - " + std::to_string(length));
      throw Common::IOException(std::string(DiskFullMessage));
    }
    Common::GameFile::Move(probe, IdentityFile());
  } catch (...) {
    return Engine::Task<bool>::FromException(std::current_exception());
  }
  return Engine::Task<bool>::FromResult(true);
}

void PersistentDataPathStorageDriver::BackupTestIdentityFile() const {
  const auto state = LoadUserAccountStatic(IdentityFile());
  const std::string name = state ? std::to_string(state->ActiveUserAccount) : "UNKNOWN";
  std::error_code error;
  std::filesystem::create_directories(TestIdentitiesFolder(), error);
  std::filesystem::copy_file(IdentityFile(),
                             TestIdentitiesFolder() / (std::string(TestIdentitiesFileNamePrefix) + name +
                                                       std::string(TestIdentitiesFileNameSuffix)),
                             std::filesystem::copy_options::overwrite_existing, error);
  if (error) Log().Error("Failed to back up the identity file: " + error.message());
}

void PersistentDataPathStorageDriver::RestoreTestIdentityFile(const std::filesystem::path& path) const {
  std::filesystem::copy_file(path, IdentityFile(), std::filesystem::copy_options::overwrite_existing);
}

std::vector<PersistentDataPathStorageDriver::TestIdentity> PersistentDataPathStorageDriver::GetAllTestIdentities()
    const {
  std::vector<TestIdentity> identities;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(TestIdentitiesFolder(), error)) {
    if (!entry.is_regular_file()) continue;
    identities.push_back({entry.path(), entry.file_size(), entry.last_write_time()});
  }
  std::sort(identities.begin(), identities.end(),
            [](const TestIdentity& a, const TestIdentity& b) { return a.Path < b.Path; });
  return identities;
}

std::optional<std::filesystem::path> PersistentDataPathStorageDriver::GetLastSavedTestIdentityFilePath() const {
  std::optional<TestIdentity> latest;
  for (const auto& identity : GetAllTestIdentities()) {
    if (!latest || identity.LastWriteTime > latest->LastWriteTime) latest = identity;
  }
  if (!latest) return std::nullopt;
  return latest->Path;
}

}  // namespace Vevidu::Services::Accounts
