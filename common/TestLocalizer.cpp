/*
 * Serves as the global localizer for as long as the object lives, answering from phrases the test
 * has set and recording each lookup, found or not.
 */
#include "common/TestLocalizer.h"

#include "common/Loc.h"

namespace Vevidu::Common {
namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  // Searching resumes after the inserted text, so a value containing its own placeholder cannot
  // loop forever.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

// The earlier localizer is kept for the destructor, so nested instances must end in reverse order.
TestLocalizer::TestLocalizer() : previous_(Loc::Localizer()) { Loc::SetLocalizer(this); }

TestLocalizer::~TestLocalizer() { Loc::SetLocalizer(previous_); }

void TestLocalizer::SetPhrase(std::int32_t sheet, std::string key, std::string phrase) {
  phrases_[{sheet, std::move(key)}] = std::move(phrase);
}

std::string TestLocalizer::Localize(std::int32_t sheet, std::string_view key, const LocSubstitutions& subs) {
  lookups_.push_back({sheet, std::string(key), subs});
  const auto found = phrases_.find(std::pair<std::int32_t, std::string>(sheet, key));
  // An unset phrase yields its address, such as "3:title".
  if (found == phrases_.end()) return std::to_string(sheet) + ":" + std::string(key);
  std::string text = found->second;
  for (const auto& [name, value] : subs) ReplaceAll(text, "{" + name + "}", value);
  return text;
}

}  // namespace Vevidu::Common
