#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/FlowScope.h"
#include "services/accounts/IUserAccountStorageDriver.h"

namespace Vevidu::Services::Accounts {

// The identity file "__identity.bin" in the persistent data directory. A save
// writes a probe file first and moves it into place only once it holds bytes,
// so a full disk leaves the previous identity file whole. All file work runs
// inside the call, without suspending, so saves never interleave.
class PersistentDataPathStorageDriver : public IUserAccountStorageDriver {
 public:
  static constexpr std::string_view IdentityFileName = "__identity.bin";
  static constexpr std::string_view IdentityProbeFileName = "__identity_probe.bin";
  static constexpr std::string_view TestIdentitiesFolderName = "TestIdentities";
  static constexpr std::string_view TestIdentitiesFileNamePrefix = "__identity_";
  static constexpr std::string_view TestIdentitiesFileNameSuffix = ".bin";
  // The text of the I/O error of a probe that came out empty.
  static constexpr std::string_view DiskFullMessage = "DISK FULL";

  // The engine's persistent data directory.
  PersistentDataPathStorageDriver();
  explicit PersistentDataPathStorageDriver(std::filesystem::path directory);

  std::filesystem::path IdentityFile() const { return directory_ / IdentityFileName; }
  std::filesystem::path TestWriteIdentityFile() const { return directory_ / IdentityProbeFileName; }
  std::filesystem::path TestIdentitiesFolder() const { return directory_ / TestIdentitiesFolderName; }

  bool Init() override;
  bool DeleteLocalState() override;
  Engine::Task<std::optional<LocalUserAccountState>> LoadUserAccount() override;
  Engine::Task<bool> SaveUserAccount(const LocalUserAccountState& state) override;

  // Reads one identity file; none, with an error line that never shows the
  // file's content, when it is missing or unreadable.
  static std::optional<LocalUserAccountState> LoadUserAccountStatic(const std::filesystem::path& path);
  // Reads identity text as the file holds it; throws when it is not a valid state.
  static LocalUserAccountState ParseIdentityText(std::string_view text);
  static void ClearIdentityFileNow(const std::filesystem::path& directory);

  // Developer tools: saved copies of identities, to switch between test
  // players. Nothing in the game's own flow calls them.
  struct TestIdentity {
    std::filesystem::path Path;
    std::uintmax_t Size = 0;
    std::filesystem::file_time_type LastWriteTime;
  };
  // Copies the identity file to "__identity_<active account id>.bin" (or
  // "__identity_UNKNOWN.bin") in the test folder, replacing an older copy. A
  // failure is only logged.
  void BackupTestIdentityFile() const;
  void RestoreTestIdentityFile(const std::filesystem::path& path) const;
  // Every file of the test folder, by path.
  std::vector<TestIdentity> GetAllTestIdentities() const;
  // The latest written; the first by path among equal times; none for an empty folder.
  std::optional<std::filesystem::path> GetLastSavedTestIdentityFilePath() const;

 private:
  std::filesystem::path directory_;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Services::Accounts
