/*
 * Keeps text values in one JSON object on disk, with no cache between calls: a read parses the
 * file afresh, and a change parses it, edits the object and replaces the file. A missing or
 * malformed file reads as an empty object, while a failed write throws.
 */
#include "platform/keychain/SecureStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/core/Logger.h"
#include "engine/device/Files.h"

namespace Platform::Keychain {
namespace {

constexpr mode_t OwnerOnly = S_IRUSR | S_IWUSR;

Engine::Logger& Log() { return Engine::Logger::Get("Platform.Keychain.SecureStore"); }

// Takes the cause from the current errno, so a caller that cleans up first must put errno back.
[[noreturn]] void Fail(const std::string& what) { throw std::system_error(errno, std::generic_category(), what); }

// An unreadable file holds nothing; its values are lost only at the next write.
nlohmann::json ReadAll(const std::filesystem::path& file) {
  const auto text = Engine::Files::ReadAllText(file);
  if (!text) return nlohmann::json::object();
  try {
    nlohmann::json values = nlohmann::json::parse(*text);
    // Valid JSON that is no object, such as [1], falls through to the same error as a syntax
    // error.
    if (values.is_object()) return values;
  } catch (const nlohmann::json::exception&) {
  }
  Log().Error("The secure store's file is unreadable; it is treated as empty");
  return nlohmann::json::object();
}

void WriteAll(const std::filesystem::path& file, const nlohmann::json& values) {
  std::error_code ignored;
  // A failure here shows up in open(), which cannot create a file in an absent folder.
  std::filesystem::create_directories(file.parent_path(), ignored);
  // Lies beside the target because rename() replaces a file in one step only within one
  // filesystem.
  const std::filesystem::path temporary = file.string() + ".tmp";
  const std::string text = values.dump();
  const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, OwnerOnly);
  if (descriptor < 0) Fail("Cannot create " + temporary.string());
  // The mode of open() applies only to a new file; an old temporary keeps its own.
  bool written = ::fchmod(descriptor, OwnerOnly) == 0;
  // write() may take fewer bytes than asked: of 10 bytes with a first count of 4, the next call
  // sends 6 from offset 4.
  for (std::size_t done = 0; written && done < text.size();) {
    const ssize_t count = ::write(descriptor, text.data() + done, text.size() - done);
    written = count > 0;
    if (written) done += static_cast<std::size_t>(count);
  }
  // The content is flushed before the rename, so the final name is not given to data still waiting
  // to be written.
  written = written && ::fsync(descriptor) == 0;
  ::close(descriptor);
  if (!written || ::rename(temporary.c_str(), file.c_str()) != 0) {
    const int error = errno;
    std::filesystem::remove(temporary, ignored);
    errno = error;
    Fail("Cannot write " + file.string());
  }
}

}  // namespace

SecureStore::SecureStore(std::filesystem::path directory) : directory_(std::move(directory)) {}

std::filesystem::path SecureStore::File() const {
  return (directory_.empty() ? Engine::Files::PersistentDataPath() : directory_) / FileName;
}

std::optional<std::string> SecureStore::GetString(std::string_view key) const {
  const nlohmann::json values = ReadAll(File());
  const auto found = values.find(key);
  // A value of another JSON type counts as absent, since get<std::string>() would throw on it.
  if (found == values.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

void SecureStore::SetString(std::string_view key, std::string_view value) {
  nlohmann::json values = ReadAll(File());
  values[std::string(key)] = value;
  WriteAll(File(), values);
}

void SecureStore::DeleteKey(std::string_view key) {
  nlohmann::json values = ReadAll(File());
  // An absent key leaves the file untouched, and creates none where there was none.
  if (values.erase(std::string(key)) == 0) return;
  WriteAll(File(), values);
}

}  // namespace Platform::Keychain
