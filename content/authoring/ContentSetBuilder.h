#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/Json.h"
#include "content/authoring/ContentDerivations.h"
#include "content/authoring/ProcessedEntityTemplateSet.h"
#include "game/templates/content.pb.h"
#include "schema/game/shop/ShopComponent.h"

namespace Vevidu::Game {

// One build of a `ContentSet` from the preprocessed authoring tree: resolves
// inheritance, reads every template, runs the derivations and generates the
// index. It holds the message being filled and the working state beside it,
// which is never part of the message. Built once: constructed empty, loaded
// once, indexed once.
class ContentSetBuilder {
 public:
  static constexpr const char* EntityTemplateIdKey = "entityTemplateId";
  static constexpr const char* EntityTemplateInheritsKey = "inherits";
  // The queue is given up on when the counter reaches this: only an
  // inheritance cycle keeps templates waiting that long.
  static constexpr int MaxFlattenIterations = 1000000;

  ContentSetBuilder() = default;
  // A lower stop lets tests reach the cycle error quickly.
  explicit ContentSetBuilder(int maxFlattenIterations) : maxFlattenIterations_(maxFlattenIterations) {}

  // False, with the reason logged, at the first template that cannot be
  // built; the templates stored up to then stay, and the set is not usable.
  bool Load(ProcessedEntityTemplateSet set);
  // Run once, after a successful Load.
  void GenerateIndex();

  // Merges `parent` into `child` in place: the child wins on every scalar and
  // every list (lists never merge), objects merge key by key at every depth,
  // and keys only the parent has are copied. Where the child holds a value
  // that is not an object (null included) under a key whose parent value is
  // an object, the child's value wins too, so null removes what it inherits.
  static void Merge(Common::JsonValue& child, const Common::JsonValue& parent);
  static Common::JsonValue DeepCloneJSONGraph(const Common::JsonValue& source);
  // By id, ascending (not by name).
  static bool CompareEntityTemplatesAlphaBetically(const game::EntityTemplate& x, const game::EntityTemplate& y);

  const google::protobuf::Map<std::int32_t, game::EntityTemplate>& EntityTemplates() const {
    return library_.entity_templates();
  }
  const game::EntityTemplateIndex& Index() const { return library_.index(); }
  game::ContentSet TakeLibrary() { return std::move(library_); }
  // The shelf order of each shop as its flattened authoring file lists them;
  // the library's maps keep none.
  const game::ShelfOrders& ShelfOrders() const { return shelfOrders_; }

 private:
  bool RecordUniqueIds(const ProcessedEntityTemplateSet& set);
  bool CheckParentsExist() const;
  bool Flatten();
  void LogWaitingTemplates() const;
  bool ReadTemplates();
  bool ReadTemplate(const ProcessedEntityTemplate& processed);
  void RecordShelfOrder(const ProcessedEntityTemplate& processed);
  // The stored templates in the order they were flattened (and stored); every
  // flattened template is stored once ReadTemplates has succeeded.
  ContentDerivations::TemplateList TemplatesInOrder();

  int maxFlattenIterations_ = MaxFlattenIterations;
  game::ContentSet library_;
  std::vector<ProcessedEntityTemplate> processed_;
  std::deque<std::size_t> workQueue_;  // positions in processed_
  std::unordered_set<std::int32_t> uniqueIds_;
  std::unordered_map<std::int32_t, std::size_t> flattened_;  // id to position in processed_
  std::vector<std::size_t> flattenOrder_;                    // positions in processed_
  std::map<std::int32_t, std::string> idToName_;
  ContentDerivations derivations_;
  game::ShelfOrders shelfOrders_;
};

}  // namespace Vevidu::Game
