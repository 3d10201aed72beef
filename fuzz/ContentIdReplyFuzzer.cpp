// Reads arbitrary text as the content management service's reply to the
// content build. A reply of another form is the build's own error; nothing
// else may fault, and what reads must hold no name with a line break in it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/authoring/ContentBuildErrors.h"
#include "content/authoring/EntityTemplatePreprocessor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string reply(reinterpret_cast<const char*>(data), size);
  try {
    const auto mapping = Vevidu::Game::EntityTemplatePreprocessor::ParseContentIdReply(reply);
    for (const auto& [name, id] : mapping) {
      if (name.find('\n') != std::string::npos || name.find('\t') != std::string::npos) std::abort();
    }
  } catch (const Vevidu::Game::ContentServiceException&) {
  }
  return 0;
}
