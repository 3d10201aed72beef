#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/text/ILocalizer.h"

namespace Vevidu::Common {

// A localizer for tests: phrases set by the test, "{name}" substitutions in
// the given order, "sheet:key" (the sheet's number) for a missing phrase.
// Installed for its lifetime; it records every lookup. Use one wherever a test
// reads localized text, so it names its phrases instead of loading sheets.
class FakeLocalizer : public ILocalizer {
 public:
  struct Lookup {
    std::int32_t sheet;
    std::string key;
    LocSubstitutions subs;
  };

  FakeLocalizer();
  ~FakeLocalizer() override;
  FakeLocalizer(const FakeLocalizer&) = delete;
  FakeLocalizer& operator=(const FakeLocalizer&) = delete;

  void SetPhrase(std::int32_t sheet, std::string key, std::string phrase);
  const std::vector<Lookup>& Lookups() const { return lookups_; }

  std::string Localize(std::int32_t sheet, std::string_view key, const LocSubstitutions& subs) override;
  // Whether a phrase was set; not recorded as a lookup.
  bool HasKey(std::int32_t sheet, std::string_view key) override;

 private:
  ILocalizer* previous_;
  std::map<std::pair<std::int32_t, std::string>, std::string, std::less<>> phrases_;
  std::vector<Lookup> lookups_;
};

}  // namespace Vevidu::Common
