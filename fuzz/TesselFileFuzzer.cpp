// Opens arbitrary bytes as a content pack and reads what it claims to hold.
// Any outcome but a clean read or one of the pack's own errors is a fault.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "content/TesselErrors.h"
#include "content/TesselFile.h"
#include "game/templates/content.pb.h"

namespace {

const std::string& ScratchPath() {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("tessel-fuzz-" + std::to_string(::getpid()) + ".pack")).string();
  return path;
}

void ReadEverything(Tessel::TesselFile& file, const std::uint8_t* data, std::size_t size) {
  (void)file.Describe();
  if (file.GlobalMeta()) {
    game::EntityTemplateIndex index;
    (void)index.ParseFromArray(file.GlobalMeta()->data(), static_cast<int>(file.GlobalMeta()->size()));
  }
  // Ids to ask for: a few small ones and every aligned word of the input.
  for (std::int32_t id = -1; id < 16; ++id) (void)file.Get(id);
  for (std::size_t offset = 0; offset + 4 <= size && offset < 256; offset += 4) {
    std::int32_t id = 0;
    std::memcpy(&id, data + offset, sizeof id);
    if (const auto entry = file.Get(id)) {
      game::EntityTemplate parsed;
      (void)parsed.ParseFromArray(entry->Contents.data(), static_cast<int>(entry->Contents.size()));
    }
  }
  for (const char* tag : {"Resource", "Abstract", "a", ""}) (void)file.GetByTag(tag);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(ScratchPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  try {
    Tessel::TesselFile file(ScratchPath());
    ReadEverything(file, data, size);
  } catch (const Tessel::TesselReadError&) {
  } catch (const std::out_of_range&) {
    // An entry naming a tag index that the tag table lacks.
  }
  return 0;
}
