#include "schema/game/templates/LocalizationBlob.h"

#include <algorithm>

#include "common/Exceptions.h"
#include "common/text/Loc.h"

namespace game {

std::string Localize(const LocalizationBlob& blob) {
  if (!blob.has_key()) throw Vevidu::Common::ArgumentException("Localization blob has no key", "blob");
  Vevidu::Common::LocSubstitutions subs;
  subs.reserve(blob.substitutions().size());
  for (const auto& [name, value] : blob.substitutions()) subs.emplace_back(name, Localize(value));
  std::sort(subs.begin(), subs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return Vevidu::Common::Loc::alize(blob.key().sheet(), blob.key().key(), subs);
}

std::string Localize(const LocalizationRealizedString& value) {
  if (value.has_literal() && !value.literal().empty()) return value.literal();
  if (!value.has_blob()) {
    throw Vevidu::Common::ArgumentException("Localization substitution has neither text nor blob", "value");
  }
  return Localize(value.blob());
}

}  // namespace game
