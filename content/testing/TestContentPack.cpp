/*
 * Gathers templates, raw entries and an index in memory, and turns them into a pack file only in
 * Write. Add keeps the index in step with the templates, while the other methods change one part
 * alone, so a test can build a pack whose parts disagree.
 */
#include "content/testing/TestContentPack.h"

#include <stdexcept>

#include "content/TesselFile.h"
#include "schema/game/templates/EntityTag.h"

namespace Vevidu::Game {
namespace {

Tessel::Bytes ToBytes(const std::string& text) { return Tessel::Bytes(text.begin(), text.end()); }

}  // namespace

// The returned reference points into a vector that may reallocate, so finish filling in the
// template before calling Add again.
game::EntityTemplate& TestContentPack::Add(std::int32_t id, const std::string& name,
                                           std::vector<game::EntityTag> tags) {
  game::EntityTemplate& et = templates_.emplace_back();
  et.set_entity_template_id(id);
  auto* derived = et.mutable_components()->mutable_derived();
  for (const game::EntityTag tag : tags) {
    et.add_tags(tag);
    // The Abstract tag also sets the flag in the derived component, so the two agree.
    if (tag == game::Abstract) derived->set_is_abstract(true);
    AddTagEntry(tag, id);
  }
  AddName(id, name);
  // Only Add raises the count; names and tag entries filed on their own leave it unchanged.
  index_.set_entity_template_count(index_.entity_template_count() + 1);
  return et;
}

void TestContentPack::AddName(std::int32_t id, const std::string& name) {
  (*index_.mutable_entity_id_to_name())[id] = name;
}

void TestContentPack::AddTagEntry(game::EntityTag tag, std::int32_t id) {
  (*index_.mutable_entity_template_by_tag())[game::EntityTagMemberName(tag)].add_entity_template_ids(id);
}

void TestContentPack::SetRawEntry(std::int32_t id, std::string bytes) {
  rawEntries_.emplace_back(id, std::move(bytes));
}

void TestContentPack::Write(const std::string& path) const {
  Tessel::TesselFile pack(true);
  // The index is serialized here, so changes made through `Index()` count up to this call.
  pack.AttachGlobalMeta(ToBytes(index_.SerializeAsString()));
  for (const game::EntityTemplate& et : templates_) {
    pack.SetEntry(et.entity_template_id(), ToBytes(et.SerializeAsString()), std::nullopt, std::nullopt);
  }
  // Raw entries go in after the templates, so that for a shared id the raw bytes are the ones that
  // stay.
  for (const auto& [id, bytes] : rawEntries_) pack.SetEntry(id, ToBytes(bytes), std::nullopt, std::nullopt);
  if (!pack.Write(path).Successful) throw std::runtime_error("Failed to write the test pack " + path);
}

}  // namespace Vevidu::Game
