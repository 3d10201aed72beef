#pragma once

#include "common/Json.h"

namespace Vevidu::Common {

// An object that stands for itself in JSON text through a plain JSON value.
class IJsonConverter {
 public:
  virtual ~IJsonConverter() = default;
  virtual JsonValue GetJsonObj() const = 0;
};

}  // namespace Vevidu::Common
