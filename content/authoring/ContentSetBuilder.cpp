/*
 * Turns preprocessed JSON templates into a ContentSet message. Load queues the templates, checks
 * ids and parents, resolves inheritance on the JSON, then parses each merged tree into protobuf
 * and runs the derivations; GenerateIndex later adds the tag and name tables and the content hash.
 * The working containers refer to templates by their position in processed_, so that vector must
 * not be reordered. flattenOrder_ fixes the order in which templates are parsed, derived and
 * listed under their tags.
 */
#include "content/authoring/ContentSetBuilder.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include <google/protobuf/util/json_util.h>
#include <google/protobuf/util/time_util.h>

#include "common/DictionaryExtensions.h"
#include "common/HashUtils.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "schema/game/templates/EntityTag.h"

namespace Vevidu::Game {
namespace {

using Common::DictionaryExtensions;
using Common::JsonValue;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.ContentSet"); }

// Returns false so that a caller can log the reason and give up in one statement.
bool Fail(const std::string& reason) {
  Log().Error(reason);
  return false;
}

// Only the presence of the key counts, so a template whose value for it is null is still treated
// as inheriting.
bool Inherits(const JsonValue& data) { return data.contains(ContentSetBuilder::EntityTemplateInheritsKey); }

google::protobuf::Timestamp UtcNowTimestamp() {
  const auto now = Engine::Clock::Main().UtcNow().time_since_epoch();
  return google::protobuf::util::TimeUtil::NanosecondsToTimestamp(
      std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

}  // namespace

bool ContentSetBuilder::Load(ProcessedEntityTemplateSet set) {
  const std::size_t first = processed_.size();
  for (auto& processed : set.ProcessedEntityTemplates) processed_.push_back(std::move(processed));
  for (std::size_t at = first; at < processed_.size(); ++at) workQueue_.push_back(at);

  // The templates have been moved out; what RecordUniqueIds still needs from the set is its
  // IdToName table.
  set.ProcessedEntityTemplates.clear();
  // The order matters. The parent check needs the ids of the whole set, as a child may come before
  // its parent, and Flatten relies on that check: a child of an absent parent would circle in the
  // queue until the counter ran out.
  if (!RecordUniqueIds(set) || !CheckParentsExist() || !Flatten()) return false;
  Log().Info("Finished flattening entity templates, content library contains " + std::to_string(flattened_.size()));
  if (!ReadTemplates()) return false;

  // Runs only when the whole set is stored, since a template's neighbours can be anywhere in it.
  derivations_.Run(TemplatesInOrder());
  Log().Info("Finished parsing entity templates, final library contains " +
             std::to_string(library_.entity_templates_size()));
  return true;
}

bool ContentSetBuilder::RecordUniqueIds(const ProcessedEntityTemplateSet& set) {
  for (const std::size_t at : workQueue_) {
    const ProcessedEntityTemplate& processed = processed_[at];
    const std::int32_t id = processed.EntityTemplateId;
    if (!uniqueIds_.insert(id).second) {
      return Fail("Duplicate entity template " + std::to_string(id) + " found another definition at " +
                  processed.FileName);
    }
    // A name is optional here; an id without one is simply left out of the index's name table.
    const auto name = set.IdToName.find(id);
    if (name != set.IdToName.end()) idToName_[id] = name->second;
  }
  return true;
}

bool ContentSetBuilder::CheckParentsExist() const {
  for (const std::size_t at : workQueue_) {
    const ProcessedEntityTemplate& processed = processed_[at];
    if (!Inherits(processed.Data)) continue;
    const std::int32_t parent = DictionaryExtensions::SafeGetInt(processed.Data, EntityTemplateInheritsKey, -1);
    if (!uniqueIds_.contains(parent)) {
      Fail(processed.FileName + " wanted to inherit from " + std::to_string(parent) +
           " but it was not in our content set " + processed.MappedText);
      return Fail("The parent of " + processed.EntityTemplateName + " (" + processed.FileName +
                  ") is no template of the set");
    }
  }
  return true;
}

// A template waits at the back of the queue until its parent is flat, so a
// parent is always merged whole, with its own ancestors, before a child takes
// from it; a cycle keeps going round until the counter stops it.
bool ContentSetBuilder::Flatten() {
  // Counts turns of the queue, not templates. With child 2 queued before its parent 1, 2 goes to
  // the back, 1 is stored and 2 is merged: three turns for two templates.
  int iterations = 0;
  while (!workQueue_.empty()) {
    // Tested before pop_front, so the template whose turn was refused is still queued and appears
    // in the log. A limit of 10 allows nine turns.
    if (++iterations >= maxFlattenIterations_) {
      Fail("Failed to parse content library after " + std::to_string(iterations) +
           " iterations, suspect an inheritance cycle");
      LogWaitingTemplates();
      return false;
    }
    const std::size_t at = workQueue_.front();
    workQueue_.pop_front();
    ProcessedEntityTemplate& item = processed_[at];
    if (!Inherits(item.Data)) {
      flattened_[item.EntityTemplateId] = at;
      flattenOrder_.push_back(at);
      continue;
    }
    const std::int32_t parentId = DictionaryExtensions::SafeGetInt(item.Data, EntityTemplateInheritsKey, 0);
    const auto parent = flattened_.find(parentId);
    if (parent == flattened_.end()) {
      workQueue_.push_back(at);
      continue;
    }
    // Only the child's tree changes. The parent's stays as it was, so its other children inherit
    // the same data.
    Merge(item.Data, processed_[parent->second].Data);
    flattened_[item.EntityTemplateId] = at;
    flattenOrder_.push_back(at);
  }
  return true;
}

// Lists what is left in the queue, which can include descendants of a cycle as well as its
// members.
void ContentSetBuilder::LogWaitingTemplates() const {
  std::string waiting;
  for (const std::size_t at : workQueue_) {
    const ProcessedEntityTemplate& item = processed_[at];
    if (!waiting.empty()) waiting += ", ";
    waiting += item.EntityTemplateName + " (" + item.FileName + ")";
  }
  Log().Error("Templates that never found a flat parent: " + waiting);
}

bool ContentSetBuilder::ReadTemplates() {
  for (const std::size_t at : flattenOrder_) {
    if (!ReadTemplate(processed_[at])) return false;
  }
  return true;
}

bool ContentSetBuilder::ReadTemplate(const ProcessedEntityTemplate& processed) {
  // Declared outside the try block so that the handler can quote the merged JSON in its message.
  const std::string json = processed.Data.dump();
  try {
    game::EntityTemplate et;
    const auto status = google::protobuf::util::JsonStringToMessage(json, &et);
    // A parse error is turned into an exception so that it reaches the same handler as the others,
    // which adds the name, the file and the JSON.
    if (!status.ok()) throw std::invalid_argument(std::string(status.message()));
    if (!et.has_components()) throw std::invalid_argument("the template has no components");
    // Replaces whatever the JSON held under this component, so the derivations start from an empty
    // one.
    auto* derived = et.mutable_components()->mutable_derived();
    *derived = game::DerivedComponent();
    // Kept here only until GenerateIndex has taken it into the content hash.
    derived->set_content_md5(processed.FileCheckSum);
    RecordShelfOrder(processed);
    (*library_.mutable_entity_templates())[processed.EntityTemplateId] = std::move(et);
  } catch (const std::exception& error) {
    const auto name = idToName_.find(processed.EntityTemplateId);
    return Fail("Caught exception parsing entity template into protobuf " +
                (name == idToName_.end() ? std::string() : name->second) + " " + processed.FileName + " -- " +
                error.what() + " -- " + json);
  }
  return true;
}

// Reads the merged tree, so inherited shelves count too. If a step on the path is missing or no
// object, or there are no shelves, the template gets no entry, and ContentPackWriter then encodes
// it the plain way.
void ContentSetBuilder::RecordShelfOrder(const ProcessedEntityTemplate& processed) {
  const auto components = processed.Data.find("components");
  if (components == processed.Data.end() || !components->is_object()) return;
  const auto shop = components->find("shop");
  if (shop == components->end() || !shop->is_object()) return;
  const auto shelves = shop->find("shelves");
  if (shelves == shop->end() || !shelves->is_object() || shelves->empty()) return;
  std::vector<std::string>& order = shelfOrders_[processed.EntityTemplateId];
  order.clear();
  for (auto entry = shelves->begin(); entry != shelves->end(); ++entry) order.push_back(entry.key());
}

ContentDerivations::TemplateList ContentSetBuilder::TemplatesInOrder() {
  ContentDerivations::TemplateList templates;
  auto& stored = *library_.mutable_entity_templates();
  // The pointers lead into library_ and own nothing, so changes made through them change the
  // library itself.
  for (const std::size_t at : flattenOrder_) templates.push_back(&stored.at(processed_[at].EntityTemplateId));
  return templates;
}

void ContentSetBuilder::GenerateIndex() {
  game::EntityTemplateIndex index;
  *index.mutable_built_on() = UtcNowTimestamp();
  auto& byTag = *index.mutable_entity_template_by_tag();
  // The derivations have already run, so tags they added, such as ResourceWithIV, are indexed as
  // well.
  for (const game::EntityTemplate* et : TemplatesInOrder()) {
    for (const int tag : et->tags()) {
      byTag[game::EntityTagMemberName(static_cast<game::EntityTag>(tag))].add_entity_template_ids(
          et->entity_template_id());
    }
  }
  for (const auto& [id, name] : idToName_) (*index.mutable_entity_id_to_name())[id] = name;

  ContentDerivations::TemplateList sorted = TemplatesInOrder();
  // Sorting by id keeps the hash independent of the flattening order: templates flattened as 12, 3
  // are still hashed as 3, 12.
  std::sort(sorted.begin(), sorted.end(), [](const game::EntityTemplate* x, const game::EntityTemplate* y) {
    return CompareEntityTemplatesAlphaBetically(*x, *y);
  });
  std::string digests;
  for (game::EntityTemplate* et : sorted) {
    auto* derived = et->mutable_components()->mutable_derived();
    digests += derived->content_md5();
    // The digest does not stay in the finished library. A second call would find empty digests and
    // compute a different hash, so the method must run once.
    derived->clear_content_md5();
  }
  index.set_content_hash(Common::HashUtils::CreateMD5(digests));
  index.set_entity_template_count(static_cast<std::int32_t>(sorted.size()));
  *library_.mutable_index() = std::move(index);
}

// Recurses only where both sides hold an object; otherwise a key the child has is left alone.
// Child {a: null, b: {x: 1}} with parent {a: {k: 1}, b: {x: 2, y: 3}, c: 4} becomes {a: null, b:
// {x: 1, y: 3}, c: 4}.
void ContentSetBuilder::Merge(JsonValue& child, const JsonValue& parent) {
  for (auto entry = parent.begin(); entry != parent.end(); ++entry) {
    const auto own = child.find(entry.key());
    if (own == child.end()) {
      child[entry.key()] = DeepCloneJSONGraph(entry.value());
    } else if (entry.value().is_object() && own->is_object()) {
      Merge(*own, entry.value());
    }
  }
}

JsonValue ContentSetBuilder::DeepCloneJSONGraph(const JsonValue& source) {
  // The tree holds its values, so a copy shares nothing with its source.
  return source;
}

bool ContentSetBuilder::CompareEntityTemplatesAlphaBetically(const game::EntityTemplate& x,
                                                             const game::EntityTemplate& y) {
  // Ids are unique within a loaded set, so no two templates tie and the sorted order is fully
  // determined.
  return x.entity_template_id() < y.entity_template_id();
}

}  // namespace Vevidu::Game
