#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vevidu::Common {

// Named substitutions of a localized text, applied in this order.
using LocSubstitutions = std::vector<std::pair<std::string, std::string>>;

// The localization manager as the common helpers see it. The application's
// manager implements it and installs itself with `Loc::SetLocalizer`.
class ILocalizer {
 public:
  virtual ~ILocalizer() = default;

  // The text of `key` in the sheet with that value of the content schema's
  // LocalizationSheet, with every "{name}" of `subs` replaced; never fails.
  virtual std::string Localize(std::int32_t sheet, std::string_view key, const LocSubstitutions& subs) = 0;
  // Whether the sheet has a text for the key; logs nothing.
  virtual bool HasKey(std::int32_t sheet, std::string_view key) = 0;
};

}  // namespace Vevidu::Common
