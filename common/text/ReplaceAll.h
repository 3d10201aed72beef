#pragma once

#include <string>
#include <string_view>

namespace Vevidu::Common {

// `text` with every occurrence of `from` replaced by `to`, left to right
// (ordinal, case-sensitive); an empty `from` replaces nothing.
inline std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string result;
  result.reserve(text.size());
  std::size_t start = 0;
  for (std::size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, start)) {
    result.append(text.substr(start, at - start)).append(to);
    start = at + from.size();
  }
  result.append(text.substr(start));
  return result;
}

}  // namespace Vevidu::Common
