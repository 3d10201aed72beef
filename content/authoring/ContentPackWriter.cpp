/*
 * Turns a compiled library into one pack file, with the index as global metadata and each template
 * as an entry under its id. The pack is written under a temporary name and then renamed into
 * place.
 */
#include "content/authoring/ContentPackWriter.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include "content/TesselFile.h"

namespace Vevidu::Game {
namespace {

// Protobuf promises no order for map fields by default; the deterministic setting sorts them by
// key, so equal messages give equal bytes.
Tessel::Bytes Encode(const google::protobuf::Message& message) {
  std::string encoded;
  {
    // Both streams must be destroyed before `encoded` is read: the coded stream returns its unused
    // buffer space on destruction, and until then the string can be longer than the data.
    google::protobuf::io::StringOutputStream stream(&encoded);
    google::protobuf::io::CodedOutputStream coded(&stream);
    coded.SetSerializationDeterministic(true);
    if (!message.SerializeToCodedStream(&coded)) throw std::runtime_error("A content record could not be encoded");
  }
  return Tessel::Bytes(encoded.begin(), encoded.end());
}

}  // namespace

void ContentPackWriter::Write(const game::ContentSet& library, const std::string& path,
                              const game::ShelfOrders& shelfOrders) {
  Tessel::TesselFile pack(true);
  pack.AttachGlobalMeta(Encode(library.index()));
  std::vector<std::int32_t> ids;
  for (const auto& [id, et] : library.entity_templates()) ids.push_back(id);
  // Iterating a protobuf map follows no defined order, so the ids are sorted first.
  std::sort(ids.begin(), ids.end());
  for (const std::int32_t id : ids) {
    const game::EntityTemplate& et = library.entity_templates().at(id);
    const auto order = shelfOrders.find(id);
    if (order == shelfOrders.end()) {
      pack.SetEntry(id, Encode(et), std::nullopt, std::nullopt);
    } else {
      const std::string encoded = game::EncodeWithShelfOrder(et, order->second);
      pack.SetEntry(id, Tessel::Bytes(encoded.begin(), encoded.end()), std::nullopt, std::nullopt);
    }
  }

  const std::string temporary = path + ".tmp";
  if (!pack.Write(temporary).Successful) throw std::runtime_error("The content pack " + path + " could not be built");
  std::filesystem::rename(temporary, path);
}

}  // namespace Vevidu::Game
