#pragma once

#include <optional>
#include <string>

#include "common/Json.h"

namespace Vevidu::Game {

// One authoring file as read: one template, written with names for ids.
struct RawEntityTemplate {
  std::string FileName;
  // The parsed file; always a dictionary.
  Common::JsonValue Data;
  // MD5 of the file's bytes, 32 upper-case hexadecimal digits.
  std::string FileCheckSum;
  std::string SourceText;

  // Nothing (with the reason logged) when the file cannot be read, is not
  // JSON, or holds something other than one dictionary.
  static std::optional<RawEntityTemplate> Load(const std::string& fileName);
};

}  // namespace Vevidu::Game
