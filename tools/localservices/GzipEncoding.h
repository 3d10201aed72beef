#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vevidu::Tools::LocalServices {

// The gzip content coding of the host's replies.
class GzipEncoding {
 public:
  // Whether the request's "Accept-Encoding" names gzip without refusing it ("gzip;q=0").
  static bool Accepted(const std::vector<std::pair<std::string, std::string>>& headers);
  // A whole gzip member of the text; faults (std::runtime_error) when zlib refuses.
  static std::string Compress(std::string_view text);
};

}  // namespace Vevidu::Tools::LocalServices
