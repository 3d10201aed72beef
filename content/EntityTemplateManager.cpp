/*
 * Serves entity templates from a content pack or from a library held in memory, and answers name
 * and tag questions from the index that comes with either. Init opens the pack and reads its
 * index; a template is parsed only when first asked for and then kept, so callers hold plain
 * pointers owned by the manager. Pack templates live in the arena and are cached in a slot per
 * pack entry, while library templates and those of an earlier pack are found by id, which is tried
 * first. Shelf orders are kept beside the templates, keyed by the address of the shop component.
 */
#include "content/EntityTemplateManager.h"

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/parse_context.h>
#include <google/protobuf/util/message_differencer.h>
#include <google/protobuf/util/time_util.h>

#include "content/IManifestManager.h"
#include "content/TesselFile.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "schema/game/shop/ShopComponent.h"
#include "schema/game/templates/ApplicationVersion.h"
#include "schema/game/templates/EntityTag.h"
#include "schema/game/templates/EntityTemplate.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.EntityTemplateManager"); }

void LogMissingId(std::int32_t id) { Log().Error("Failed to find entity template by id " + std::to_string(id)); }

// The entry parsed in place as the first bytes of its read-ahead, bounded to
// its length the way protobuf bounds a nested message. Parsed alone, as
// ParseFromArray does, a tenth of a small template's cost went to setting up
// the reader and to copying the entry's last 16 bytes aside, which the reader
// may not look past. The checks are ParseFromArray's: for these proto3
// messages, a clean end exactly at the entry's length. (The parser interface
// is protobuf's own, the one its generated code calls.)
bool ParseInPlace(const Tessel::TesselContents& contents, game::EntityTemplate& et) {
  if (contents.ReadAhead.empty())
    return contents.Contents.empty();  // the reader copies from the start, even of nothing
  const char* ptr = nullptr;
  google::protobuf::internal::ParseContext context(
      google::protobuf::io::CodedInputStream::GetDefaultRecursionLimit(), false, &ptr,
      google::protobuf::StringPiece(reinterpret_cast<const char*>(contents.ReadAhead.data()),
                                    contents.ReadAhead.size()));
  // The reader may look into the bytes after the entry but must not parse them, so the limit is
  // set to the entry's length. The returned value describes the outer limit and is needed to
  // restore it.
  const int outerLimit = context.PushLimit(ptr, static_cast<int>(contents.Contents.size()));
  ptr = et._InternalParse(ptr, &context);
  // A null pointer means malformed data. PopLimit is false when the parser stopped at an end tag
  // and not at the limit, so both must hold.
  return ptr != nullptr && context.PopLimit(outerLimit);
}

}  // namespace

EntityTemplateManager::EntityTemplateManager(IManifestManager* manifest, std::string assetPath, std::string platform)
    : manifest_(manifest), assetPath_(std::move(assetPath)), platform_(std::move(platform)) {}

EntityTemplateManager::~EntityTemplateManager() = default;

// Blocks grow to 256 KB, some 350 templates of a few components each, so that
// a tag's thousands of templates take a few dozen blocks, not hundreds.
google::protobuf::ArenaOptions EntityTemplateManager::ArenaOptions() {
  google::protobuf::ArenaOptions options;
  options.max_block_size = std::size_t{256} * 1024;
  return options;
}

Engine::Task<bool> EntityTemplateManager::Init(std::string persistentDataPath) {
  // Set before loading because both file paths are built from it, and because
  // GetEntityTemplateById reads the pack only when it has a value.
  binPath_ = std::move(persistentDataPath);
  co_return co_await InitLazily(false);
}

Engine::Task<bool> EntityTemplateManager::InitLazily(bool force) {
  Log().Info("Initializing ET repo with lazy ETs at path " + binPath_.value_or(""));
  const std::string versionFilePath = GameDataVersionFilePath();
  const std::string packPath = GameZipFilePath();

  LoadManifestFileResult result;
  if (manifest_ == nullptr) {
    Log().Error(std::string("No service locator manifest, will not load requested file: ") + GameDataManifestPath);
  } else {
    // The callback and the code after the await use this object, so the manager must outlive the
    // task.
    result = co_await manifest_->LoadFileDefinedInManifest(
        GameDataManifestPath, versionFilePath, packPath,
        [this](const game::ApplicationVersion& version) { return GenerateUrlPathFromVersion(version); }, force);
  }
  // Both versions are recorded before the success test, so after a failed load they describe that
  // attempt, while the pack, index and names are still the earlier ones.
  requiredVersion_ = result.RequiredVersion;
  loadedVersion_ = result.LoadedVersion;
  if (!result.succeeded) {
    Log().Error("Failed to load game data zip file");
    co_return false;
  }

  Log().Info("Begin parse tessel from " + packPath);
  // Pack, index and names are built in locals and installed together at the end. A throw on a
  // missing or unparsable index thus leaves the previous content in use.
  auto pack = std::make_unique<Tessel::TesselFile>(packPath);
  Log().Info("Finished tessel parse, begin index parse");
  if (!pack->GlobalMeta()) throw std::runtime_error("The content pack " + packPath + " has no index");
  const Tessel::Bytes& encoded = *pack->GlobalMeta();
  auto index = std::make_unique<game::EntityTemplateIndex>();
  if (!index->ParseFromArray(encoded.data(), static_cast<int>(encoded.size()))) {
    throw std::runtime_error("The global metadata of the content pack " + packPath +
                             " is not a valid entity template index");
  }
  game::EntityTemplateIndexNames names;
  names.Init(*index, std::string_view(reinterpret_cast<const char*>(encoded.data()), encoded.size()));

  // Must come before the slots are reset, since their positions belong to the old pack and the
  // pointers would be lost. The templates stay in the arena, so pointers handed out earlier remain
  // valid. They also stay in front: an id read before a reload keeps giving the earlier template,
  // not the new pack's.
  KeepEntryTemplatesById();
  // One empty slot per entry, indexed by the position that FindEntry returns.
  entryTemplates_.assign(pack->EntryCount(), nullptr);
  parsedTesselFile_ = std::move(pack);
  index_ = std::move(index);
  nameToInt_ = std::move(names);
  Log().Info("Finished index parse - found " + std::to_string(index_->entity_template_count()) + " entity templates");
  co_return true;
}

bool EntityTemplateManager::InitFromContentLibrary(game::ContentSet library, const game::ShelfOrders& shelfOrders) {
  for (auto& [id, et] : *library.mutable_entity_templates()) {
    // Each template gets its own heap object, so its address does not change when the vector
    // grows. The id map and the shelf orders both depend on that.
    const game::EntityTemplate* held =
        libraryTemplates_.emplace_back(std::make_unique<game::EntityTemplate>(std::move(et))).get();
    loadedEntityTemplates_[id] = held;
    const auto order = shelfOrders.find(id);
    if (order != shelfOrders.end() && held->components().has_shop()) {
      // Keyed by the component inside the held template, not the one in `library`, so this has to
      // follow the move above.
      shelfOrders_[&held->components().shop()] = order->second;
    }
  }
  Log().Error("Loaded from content library!");
  index_ = std::make_unique<game::EntityTemplateIndex>(std::move(*library.mutable_index()));
  nameToInt_ = game::EntityTemplateIndexNames();
  // The index has to be in its final place first, as the names are built from the member.
  nameToInt_.Init(*index_);
  Log().Error("Initialized index!");
  return true;
}

std::string EntityTemplateManager::GenerateUrlPathFromVersion(const game::ApplicationVersion& requiredVersion) const {
  // Nothing is put between the asset path and the file name, so the path must bring its own
  // separator. With "a/", a version that reads "1.2.3" and platform "p" the result is
  // "a/GameData-1.2.3-p.bin".
  return assetPath_ + "GameData-" + game::ToVersionString(requiredVersion) + "-" + platform_ + ".bin";
}

const game::EntityTemplate* EntityTemplateManager::GetEntityTemplateById(std::int32_t entityTemplateId) {
  // With only a pack loaded this map is normally empty, and the test skips a pointless search on
  // the way to the entry slots.
  if (!loadedEntityTemplates_.empty()) {
    const auto cached = loadedEntityTemplates_.find(entityTemplateId);
    if (cached != loadedEntityTemplates_.end()) return cached->second;
  }
  if (binPath_ && parsedTesselFile_) return ReadAndCache(entityTemplateId);
  LogMissingId(entityTemplateId);
  return nullptr;
}

// Only for an id not filed by id. A miss is logged; nothing is cached for it.
const game::EntityTemplate* EntityTemplateManager::ReadAndCache(std::int32_t entityTemplateId) {
  const auto place = parsedTesselFile_->FindEntry(entityTemplateId);
  if (!place) {
    LogMissingId(entityTemplateId);
    return nullptr;
  }
  if (const game::EntityTemplate* cached = entryTemplates_[*place]) return cached;
  const Tessel::TesselContents contents =
      parsedTesselFile_->GetContentsWithReadAhead(parsedTesselFile_->EntryAt(*place));
  // The spare is a template already created in the arena but not handed out. The arena cannot free
  // single messages, so one left over from a failed parse or a duplicate is reused, after clearing
  // away what it held.
  game::EntityTemplate* et = spare_;
  if (et != nullptr) {
    et->Clear();
  } else {
    // Recorded as the spare before parsing, so that it is not lost to the arena if Parse throws.
    et = spare_ = google::protobuf::Arena::CreateMessage<game::EntityTemplate>(&arena_);
  }
  Parse(entityTemplateId, contents, *et);
  const game::EntityTemplate* cachedEt = Cache(entityTemplateId, *place, et);
  // The pointers are equal only when this template has just been stored. Otherwise an equal one
  // was cached before and `et` is still the spare, whose shop address must not become a key.
  if (cachedEt == et && et->components().has_shop()) {
    // The order is read from the entry's own bytes. The read-ahead would run on into data that
    // follows the entry.
    shelfOrders_[&et->components().shop()] = game::ReadShelfOrder(
        std::string_view(reinterpret_cast<const char*>(contents.Contents.data()), contents.Contents.size()));
  }
  return cachedEt;
}

// Cached under the template's own id, which a damaged pack may make differ
// from the entry's: lookups of that entry then read the pack each time. Two
// entries holding different templates of one id are refused rather than
// displacing each other at each lookup. A template that is not kept stays the spare.
const game::EntityTemplate* EntityTemplateManager::Cache(std::int32_t entryId, std::size_t place,
                                                         game::EntityTemplate* et) {
  // The lookup found neither this id filed by id nor the entry's slot filled.
  const game::EntityTemplate*& slot =
      et->entity_template_id() == entryId ? entryTemplates_[place] : CacheSlot(et->entity_template_id());
  // Suppose entry 7 holds a template with id 9. The first lookup of 7 stores it in the slot for id
  // 9. The next one finds nothing under 7, parses the entry again, finds slot 9 filled with an
  // equal template and returns that one.
  if (slot == nullptr) {
    slot = et;
    // The template is now owned by the cache and may be in callers' hands, so the next read must
    // not clear it.
    spare_ = nullptr;
    return et;
  }
  if (google::protobuf::util::MessageDifferencer::Equals(*slot, *et)) return slot;
  throw std::runtime_error("Entry " + std::to_string(entryId) + " of the content pack holds entity template " +
                           std::to_string(et->entity_template_id()) +
                           ", which another entry holds with other contents");
}

// Searches in the same order as GetEntityTemplateById, so what is stored here is what a lookup of
// that id will find.
const game::EntityTemplate*& EntityTemplateManager::CacheSlot(std::int32_t entityTemplateId) {
  const auto filed = loadedEntityTemplates_.find(entityTemplateId);
  if (filed != loadedEntityTemplates_.end()) return filed->second;
  const auto place = parsedTesselFile_->FindEntry(entityTemplateId);
  if (place) return entryTemplates_[*place];
  // Inserts a null that the caller has to fill at once, as Cache does. Left in place, it would be
  // returned as a cached result and the pack would not be asked.
  return loadedEntityTemplates_[entityTemplateId];
}

// A library's template of the same id stays in front.
void EntityTemplateManager::KeepEntryTemplatesById() {
  for (const game::EntityTemplate* et : entryTemplates_) {
    if (et != nullptr) loadedEntityTemplates_.try_emplace(et->entity_template_id(), et);
  }
  entryTemplates_.clear();
}

// Goes round the caches: each call parses a new copy that belongs to the caller. No shelf order is
// recorded for it, so ShelfOrder gives an empty list for its shop component.
std::unique_ptr<game::EntityTemplate> EntityTemplateManager::LoadEntityTemplateFromDisk(std::int32_t entityTemplateId) {
  const auto contents = EntryContents(entityTemplateId);
  if (!contents) return nullptr;
  auto et = std::make_unique<game::EntityTemplate>();
  Parse(entityTemplateId, *contents, *et);
  return et;
}

// The entry's bytes, not its tags and metadata, which a template does not need.
std::optional<Tessel::TesselContents> EntityTemplateManager::EntryContents(std::int32_t entityTemplateId) {
  auto contents = parsedTesselFile_ ? parsedTesselFile_->GetContentsWithReadAhead(entityTemplateId) : std::nullopt;
  if (!contents) LogMissingId(entityTemplateId);
  return contents;
}

void EntityTemplateManager::Parse(std::int32_t entityTemplateId, const Tessel::TesselContents& contents,
                                  game::EntityTemplate& et) {
  // Damaged content throws, whereas an id the pack lacks gives null, so callers can tell the two
  // apart.
  if (!ParseInPlace(contents, et)) {
    throw std::runtime_error("Entity template " + std::to_string(entityTemplateId) +
                             " of the content pack does not parse");
  }
}

const std::vector<std::string>& EntityTemplateManager::ShelfOrder(const game::ShopComponent& shop) const {
  static const std::vector<std::string> unknown;
  // The search is by address, so only the component inside a template held by this manager is
  // known. A copy of it gives the empty list, as does a shop without a recorded order.
  const auto found = shelfOrders_.find(&shop);
  return found == shelfOrders_.end() ? unknown : found->second;
}

const game::EntityTemplate* EntityTemplateManager::GetEntityTemplateByNameThisIsExpensive(const std::string& etName) {
  if (!index_) {
    Log().Error("Called GetEntityTemplateByNameThisIsExpensive when index was unset (maybe during a restart)");
    return nullptr;
  }
  const std::int32_t id = nameToInt_.GetEntityTemplateId(etName);
  // Only positive ids count as found. The template is then fetched like any other, so the first
  // call for a name may parse a pack entry.
  return id > 0 ? GetEntityTemplateById(id) : nullptr;
}

bool EntityTemplateManager::EntityTemplateExists(const std::string& etName) {
  if (!index_) {
    Log().Error("Called EntityTemplateExists when index was unset (maybe during a restart)");
    return false;
  }
  // Answered from the index alone; the template itself is not read, so this does not prove that
  // its entry parses.
  return nameToInt_.GetEntityTemplateId(etName) > 0;
}

std::string EntityTemplateManager::GetEntityTemplateName(std::int32_t entityTemplateId) const {
  if (!index_) {
    Log().Error("Called GetEntityTemplateName when index was unset (maybe during a restart)");
    return "INDEX_UNSET";
  }
  // The name comes from the index, so asking for it does not load the template.
  const auto& names = index_->entity_id_to_name();
  const auto found = names.find(entityTemplateId);
  return found == names.end() ? "unknown" : found->second;
}

std::string EntityTemplateManager::GetEntityTemplateName(const game::EntityTemplate* et) const {
  if (et == nullptr) {
    Log().Error(std::string("Called GetEntityTemplateName with null et, returning NULL_ET, ") +
                (index_ ? "index was set" : "index was null"));
    return "NULL_ET";
  }
  return GetEntityTemplateName(et->entity_template_id());
}

// A proto3 map is never absent and holds no null sets, so a tag without an
// entry is simply one that no template carries.
std::vector<const game::EntityTemplate*> EntityTemplateManager::GetEntityTemplatesByTag(game::EntityTag tag,
                                                                                        bool includeAbstract) {
  std::vector<const game::EntityTemplate*> templates;
  if (!index_) {
    Log().Error("No index was set in entity template manager");
    return templates;
  }
  const auto& byTag = index_->entity_template_by_tag();
  // The index files its sets under the tag's member name as text, not under its number.
  const auto set = byTag.find(game::EntityTagMemberName(tag));
  if (set == byTag.end()) return templates;
  templates.reserve(static_cast<std::size_t>(set->second.entity_template_ids_size()));
  for (const std::int32_t id : set->second.entity_template_ids()) {
    // Whether a template is abstract is known only from the template itself, so even the ones left
    // out are parsed and cached. The first call for a large tag can therefore be slow. Ids without
    // a template are logged and skipped, so the result may be shorter than the set.
    const game::EntityTemplate* et = GetEntityTemplateById(id);
    if (et == nullptr || (game::IsAbstract(*et) && !includeAbstract)) continue;
    templates.push_back(et);
  }
  return templates;
}

game::EntityInstance EntityTemplateManager::CreateEntityInstance(const game::EntityTemplate* et, game::Player& player) {
  // Checked before the player is touched, so a refused call uses up no instance id.
  if (et == nullptr) throw std::invalid_argument("Cannot create an entity instance of an absent template");
  game::EntityInstance instance;
  const auto now =
      std::chrono::duration_cast<std::chrono::nanoseconds>(Engine::Clock::Main().UtcNow().time_since_epoch());
  *instance.mutable_created_on() = google::protobuf::util::TimeUtil::NanosecondsToTimestamp(now.count());
  // The counter in the player's record holds the last id given out and is raised first: a player
  // at 41 gets instance 42, and 42 is stored for the next call.
  player.set_last_entity_id(player.last_entity_id() + 1);
  instance.set_instance_id(player.last_entity_id());
  instance.set_entity_template_id(et->entity_template_id());
  // Asking for the mutable message makes it present even while empty, so the instance has
  // persistent data whatever the template's components are.
  instance.mutable_persistent_data();
  AssertPersistentDataBags(instance, *et);
  return instance;
}

std::optional<game::EntityInstance> EntityTemplateManager::CreateEntityInstance(std::int32_t etid) {
  // This overload receives no player, so there is no counter to draw an instance id from.
  throw std::logic_error("CreateEntityInstance(" + std::to_string(etid) +
                         ") is not supported on the entity template manager; use the player's provider");
}

void EntityTemplateManager::AssertPersistentDataBags(game::EntityInstance& ei, const game::EntityTemplate& et) const {
  // Adds the bag only where it is missing, so calling this on an instance with saved progress
  // leaves that progress alone.
  if (et.components().has_word_stage() && !ei.persistent_data().has_word_stage()) {
    ei.mutable_persistent_data()->mutable_word_stage();
  }
}

std::string EntityTemplateManager::DataVersionString() const {
  // InitFromContentLibrary records no version, so a manager filled only that way reports "Local".
  return loadedVersion_ ? game::ToVersionString(*loadedVersion_) : "Local";
}

std::string EntityTemplateManager::GameDataVersionFilePath() const { return InDataDirectory(GameDataVersionFileName); }

std::string EntityTemplateManager::GameZipFilePath() const { return InDataDirectory(GameDataZipName); }

std::string EntityTemplateManager::InDataDirectory(const char* fileName) const {
  // Without a data directory the result is the bare file name, relative to the working directory.
  return (std::filesystem::path(binPath_.value_or("")) / fileName).string();
}

}  // namespace Vevidu::Game
