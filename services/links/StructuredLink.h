#pragma once

#include <cstdint>
#include <string>

#include "common/Json.h"
#include "common/time/DateTime.h"

namespace Vevidu::Services::Links {

// One share link as the link service answers it.
struct StructuredLink {
  std::int32_t AppId = 0;
  std::int64_t CreatedByPlayer = 0;
  Common::DateTime CreatedOn;
  Common::DateTime ExpiresOn;
  std::string URL;
  bool IsAppLink = false;
  std::string UniqueID;

  // Reads a reply's link object; stops at the first part that is missing or
  // out of range and logs why.
  bool BaseParse(const Common::JsonValue& link);
};

}  // namespace Vevidu::Services::Links
