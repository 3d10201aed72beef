/*
 * Renders a localization blob into text and recovers the substitution order that the parsed map
 * loses. A caller reads the order from the same encoded bytes or JSON that gave the blob, then
 * passes both to Localize. The two Localize overloads call each other down the nesting, each level
 * taking the matching nested order. Order matters because substitutions are applied one after
 * another, so text put in by one may hold a placeholder that a later one fills.
 */
#include "schema/game/templates/LocalizationBlob.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <utility>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

#include "common/Exceptions.h"
#include "common/text/Loc.h"
#include "schema/game/templates/EncodedFieldWalk.h"

namespace game {
namespace {

using google::protobuf::internal::WireFormatLite;
using google::protobuf::io::CodedInputStream;

const SubstitutionOrder& NestedOrder(const SubstitutionOrder& order, const std::string& name) {
  // Static because the function returns a reference: a local empty order would be gone when the
  // caller reads it.
  static const SubstitutionOrder none;
  const auto found = std::find_if(order.begin(), order.end(),
                                  [&name](const SubstitutionOrderEntry& entry) { return entry.Name == name; });
  return found == order.end() ? none : found->Nested;
}

// One encoded substitution entry: its name, and the order inside its value's blob.
bool ReadSubstitution(CodedInputStream& input, SubstitutionOrderEntry& entry) {
  // ReadTag gives 0 both at the end of the input and on a bad tag; the ConsumedEntireMessage call
  // after the loop tells the two apart.
  while (const std::uint32_t tag = input.ReadTag()) {
    const int number = WireFormatLite::GetTagFieldNumber(tag);
    const bool delimited = WireFormatLite::GetTagWireType(tag) == WireFormatLite::WIRETYPE_LENGTH_DELIMITED;
    // Protobuf encodes a map entry as a message with the key in field 1 and the value in field 2.
    // Either may be absent, and one with another wire type is skipped.
    if (number == 1 && delimited) {
      if (!WireFormatLite::ReadString(&input, &entry.Name)) return false;
    } else if (number == 2 && delimited) {
      std::string value;
      if (!WireFormatLite::ReadBytes(&input, &value)) return false;
      CodedInputStream valueInput(reinterpret_cast<const std::uint8_t*>(value.data()), static_cast<int>(value.size()));
      // Needs a limit set around the nested blob: without one BytesUntilLimit gives -1 and
      // ReadString fails. Unreadable bytes inside the blob only leave Nested empty, because
      // ReadSubstitutionOrder reports no error.
      const auto readBlob = [&entry](CodedInputStream& blob) {
        std::string bytes;
        if (!blob.ReadString(&bytes, blob.BytesUntilLimit())) return false;
        entry.Nested = ReadSubstitutionOrder(bytes);
        return true;
      };
      if (!ForEachOccurrence(valueInput, LocalizationRealizedString::kBlobFieldNumber, readBlob)) return false;
    } else if (!WireFormatLite::SkipField(&input, tag)) {
      return false;
    }
  }
  return input.ConsumedEntireMessage();
}

// Names a, b, a give the order a, b, with the nested order of the second a.
void Append(SubstitutionOrder& order, SubstitutionOrderEntry entry) {
  const auto found = std::find_if(order.begin(), order.end(),
                                  [&entry](const SubstitutionOrderEntry& seen) { return seen.Name == entry.Name; });
  // A name met again keeps its first place; its value is the last one, as in the decoded map.
  if (found == order.end()) {
    order.push_back(std::move(entry));
  } else {
    found->Nested = std::move(entry.Nested);
  }
}

}  // namespace

// With the order [b, x] and the substitutions c, a and b, the result is b, a, c: x has no value
// and is passed over.
std::string Localize(const LocalizationBlob& blob, const SubstitutionOrder& order) {
  if (!blob.has_key()) throw Vevidu::Common::ArgumentException("Localization blob has no key", "blob");
  Vevidu::Common::LocSubstitutions subs;
  subs.reserve(blob.substitutions().size());
  std::unordered_set<std::string> placed;
  for (const SubstitutionOrderEntry& entry : order) {
    const auto found = blob.substitutions().find(entry.Name);
    // The lookup comes first, so `placed` holds only names that were rendered; a name repeated in
    // the order is rendered once.
    if (found == blob.substitutions().end() || !placed.insert(entry.Name).second) continue;
    subs.emplace_back(entry.Name, Localize(found->second, entry.Nested));
  }
  const std::size_t firstUnordered = subs.size();
  for (const auto& [name, value] : blob.substitutions()) {
    if (placed.count(name) == 0) subs.emplace_back(name, Localize(value, NestedOrder(order, name)));
  }
  // Map iteration order is unspecified, so the tail is sorted to make the result repeatable; the
  // ordered head must stay as it is.
  std::sort(subs.begin() + static_cast<std::ptrdiff_t>(firstUnordered), subs.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  return Vevidu::Common::Loc::alize(blob.key().sheet(), blob.key().key(), subs);
}

std::string Localize(const LocalizationRealizedString& value, const SubstitutionOrder& order) {
  // An empty literal counts as absent, so a blob beside it is still used.
  if (value.has_literal() && !value.literal().empty()) return value.literal();
  if (!value.has_blob()) {
    throw Vevidu::Common::ArgumentException("Localization substitution has neither text nor blob", "value");
  }
  return Localize(value.blob(), order);
}

SubstitutionOrder ReadSubstitutionOrder(std::string_view encodedBlob) {
  CodedInputStream input(reinterpret_cast<const std::uint8_t*>(encodedBlob.data()),
                         static_cast<int>(encodedBlob.size()));
  SubstitutionOrder order;
  const auto readEntry = [&order](CodedInputStream& entryInput) {
    SubstitutionOrderEntry entry;
    if (!ReadSubstitution(entryInput, entry)) return false;
    Append(order, std::move(entry));
    return true;
  };
  // A failure part way drops the entries already read, so a caller gets a whole order or an empty
  // one.
  if (!ForEachOccurrence(input, LocalizationBlob::kSubstitutionsFieldNumber, readEntry)) return {};
  return order;
}

SubstitutionOrder ReadSubstitutionOrderFromJson(const Vevidu::Common::JsonValue& blobJson) {
  SubstitutionOrder order;
  if (!blobJson.is_object()) return order;
  const auto substitutions = blobJson.find("substitutions");
  if (substitutions == blobJson.end() || !substitutions->is_object()) return order;
  // Follows the order in which JsonValue iterates its members. An entry without a blob still keeps
  // its place, with an empty nested order.
  for (auto entry = substitutions->begin(); entry != substitutions->end(); ++entry) {
    SubstitutionOrderEntry named{entry.key(), {}};
    if (entry->is_object()) {
      const auto nested = entry->find("blob");
      if (nested != entry->end()) named.Nested = ReadSubstitutionOrderFromJson(*nested);
    }
    Append(order, std::move(named));
  }
  return order;
}

}  // namespace game
