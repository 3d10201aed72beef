/*
 * Keeps one process-wide pointer to the installed localizer and forwards lookups to it.
 */
#include "common/text/Loc.h"

namespace Vevidu::Common {
namespace {

// Returns a reference to the slot itself, so `SetLocalizer` writes what the lookups read. The
// localizer must be uninstalled before it is destroyed.
ILocalizer*& Installed() {
  static ILocalizer* localizer = nullptr;
  return localizer;
}

}  // namespace

std::string Loc::alize(std::int32_t sheet, std::string_view key, const LocSubstitutions& subs) {
  ILocalizer* localizer = Installed();
  return localizer != nullptr ? localizer->Localize(sheet, key, subs) : std::string(key);
}

bool Loc::HasKey(std::int32_t sheet, std::string_view key) {
  ILocalizer* localizer = Installed();
  return localizer != nullptr && localizer->HasKey(sheet, key);
}

void Loc::SetLocalizer(ILocalizer* localizer) { Installed() = localizer; }

ILocalizer* Loc::Localizer() { return Installed(); }

}  // namespace Vevidu::Common
