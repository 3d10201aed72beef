#include "schema/game/player/Player.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/util/json_util.h>
#include <google/protobuf/util/type_resolver_util.h>

#include <functional>

namespace game {

namespace {

// Map entries in key order, so equal maps give equal bytes whatever their
// insertion order; unknown fields come out as they were read.
std::string DeterministicBytes(const Player& record) {
  std::string bytes;
  {
    google::protobuf::io::StringOutputStream stream(&bytes);
    google::protobuf::io::CodedOutputStream output(&stream);
    output.SetSerializationDeterministic(true);
    record.SerializeToCodedStream(&output);
  }
  return bytes;
}

}  // namespace

bool Equals(const Player& a, const Player& b) { return DeterministicBytes(a) == DeterministicBytes(b); }

std::size_t GetHashCode(const Player& record) { return std::hash<std::string>{}(DeterministicBytes(record)); }

// What the library's own record-to-JSON call does: the record's binary form
// rendered through a resolver over the generated descriptors.
std::string ToJson(const Player& record) { return ToJson(RecordBytes{record.SerializeAsString()}); }

std::string ToJson(const RecordBytes& record) {
  static const std::string typeUrl = "type.googleapis.com/" + Player::descriptor()->full_name();
  // Made once and never freed: it only reads the generated pool, from any thread.
  static google::protobuf::util::TypeResolver* const resolver =
      google::protobuf::util::NewTypeResolverForDescriptorPool("type.googleapis.com",
                                                               google::protobuf::DescriptorPool::generated_pool());
  std::string json;
  const auto status = google::protobuf::util::BinaryToJsonString(resolver, typeUrl, record.Bytes, &json);
  if (!status.ok()) throw PlayerJsonError("Could not write the player record as JSON: " + status.ToString());
  return json;
}

Player PlayerFromJson(std::string_view json) {
  Player record;
  const auto status = google::protobuf::util::JsonStringToMessage(json, &record);
  if (!status.ok()) throw PlayerJsonError("The player record does not parse: " + status.ToString());
  return record;
}

}  // namespace game
