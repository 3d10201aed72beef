#include "schema/game/shop/ShopComponent.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

#include "game/templates/content.pb.h"

namespace game {
namespace {

using google::protobuf::internal::WireFormatLite;
using google::protobuf::io::CodedInputStream;

using FieldVisitor = std::function<bool(CodedInputStream&)>;

// Calls `visit` on every length-delimited occurrence of field `number` of the
// message being read, with the stream limited to that occurrence, and skips
// every other field. False when the bytes cannot be walked.
bool ForEachOccurrence(CodedInputStream& input, int number, const FieldVisitor& visit) {
  while (const std::uint32_t tag = input.ReadTag()) {
    if (WireFormatLite::GetTagFieldNumber(tag) == number &&
        WireFormatLite::GetTagWireType(tag) == WireFormatLite::WIRETYPE_LENGTH_DELIMITED) {
      std::uint32_t length = 0;
      if (!input.ReadVarint32(&length)) return false;
      const auto limit = input.PushLimit(static_cast<int>(length));
      if (!visit(input)) return false;
      input.PopLimit(limit);
    } else if (!WireFormatLite::SkipField(&input, tag)) {
      return false;
    }
  }
  // A zero tag also ends the loop when it is no end but damage.
  return input.ConsumedEntireMessage();
}

// The key of one encoded map entry; a missing key stands for the empty one.
bool ReadEntryKey(CodedInputStream& input, std::string& key) {
  key.clear();
  while (const std::uint32_t tag = input.ReadTag()) {
    if (WireFormatLite::GetTagFieldNumber(tag) == 1 &&
        WireFormatLite::GetTagWireType(tag) == WireFormatLite::WIRETYPE_LENGTH_DELIMITED) {
      if (!WireFormatLite::ReadString(&input, &key)) return false;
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
  const auto readEntry = [&](CodedInputStream& entry) {
    std::string key;
    if (!ReadEntryKey(entry, key)) return false;
    if (seen.insert(key).second) order.push_back(std::move(key));
    return true;
  };
  const auto readShop = [&](CodedInputStream& shop) {
    return ForEachOccurrence(shop, ShopComponent::kShelvesFieldNumber, readEntry);
  };
  const auto readComponents = [&](CodedInputStream& components) {
    return ForEachOccurrence(components, ComponentSet::kShopFieldNumber, readShop);
  };
  if (!ForEachOccurrence(input, EntityTemplate::kComponentsFieldNumber, readComponents)) return {};
  return order;
}

std::vector<ShopShelfEntry> GetShelvesInOrder(const ShopComponent& shop, const std::vector<std::string>& order) {
  std::vector<ShopShelfEntry> shelves;
  std::unordered_set<std::string_view> placed;
  for (const std::string& key : order) {
    const auto found = shop.shelves().find(key);
    if (found == shop.shelves().end() || !placed.insert(found->first).second) continue;
    shelves.push_back({&found->first, &found->second});
  }
  std::vector<ShopShelfEntry> rest;
  for (const auto& [key, shelf] : shop.shelves()) {
    if (placed.count(key) == 0) rest.push_back({&key, &shelf});
  }
  std::sort(rest.begin(), rest.end(),
            [](const ShopShelfEntry& a, const ShopShelfEntry& b) { return *a.ShelfName < *b.ShelfName; });
  shelves.insert(shelves.end(), rest.begin(), rest.end());
  return shelves;
}

}  // namespace game
