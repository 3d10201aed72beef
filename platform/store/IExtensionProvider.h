#pragma once

#include "platform/store/IStoreExtension.h"

namespace Platform::Store {

// Hands out the platform store's extension.
class IExtensionProvider {
 public:
  virtual ~IExtensionProvider() = default;
  virtual IStoreExtension& GetStoreExtension() = 0;
};

}  // namespace Platform::Store
