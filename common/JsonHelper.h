#pragma once

#include <string>
#include <string_view>

namespace Vevidu::Common {

class JsonHelper {
 public:
  // An indented copy of JSON text, four spaces a level: a line break after
  // every opening bracket and comma and before every closing bracket, a space
  // after every colon, all outside strings. Other characters, white space
  // included, are copied as they are, so indented input gains extra breaks.
  // Brackets are assumed balanced; an excess closing one indents no further left.
  static std::string FormatJson(std::string_view str);
};

}  // namespace Vevidu::Common
