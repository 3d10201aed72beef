// Opens arbitrary bytes as a content pack and reads what it claims to hold,
// twice: through the pack reader alone, and as the game reads it, through the
// template manager, which parses each template in place over the pack's
// read-ahead window. Any outcome but a clean read or one of the readers' own
// errors is a fault.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/EntityTemplateManager.h"
#include "content/IManifestManager.h"
#include "content/TesselErrors.h"
#include "content/TesselFile.h"
#include "engine/core/Logger.h"
#include "game/templates/content.pb.h"

namespace {

using Vevidu::Game::EntityTemplateManager;

// The pack is where the manager looks for it: "GameData.zip" in the data directory.
const std::filesystem::path& ScratchDirectory() {
  static const std::filesystem::path directory = [] {
    auto path = std::filesystem::temp_directory_path() / ("tessel-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return directory;
}

std::string PackPath() { return (ScratchDirectory() / EntityTemplateManager::GameDataZipName).string(); }

// Has the pack on disk already, as a manifest whose cached copy is current.
class ReadyManifest : public Vevidu::Game::IManifestManager {
 public:
  Engine::Task<Vevidu::Game::LoadManifestFileResult> LoadFileDefinedInManifest(const std::string&, const std::string&,
                                                                               const std::string&, UrlFromVersion,
                                                                               bool) override {
    return Engine::Task<Vevidu::Game::LoadManifestFileResult>::FromResult(
        Vevidu::Game::LoadManifestFileResult{true, game::ApplicationVersion(), std::nullopt});
  }
  std::optional<game::ApplicationVersion> LoadedVersion() const override { return std::nullopt; }
};

// Ids to ask for: a few small ones and every aligned word of the input's start.
std::vector<std::int32_t> IdsToAskFor(const std::uint8_t* data, std::size_t size) {
  std::vector<std::int32_t> ids;
  for (std::int32_t id = -1; id < 16; ++id) ids.push_back(id);
  for (std::size_t offset = 0; offset + 4 <= size && offset < 256; offset += 4) {
    std::int32_t id = 0;
    std::memcpy(&id, data + offset, sizeof id);
    ids.push_back(id);
  }
  return ids;
}

void ReadThePack(const std::vector<std::int32_t>& ids) {
  Tessel::TesselFile file(PackPath());
  (void)file.Describe();
  for (const std::int32_t id : ids) (void)file.Get(id);
  for (const char* tag : {"Resource", "Abstract", "a", ""}) (void)file.GetByTag(tag);
}

// What the running game asks of its content: templates by id, by the names
// and ids its index lists, and by tag; each template read once and kept.
void ReadTheTemplates(const std::vector<std::int32_t>& ids) {
  ReadyManifest manifest;
  EntityTemplateManager manager(&manifest, "", "android");
  auto init = manager.Init(ScratchDirectory().string());
  if (!init.IsCompleted() || !init.Result()) return;
  for (const std::int32_t id : ids) {
    (void)manager.GetEntityTemplateById(id);
    (void)manager.LoadEntityTemplateFromDisk(id);
  }
  int asked = 0;
  for (const auto& [id, name] : manager.Index()->entity_id_to_name()) {
    if (++asked > 64) break;
    (void)manager.GetEntityTemplateById(id);
    (void)manager.GetEntityTemplateByNameThisIsExpensive(name);
  }
  for (const game::EntityTag tag : {game::Resource, game::Abstract, game::Feature}) {
    (void)manager.GetEntityTemplatesByTag(tag, true);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    Engine::Logger::SetMinimumLevel(Engine::LogLevel::Off);
    return true;
  }();
  (void)quiet;
  {
    std::ofstream out(PackPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const std::vector<std::int32_t> ids = IdsToAskFor(data, size);
  try {
    ReadThePack(ids);
  } catch (const Tessel::TesselReadError&) {
  } catch (const std::out_of_range&) {
    // An entry naming a tag index that the tag table lacks.
  }
  try {
    ReadTheTemplates(ids);
  } catch (const Tessel::TesselReadError&) {
  } catch (const std::out_of_range&) {
  } catch (const std::runtime_error&) {
    // The manager's own refusals: no index, an index or a template that does
    // not parse, two entries holding different templates of one id.
  }
  return 0;
}
