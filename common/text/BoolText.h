#pragma once

#include <string>

namespace Vevidu::Common {

// A flag as the logs and the developer readouts write it: "True" or "False".
inline std::string BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace Vevidu::Common
