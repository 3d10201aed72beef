/*
 * Inverts an index's id-to-name map while keeping control over which id wins a shared name. A
 * decoded protobuf map has no dependable order, so the encoded bytes are walked for their entry
 * order and the names are then taken from the decoded map. If the walk yields a different number
 * of ids than the map holds, ascending id order is used instead.
 */
#include "schema/game/templates/EntityTemplateIndex.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

namespace game {
namespace {

using google::protobuf::internal::WireFormatLite;
using google::protobuf::io::CodedInputStream;

constexpr int kIdToNameField = EntityTemplateIndex::kEntityIdToNameFieldNumber;

// The key of one encoded entity_id_to_name entry; false when it cannot be read.
bool ReadEntryKey(CodedInputStream& input, std::int32_t& key) {
  std::uint32_t length = 0;
  if (!input.ReadVarint32(&length)) return false;
  // The limit makes ReadTag return 0 at the end of this entry instead of running into the next
  // field.
  const auto limit = input.PushLimit(static_cast<int>(length));
  bool found = false;
  while (const std::uint32_t tag = input.ReadTag()) {
    if (WireFormatLite::GetTagFieldNumber(tag) == 1 &&
        WireFormatLite::GetTagWireType(tag) == WireFormatLite::WIRETYPE_VARINT) {
      // A negative int32 key is written as a ten-byte varint; ReadVarint32 keeps the low 32 bits,
      // so -1 reads as 0xFFFFFFFF and the cast restores -1.
      std::uint32_t value = 0;
      if (!input.ReadVarint32(&value)) return false;
      key = static_cast<std::int32_t>(value);
      found = true;
    } else if (!WireFormatLite::SkipField(&input, tag)) {
      return false;
    }
  }
  // A map entry without a key stands for key 0.
  if (!found) key = 0;
  input.PopLimit(limit);
  return true;
}

// The ids of entity_id_to_name in the order the encoded index first lists
// them; empty when the encoded form cannot be walked.
std::vector<std::int32_t> IdsInEncodedOrder(std::string_view encoded) {
  CodedInputStream input(reinterpret_cast<const std::uint8_t*>(encoded.data()), static_cast<int>(encoded.size()));
  std::vector<std::int32_t> ids;
  std::unordered_set<std::int32_t> seen;
  while (const std::uint32_t tag = input.ReadTag()) {
    if (WireFormatLite::GetTagFieldNumber(tag) == kIdToNameField &&
        WireFormatLite::GetTagWireType(tag) == WireFormatLite::WIRETYPE_LENGTH_DELIMITED) {
      std::int32_t key = 0;
      if (!ReadEntryKey(input, key)) return {};
      // A repeated id keeps its first position, since a parsed map holds it once.
      if (seen.insert(key).second) ids.push_back(key);
    } else if (!WireFormatLite::SkipField(&input, tag)) {
      return {};
    }
  }
  return ids;
}

}  // namespace

void EntityTemplateIndexNames::Init(const EntityTemplateIndex& index, std::string_view encoded) {
  const auto& idToName = index.entity_id_to_name();
  std::vector<std::int32_t> ids = encoded.empty() ? std::vector<std::int32_t>{} : IdsInEncodedOrder(encoded);
  // For a non-empty map, a failed or missing walk gives no ids and a partial one gives too few, so
  // both end up here.
  if (ids.size() != static_cast<std::size_t>(idToName.size())) {
    ids.clear();
    for (const auto& [id, name] : idToName) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
  }
  for (const std::int32_t id : ids) {
    const auto name = idToName.find(id);
    if (name != idToName.end()) nameToInt_[name->second] = id;
  }
}

std::int32_t EntityTemplateIndexNames::GetEntityTemplateId(const std::string& name) const {
  const auto found = nameToInt_.find(name);
  return found == nameToInt_.end() ? -1 : found->second;
}

}  // namespace game
