// Reads arbitrary text as the initial social reply. Nothing may fault but the
// bot list's own refusal of an id that is no integer (the transport turns it
// into 1003); a successful reply always holds a valid own profile, a refusal
// has a code other than 0, and every friend is a profile.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string_view>

#include "engine/core/Logger.h"
#include "services/social/InitSocialCommand.h"

using Vevidu::Services::Social::InitSocialCommand;
using Vevidu::Services::Social::InitSocialResponse;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    Engine::Logger::EnableConsole(false);
    return true;
  }();
  (void)quiet;
  const InitSocialCommand command;
  std::shared_ptr<InitSocialResponse> response;
  try {
    response = std::dynamic_pointer_cast<InitSocialResponse>(
        command.ParseResponse(std::string_view(reinterpret_cast<const char*>(data), size)));
  } catch (const std::exception&) {
    return 0;
  }
  if (!response) std::abort();
  const bool ownProfile = response->MyProfile != nullptr && response->MyProfile->IsValid();
  if (response->Successful != ownProfile) std::abort();
  for (const auto& profile : response->Friends) {
    if (!profile) std::abort();
  }
  // A refusal always names its code, even when the reply said 0.
  if (!response->Successful && response->ErrorCode == 0) std::abort();
  return 0;
}
