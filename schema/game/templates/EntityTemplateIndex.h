#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "game/templates/content.pb.h"

namespace game {

// The run-time half of an EntityTemplateIndex (`_nameToInt`): its authoring
// names back to their ids. Never encoded; the template manager keeps it beside
// the index it was built from.
class EntityTemplateIndexNames {
 public:
  // Records every pair of `entity_id_to_name` as name to id, without emptying
  // what is there; when two ids share a name, the pair met later wins. The
  // index's encoded form, when given, decides the order in which pairs are met
  // (the order of its entries); without it, ids are met in ascending order.
  void Init(const EntityTemplateIndex& index, std::string_view encoded = {});
  // The id of a name, or -1 when the index has no such name.
  std::int32_t GetEntityTemplateId(const std::string& name) const;

 private:
  std::unordered_map<std::string, std::int32_t> nameToInt_;
};

}  // namespace game
