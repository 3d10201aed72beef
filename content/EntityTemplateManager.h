#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include <google/protobuf/arena.h>

#include "content/TesselRecords.h"
#include "engine/core/Task.h"
#include "game/player/player.pb.h"
#include "game/templates/application_version.pb.h"
#include "game/templates/content.pb.h"
#include "schema/game/shop/ShopComponent.h"
#include "schema/game/templates/EntityTemplateIndex.h"
#include "schema/game/templates/IEntityTemplateProvider.h"

namespace Tessel {
class TesselFile;
}

namespace Vevidu::Game {

class IManifestManager;

// The one place where the running game finds its content. Init brings the
// content pack of the manifest's required version onto the device, opens it
// and loads its index; from then on templates are found by id, name and tag.
// A template is parsed from the pack at its first lookup and kept, unchanged
// and at the same address, for the life of the manager, in an arena the
// manager owns. The pack stays open until the manager goes. Main thread only.
class EntityTemplateManager : public IEntityTemplateProvider {
 public:
  // The asset name under which the manifest lists the pack, and the local files beside it.
  static constexpr const char* GameDataManifestPath = "Data/GameData.bin";
  static constexpr const char* GameDataZipName = "GameData.zip";
  static constexpr const char* GameDataVersionFileName = "GameDataVersion.txt";

  // `manifest` is the shell's manifest service (may be null: Init then fails);
  // `assetPath` the base URL of downloadable assets, ending in "/", and
  // `platform` the platform name ("android"), as the build environment gives them.
  EntityTemplateManager(IManifestManager* manifest, std::string assetPath, std::string platform);
  ~EntityTemplateManager() override;
  EntityTemplateManager(const EntityTemplateManager&) = delete;
  EntityTemplateManager& operator=(const EntityTemplateManager&) = delete;

  // Completes with false when the manifest service fails; a missing or damaged
  // pack, or global metadata that is no index, faults the task instead.
  Engine::Task<bool> Init(std::string persistentDataPath);
  Engine::Task<bool> InitLazily(bool force);
  std::string GenerateUrlPathFromVersion(const game::ApplicationVersion& requiredVersion) const;

  // Fills the manager from a compiled library instead of a pack (the editor
  // and tools): its templates become the cache and its index the index. No
  // pack is opened, so an id that the library lacks is a miss. A shop's
  // shelves keep their entry of `shelfOrders` (ShelfOrder). Always true.
  bool InitFromContentLibrary(game::ContentSet library, const game::ShelfOrders& shelfOrders = {});
  // Always recompile the authoring tree on the editor path instead of using its cached library.
  bool IgnoreEditorCache() const { return ignoreEditorCache_; }
  void SetIgnoreEditorCache(bool ignore) { ignoreEditorCache_ = ignore; }

  const game::EntityTemplate* GetEntityTemplateById(std::int32_t entityTemplateId) override;
  // Reads and parses one template from the open pack, without caching; a parse failure throws.
  std::unique_ptr<game::EntityTemplate> LoadEntityTemplateFromDisk(std::int32_t entityTemplateId);
  const game::EntityTemplate* GetEntityTemplateByNameThisIsExpensive(const std::string& etName) override;
  bool EntityTemplateExists(const std::string& etName) override;
  std::string GetEntityTemplateName(std::int32_t entityTemplateId) const;
  std::string GetEntityTemplateName(const game::EntityTemplate* et) const;
  std::vector<const game::EntityTemplate*> GetEntityTemplatesByTag(game::EntityTag tag, bool includeAbstract) override;

  // A new instance of a template for the player, numbered from the player's
  // `last_entity_id`, which it advances. An absent template throws
  // std::invalid_argument and leaves the player as it was.
  game::EntityInstance CreateEntityInstance(const game::EntityTemplate* et, game::Player& player);
  // Not supported on the manager (it has no player): always throws
  // std::logic_error. The player's provider looks the template up and calls the form above.
  std::optional<game::EntityInstance> CreateEntityInstance(std::int32_t etid) override;
  // Gives a new instance the persistent state records its template's components need.
  void AssertPersistentDataBags(game::EntityInstance& ei, const game::EntityTemplate& et) const;

  // The keys of a cached template's shop shelves in the order the pack lists
  // them (the decoded map keeps no order); empty for a shop that is not a
  // cached template's. `game::GetShelvesInOrder` walks the shelves by it.
  const std::vector<std::string>& ShelfOrder(const game::ShopComponent& shop) const;

  // The parsed index of the loaded content; null until loaded.
  const game::EntityTemplateIndex* Index() const { return index_.get(); }
  const std::optional<game::ApplicationVersion>& LoadedVersion() const { return loadedVersion_; }
  const std::optional<game::ApplicationVersion>& RequiredVersion() const { return requiredVersion_; }
  // The cached content version as major.minor.build, or "Local" when none was cached.
  std::string DataVersionString() const;
  std::string GameDataVersionFilePath() const;
  std::string GameZipFilePath() const;

 private:
  static google::protobuf::ArenaOptions ArenaOptions();
  std::string InDataDirectory(const char* fileName) const;
  const game::EntityTemplate* ReadAndCache(std::int32_t entityTemplateId);
  // `place` is the entry's place in the pack's table.
  const game::EntityTemplate* Cache(std::int32_t entryId, std::size_t place, game::EntityTemplate* et);
  // Where a template of that id is cached, or would be: the slot of its entry
  // when the pack has one and no library template shadows it, else its place by id.
  const game::EntityTemplate*& CacheSlot(std::int32_t entityTemplateId);
  // Files the templates cached in the slots of the open pack's entries by
  // their ids, before another pack replaces it.
  void KeepEntryTemplatesById();
  // The entry's bytes; none, logged, for an entry the pack lacks.
  std::optional<Tessel::TesselContents> EntryContents(std::int32_t entityTemplateId);
  // Parses one entry's bytes into `et`; a parse failure throws.
  static void Parse(std::int32_t entityTemplateId, const Tessel::TesselContents& contents, game::EntityTemplate& et);

  IManifestManager* manifest_;
  std::string assetPath_;
  std::string platform_;
  std::unique_ptr<Tessel::TesselFile> parsedTesselFile_;
  std::unique_ptr<game::EntityTemplateIndex> index_;
  game::EntityTemplateIndexNames nameToInt_;
  std::optional<game::ApplicationVersion> loadedVersion_;
  std::optional<game::ApplicationVersion> requiredVersion_;
  std::optional<std::string> binPath_;
  bool ignoreEditorCache_ = false;
  // Holds every template read from the pack, freed only with the manager: a
  // template costs a few bump allocations instead of one malloc per message,
  // string and list in it.
  google::protobuf::Arena arena_{ArenaOptions()};
  // A template parsed in the arena and not kept (a second entry of a cached
  // id, or bytes that do not parse), reused by the next read so that such
  // entries do not grow the arena at each lookup.
  game::EntityTemplate* spare_ = nullptr;
  // The cache. A template read from the pack whose id is its entry's sits in
  // that entry's slot, by the entry's place in the pack's table, which the
  // pack's own lookup of the id gives. The rest are filed by id: a library's
  // templates (looked up first, so they shadow the pack's), those of a pack
  // opened before, and a template whose own id differs from its entry's (a
  // damaged pack).
  std::vector<const game::EntityTemplate*> entryTemplates_;
  std::unordered_map<std::int32_t, const game::EntityTemplate*> loadedEntityTemplates_;
  // The templates of a library (`InitFromContentLibrary`), every one kept,
  // also those a later library displaced, so that pointers handed out stay valid.
  std::vector<std::unique_ptr<game::EntityTemplate>> libraryTemplates_;
  std::unordered_map<const game::ShopComponent*, std::vector<std::string>> shelfOrders_;
};

}  // namespace Vevidu::Game
