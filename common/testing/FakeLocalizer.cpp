/*
 * Stands in for the global localizer during a test: it installs itself when built and puts the
 * former one back when destroyed, so nested fakes must end in reverse order.
 */
#include "common/testing/FakeLocalizer.h"

#include "common/text/Loc.h"
#include "common/text/ReplaceAll.h"

namespace Vevidu::Common {

FakeLocalizer::FakeLocalizer() : previous_(Loc::Localizer()) { Loc::SetLocalizer(this); }

FakeLocalizer::~FakeLocalizer() { Loc::SetLocalizer(previous_); }

void FakeLocalizer::SetPhrase(std::int32_t sheet, std::string key, std::string phrase) {
  phrases_[{sheet, std::move(key)}] = std::move(phrase);
}

std::string FakeLocalizer::Localize(std::int32_t sheet, std::string_view key, const LocSubstitutions& subs) {
  // Recorded before the search, so missing phrases count too; `HasKey` records nothing.
  lookups_.push_back({sheet, std::string(key), subs});
  const auto found = phrases_.find(std::pair<std::int32_t, std::string>(sheet, key));
  // A missing phrase shows its place: sheet 3, key "Title" gives "3:Title".
  if (found == phrases_.end()) return std::to_string(sheet) + ":" + std::string(key);
  std::string text = found->second;
  for (const auto& [name, value] : subs) text = ReplaceAll(text, "{" + name + "}", value);
  return text;
}

bool FakeLocalizer::HasKey(std::int32_t sheet, std::string_view key) {
  return phrases_.find(std::pair<std::int32_t, std::string>(sheet, key)) != phrases_.end();
}

}  // namespace Vevidu::Common
