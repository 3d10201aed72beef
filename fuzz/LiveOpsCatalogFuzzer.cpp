// Reads arbitrary text as the live-ops catalogue of the initial social reply.
// Nothing may fault: text that is no JSON object is skipped, and every window
// kept holds what its readers rely on (an id of 0 or more, a template name,
// effects of a known kind, modifiers above 1 with actions).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/Json.h"
#include "engine/core/Logger.h"
#include "services/social/liveops/LeaguePointsModifierLiveOpsEffect.h"
#include "services/social/liveops/LiveOpsCatalog.h"
#include "services/social/liveops/LiveOpsManager.h"

using namespace Vevidu::Services::Social;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    Engine::Logger::EnableConsole(false);
    return true;
  }();
  (void)quiet;
  Vevidu::Common::JsonValue raw;
  try {
    raw = Vevidu::Common::Json::Deserialize(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const Vevidu::Common::JsonValue::exception&) {
    return 0;
  }
  if (!raw.is_object()) return 0;
  const LiveOpsManager manager;
  LiveOpsCatalog catalog;
  if (!catalog.Parse(raw, manager)) std::abort();
  for (const auto& instance : catalog.AllEvents()) {
    if (instance->UniqueId() < 0 || instance->TemplateName().empty()) std::abort();
    if (catalog.Find(instance->UniqueId()) != instance.get()) std::abort();
    for (const auto& effect : instance->Effects()) {
      if (!effect || effect->ContainingInstance() != instance.get()) std::abort();
      if (const auto* modifier = dynamic_cast<const LeaguePointsModifierLiveOpsEffect*>(effect.get())) {
        if (modifier->Multiplier() <= 1.0f || modifier->Actions().empty()) std::abort();
      }
    }
  }
  return 0;
}
