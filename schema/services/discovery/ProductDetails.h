#pragma once

#include <string>

#include "services/discovery/discovery.pb.h"

namespace Vevidu::Services::Discovery {

// The store page of the product's released app on Android; empty when the
// product has no released app.
inline const std::string& AppUrl(const ProductDetails& product) {
  return product.production_application().android_app_url();
}

}  // namespace Vevidu::Services::Discovery
