// Reads arbitrary bytes as the identity file and as an identity reply. A
// file of another form is refused with an error; nothing else may fault. What
// reads must write back as pure ASCII text that reads again to the same text,
// and no reply may fault but with an error the post turns into a code.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "engine/core/Logger.h"
#include "services/accounts/CreateUserAccountCommand.h"
#include "services/accounts/LoginToAccountCommand.h"
#include "services/accounts/PersistentDataPathStorageDriver.h"
#include "services/accounts/RefreshAccountCommand.h"

namespace {

using namespace Vevidu::Services::Accounts;

void CheckIdentityFile(const std::string& text) {
  LocalUserAccountState state;
  try {
    state = PersistentDataPathStorageDriver::ParseIdentityText(text);
  } catch (const std::exception&) {
    return;
  }
  const std::string written = state.Serialize();
  for (const char c : written) {
    if (c < 32 || c > 126) std::abort();
  }
  if (PersistentDataPathStorageDriver::ParseIdentityText(written).Serialize() != written) std::abort();
}

void CheckReplies(const std::string& text) {
  const LoginToAccountCommand login(7001, std::string("device-key"));
  const RefreshAccountCommand refresh(7001, "token", "{}");
  const CreateUserAccountCommand create(7001, "{}", "1.0.0", std::nullopt, std::nullopt);
  // The reading of a reply never faults with anything but a standard error.
  for (const BaseAccountCommand* command :
       {static_cast<const BaseAccountCommand*>(&login), static_cast<const BaseAccountCommand*>(&refresh),
        static_cast<const BaseAccountCommand*>(&create)}) {
    try {
      if (command->ParseResponse(text) == nullptr) std::abort();
    } catch (const std::exception&) {
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    Engine::Logger::EnableConsole(false);
    return true;
  }();
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckIdentityFile(text);
  CheckReplies(text);
  return 0;
}
