/*
 * Keeps the order of a shop's shelves across protobuf encoding, which a decoded map loses. Reading
 * walks the raw bytes down through components, shop and shelf entries and notes each key as it is
 * met. Writing emits one partial template per shelf in the wanted order, relying on the protobuf
 * rule that repeated occurrences of a singular message field merge on parsing. The content set
 * functions apply the same two steps to each template by id, so orders read from an encoded set
 * can be passed back when it is encoded again.
 */
#include "schema/game/shop/ShopComponent.h"

#include <algorithm>
#include <unordered_set>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/wire_format_lite.h>

#include "game/templates/content.pb.h"
#include "schema/game/templates/EncodedFieldWalk.h"

namespace game {
namespace {

using google::protobuf::internal::WireFormatLite;
using google::protobuf::io::CodedInputStream;

// The key of one encoded map entry; a missing key stands for the empty one.
bool ReadEntryKey(CodedInputStream& input, std::string& key) {
  key.clear();
  while (const std::uint32_t tag = input.ReadTag()) {
    // A map entry is encoded as a message with the key in field 1 and the value in field 2. The
    // wire type is checked too, so that a field 1 of another type is skipped rather than read as a
    // string.
    if (WireFormatLite::GetTagFieldNumber(tag) == 1 &&
        WireFormatLite::GetTagWireType(tag) == WireFormatLite::WIRETYPE_LENGTH_DELIMITED) {
      if (!WireFormatLite::ReadString(&input, &key)) return false;
    } else if (!WireFormatLite::SkipField(&input, tag)) {
      return false;
    }
  }
  // ReadTag gives 0 at the proper end but also on a zero tag or broken input; this check tells
  // them apart.
  return input.ConsumedEntireMessage();
}

// Deterministic mode writes map entries in key order, so that equal messages give equal bytes
// within the same build.
std::string Deterministic(const google::protobuf::Message& message) {
  std::string encoded;
  {
    // The inner scope matters: the coded stream hands back its unused buffer space when destroyed,
    // and until then the string may have surplus bytes at its end.
    google::protobuf::io::StringOutputStream stream(&encoded);
    google::protobuf::io::CodedOutputStream coded(&stream);
    coded.SetSerializationDeterministic(true);
    message.SerializeToCodedStream(&coded);
  }
  return encoded;
}

// One map entry of ContentSet.entity_templates, with the template already encoded.
std::string EncodeEntry(std::int32_t id, const std::string& encodedTemplate) {
  std::string entry;
  {
    google::protobuf::io::StringOutputStream stream(&entry);
    google::protobuf::io::CodedOutputStream coded(&stream);
    WireFormatLite::WriteInt32(1, id, &coded);
    WireFormatLite::WriteBytes(2, encodedTemplate, &coded);
  }
  std::string field;
  {
    google::protobuf::io::StringOutputStream stream(&field);
    google::protobuf::io::CodedOutputStream coded(&stream);
    // Writes tag, length and entry, so the result can be appended directly to an encoded
    // ContentSet.
    WireFormatLite::WriteBytes(ContentSet::kEntityTemplatesFieldNumber, entry, &coded);
  }
  return field;
}

// Reads the id and the encoded template of one map entry.
bool ReadEntry(CodedInputStream& input, std::int32_t& id, std::string& encodedTemplate) {
  // An entry may leave out its key or value, and these defaults then stand for them, as in
  // protobuf's own map parsing.
  id = 0;
  encodedTemplate.clear();
  while (const std::uint32_t tag = input.ReadTag()) {
    const int number = WireFormatLite::GetTagFieldNumber(tag);
    const auto wireType = WireFormatLite::GetTagWireType(tag);
    if (number == 1 && wireType == WireFormatLite::WIRETYPE_VARINT) {
      if (!WireFormatLite::ReadPrimitive<std::int32_t, WireFormatLite::TYPE_INT32>(&input, &id)) return false;
    } else if (number == 2 && wireType == WireFormatLite::WIRETYPE_LENGTH_DELIMITED) {
      if (!WireFormatLite::ReadBytes(&input, &encodedTemplate)) return false;
    } else if (!WireFormatLite::SkipField(&input, tag)) {
      return false;
    }
  }
  return input.ConsumedEntireMessage();
}

}  // namespace

std::vector<std::string> ReadShelfOrder(std::string_view encodedEntityTemplate) {
  CodedInputStream input(reinterpret_cast<const std::uint8_t*>(encodedEntityTemplate.data()),
                         static_cast<int>(encodedEntityTemplate.size()));
  std::vector<std::string> order;
  std::unordered_set<std::string> seen;
  // The three callbacks nest in the order of the messages, each handing its sub-message to the one
  // below. A false from the innermost is passed up as a failed walk.
  const auto readEntry = [&](CodedInputStream& entry) {
    std::string key;
    if (!ReadEntryKey(entry, key)) return false;
    // `insert` copies the key into `seen`, so the original is still whole when it is moved into
    // `order`.
    if (seen.insert(key).second) order.push_back(std::move(key));
    return true;
  };
  const auto readShop = [&](CodedInputStream& shop) {
    return ForEachOccurrence(shop, ShopComponent::kShelvesFieldNumber, readEntry);
  };
  const auto readComponents = [&](CodedInputStream& components) {
    return ForEachOccurrence(components, ComponentSet::kShopFieldNumber, readShop);
  };
  // A failed walk drops the keys already collected, so a caller does not take a partial order for
  // the real one.
  if (!ForEachOccurrence(input, EntityTemplate::kComponentsFieldNumber, readComponents)) return {};
  return order;
}

std::vector<ShopShelfEntry> GetShelvesInOrder(const ShopComponent& shop, const std::vector<std::string>& order) {
  std::vector<ShopShelfEntry> shelves;
  std::unordered_set<std::string_view> placed;
  for (const std::string& key : order) {
    const auto found = shop.shelves().find(key);
    // `placed` views the map's own keys. The failed insert skips a name repeated in `order`, so a
    // shelf is listed once.
    if (found == shop.shelves().end() || !placed.insert(found->first).second) continue;
    // The entries point into `shop`, so they are valid only while it lives and its shelves are not
    // changed.
    shelves.push_back({&found->first, &found->second});
  }
  std::vector<ShopShelfEntry> rest;
  for (const auto& [key, shelf] : shop.shelves()) {
    if (placed.count(key) == 0) rest.push_back({&key, &shelf});
  }
  // Map iteration has no set order; without this sort the leftover shelves could change places
  // between runs.
  std::sort(rest.begin(), rest.end(),
            [](const ShopShelfEntry& a, const ShopShelfEntry& b) { return *a.ShelfName < *b.ShelfName; });
  shelves.insert(shelves.end(), rest.begin(), rest.end());
  return shelves;
}

std::string EncodeWithShelfOrder(const EntityTemplate& et, const std::vector<std::string>& order) {
  if (!et.components().has_shop() || et.components().shop().shelves().empty()) return Deterministic(et);
  EntityTemplate rest = et;
  // Only the shelves are cleared. The shop message itself stays set, so its other fields are
  // written once, here, and not in the parts.
  rest.mutable_components()->mutable_shop()->clear_shelves();
  std::string encoded = Deterministic(rest);
  for (const ShopShelfEntry& entry : GetShelvesInOrder(et.components().shop(), order)) {
    // Each part holds a single shelf and nothing else. For the order Gems, Coins the bytes are the
    // rest, then a template with Gems, then one with Coins, and parsing merges all three.
    EntityTemplate part;
    (*part.mutable_components()->mutable_shop()->mutable_shelves())[*entry.ShelfName] = *entry.Shelf;
    encoded += Deterministic(part);
  }
  return encoded;
}

std::string EncodeWithShelfOrders(const ContentSet& library, const ShelfOrders& orders) {
  // A named empty order lets the conditional below bind a reference in both cases instead of
  // copying the vector.
  static const std::vector<std::string> none;
  std::vector<std::int32_t> ids;
  ids.reserve(library.entity_templates().size());
  for (const auto& [id, et] : library.entity_templates()) ids.push_back(id);
  // Ids are sorted because the template map, too, iterates in no set order.
  std::sort(ids.begin(), ids.end());
  std::string encoded;
  for (const std::int32_t id : ids) {
    const auto order = orders.find(id);
    encoded += EncodeEntry(
        id, EncodeWithShelfOrder(library.entity_templates().at(id), order == orders.end() ? none : order->second));
  }
  // The index goes out as a set of its own, appended after the templates. Only these two fields
  // are written, so a further field of ContentSet would need its own step here.
  if (library.has_index()) {
    ContentSet indexOnly;
    *indexOnly.mutable_index() = library.index();
    encoded += Deterministic(indexOnly);
  }
  return encoded;
}

ShelfOrders ReadShelfOrders(std::string_view encodedContentSet) {
  CodedInputStream input(reinterpret_cast<const std::uint8_t*>(encodedContentSet.data()),
                         static_cast<int>(encodedContentSet.size()));
  ShelfOrders orders;
  const auto readEntry = [&orders](CodedInputStream& entry) {
    std::int32_t id = 0;
    std::string encodedTemplate;
    if (!ReadEntry(entry, id, encodedTemplate)) return false;
    std::vector<std::string> order = ReadShelfOrder(encodedTemplate);
    // A template gets no entry when its order comes back empty, be it for lack of shelves or
    // because its own bytes could not be walked. Encoding then falls back to key order.
    if (!order.empty()) orders[id] = std::move(order);
    return true;
  };
  if (!ForEachOccurrence(input, ContentSet::kEntityTemplatesFieldNumber, readEntry)) return {};
  return orders;
}

}  // namespace game
