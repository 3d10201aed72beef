// Reads arbitrary JSON text as the reward and requirement dictionaries of a
// server payload. Malformed text is the JSON reader's own error; anything
// else must read without a fault.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/Json.h"
#include "content/grants/Grant.h"
#include "content/grants/LootTableComponent.h"
#include "content/requirements/Requirement.h"
#include "engine/core/Logger.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    Engine::Logger::SetMinimumLevel(Engine::LogLevel::Off);
    return true;
  }();
  (void)quiet;
  Vevidu::Common::JsonValue raw;
  try {
    raw = Vevidu::Common::Json::Deserialize(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const Vevidu::Common::JsonValue::exception&) {
    return 0;
  }
  (void)game::ParseRequirementSet(raw);
  (void)game::ParseRequirementList(raw);
  if (raw.is_object()) (void)game::ParseRequirement(raw);
  game::Grant grant;
  if (game::Parse(grant, raw)) (void)game::ToJsonDictionary(grant);
  game::LootTableComponent table;
  if (game::Parse(table, raw)) (void)game::ToJsonDictionary(table);
  return 0;
}
