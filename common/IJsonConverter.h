#pragma once

#include "common/Json.h"

namespace Vevidu::Game::Utils {

// An object that stands for itself in JSON text through a plain JSON value.
class IJsonConverter {
 public:
  virtual ~IJsonConverter() = default;
  virtual Common::JsonValue GetJsonObj() const = 0;
};

}  // namespace Vevidu::Game::Utils
