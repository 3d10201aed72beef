// Reads arbitrary text as the link service's reply to a create and to a
// click. Nothing may fault, and a reply taken as successful must carry a
// link whose every part is in range.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Logger.h"
#include "services/links/ClickLinkCommand.h"
#include "services/links/CreateLinkCommand.h"

using Vevidu::Services::Links::ClickLinkCommand;
using Vevidu::Services::Links::CreateLinkCommand;
using Vevidu::Services::Links::LinkCommandResponse;

namespace {

void CheckLink(const std::shared_ptr<Vevidu::Services::Accounts::ServiceResponse>& response) {
  const auto parsed = std::dynamic_pointer_cast<LinkCommandResponse>(response);
  if (!parsed) std::abort();
  if (!parsed->Successful) return;
  const auto& link = parsed->Link;
  if (link.AppId < 1 || link.CreatedByPlayer < 1 || link.URL.empty() || link.UniqueID.empty()) std::abort();
  if (link.CreatedOn.Ticks() < Vevidu::Common::DateTime::UnixEpochTicks) std::abort();
  if (link.ExpiresOn.Ticks() < Vevidu::Common::DateTime::UnixEpochTicks) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    Engine::Logger::EnableConsole(false);
    return true;
  }();
  (void)quiet;
  const std::string reply(reinterpret_cast<const char*>(data), size);
  CheckLink(CreateLinkCommand("https://example.test/a", true).ParseResponse(reply));
  CheckLink(ClickLinkCommand("a1b2c3").ParseResponse(reply));
  return 0;
}
