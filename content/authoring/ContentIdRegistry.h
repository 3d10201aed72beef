#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/authoring/IContentManagementService.h"

namespace Vevidu::Game {

// Our own stand-in for the content management service: the name-to-id
// registry kept as a file, so that ids stay the same from build to build. The
// file has the service's reply form, one "name<TAB>id" line per name. A name
// once given an id keeps it; names the registry has not seen get fresh ids
// above every id it holds, in name order, and the file is rewritten. It
// answers every name it holds, so a reference to a template that is gone is
// told apart from a misspelt one. Two names may share an id (aliases of one
// template); the build refuses a set that defines both.
class ContentIdRegistry : public IContentManagementService {
 public:
  // Reads the file, or starts empty when it does not exist; a line that is not
  // a name, a tab and a decimal id, or a name given twice, throws InvalidDataException.
  explicit ContentIdRegistry(std::filesystem::path path);

  // Answers "MapContentIds" in the service's form whatever the address;
  // another action gets status 400. A file that cannot be written faults.
  Engine::Task<Common::HttpResponse> Post(std::string url, std::string body, Common::HttpFields queryParams) override;

  // The names of the request body given ids, the new ones recorded; the file
  // is rewritten only when a name was new.
  void Register(const std::vector<std::string>& names);
  const std::map<std::string, std::int32_t>& Ids() const { return ids_; }
  std::string ReplyText() const;

 private:
  void Read();
  void Write() const;
  std::int32_t NextFreshId() const;

  std::filesystem::path path_;
  std::map<std::string, std::int32_t> ids_;
};

}  // namespace Vevidu::Game
