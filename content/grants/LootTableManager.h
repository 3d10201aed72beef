#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "content/grants/LootTableResult.h"
#include "game/templates/content.pb.h"
#include "game/templates/content_grants.pb.h"

namespace Vevidu::Game {

class IPlayer;

// Rolls loot tables for one player into concrete grants. The owning player
// supplies the random streams, the lookups of the entry points and the tile
// conversions; the current player supplies every requirement check (at its
// command time) and the lookup of nested tables. A roll changes nothing but
// the owner's random streams (and, unless the roll is only for display, what
// the collection service does for a tile part that names its tile); the result
// is applied afterwards with Execute. A tile grant handed to the collection
// service while none is installed throws.
// No state is kept between calls. Main thread only.
class LootTableManager {
 public:
  static constexpr const char* LootTableRNGState = "LootTables";
  using GrantList = std::vector<game::Grant>;

  LootTableManager() = default;
  explicit LootTableManager(IPlayer& player) : player_(&player) {}

  void Init(IPlayer& player) { player_ = &player; }

  // The same rolls, made only to show cards: a tile-part grant that names its
  // tile goes to the result's OtherGrants as it is, instead of giving its parts
  // at once, so a card never won pays nothing. A Fill is always such a roll.
  LootTableManager ForDisplay() const {
    LootTableManager display(*this);
    display.forDisplay_ = true;
    return display;
  }

  // Rolls the template's loot table once into a flattened result; absent, with
  // the error "Invalid loot table provided", when the template is missing or
  // is no loot table. `exclude` may be null (no exclusions).
  std::optional<LootTableResult> Process(std::int32_t entityTemplateId, const game::Grant& exclude);
  std::optional<LootTableResult> Process(std::int32_t entityTemplateId, const GrantList* exclude);
  std::optional<LootTableResult> Process(const game::EntityTemplate* lootTable, const GrantList* exclude);
  // Rolls the table `count` times into a flattened result; with
  // `overrideRollType` every roll of this table (not of nested ones) acts as `rollType`.
  LootTableResult Process(const game::LootTableComponent& ltc, const GrantList* exclude, std::int32_t count,
                          bool overrideRollType, game::LootTableRollType rollType);

  // Deals `count` resource grants from everything the table can give, without
  // rolling: distinct ones not avoided first, in shuffled order, then repeats.
  // Only ResourceGrants of the result is filled; it is not flattened.
  std::optional<LootTableResult> Fill(std::int32_t entityTemplateId, std::int32_t count, const game::Grant& avoidGrant1,
                                      const game::Grant* avoidGrant2);
  std::optional<LootTableResult> Fill(std::int32_t entityTemplateId, std::int32_t count, const GrantList& avoid);
  LootTableResult Fill(const game::LootTableComponent& ltc, std::int32_t count, const GrantList& avoid);

  // True as soon as an excluded grant and a grant of `contents` agree in type,
  // amount and subject; false without an exclusion list.
  static bool ExclusionListIntersects(const GrantList* exclusionList,
                                      const google::protobuf::RepeatedPtrField<game::Grant>& contents);

 private:
  struct Roller;

  IPlayer& Owner() const;
  const game::LootTableComponent* LootTableOf(const game::EntityTemplate* et) const;

  IPlayer* player_ = nullptr;
  bool forDisplay_ = false;
};

}  // namespace Vevidu::Game
