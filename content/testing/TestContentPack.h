#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/templates/content.pb.h"

namespace Vevidu::Game {

// Builds a small content pack for tests, as the content build would lay it
// out: one entry per template and the index as global metadata. Use it to
// give a TestContentManager or a test bed exactly the templates a test names.
class TestContentPack {
 public:
  // Adds a template with a derived component; its tags are filed in the index
  // under their member names, in the order templates are added.
  game::EntityTemplate& Add(std::int32_t id, const std::string& name, std::vector<game::EntityTag> tags = {});
  // Files a name or a tag entry without a template behind it.
  void AddName(std::int32_t id, const std::string& name);
  void AddTagEntry(game::EntityTag tag, std::int32_t id);
  // Writes these exact bytes as the entry of `id` instead of its template.
  void SetRawEntry(std::int32_t id, std::string bytes);

  game::EntityTemplateIndex& Index() { return index_; }
  void Write(const std::string& path) const;

 private:
  std::vector<game::EntityTemplate> templates_;
  std::vector<std::pair<std::int32_t, std::string>> rawEntries_;
  game::EntityTemplateIndex index_;
};

}  // namespace Vevidu::Game
