#include "common/net/StorageUrl.h"

namespace Vevidu::Common {

std::string ToString(SignedUrlAction action) {
  switch (action) {
    case SignedUrlAction::Get: return "Get";
    case SignedUrlAction::Post: return "Post";
  }
  return std::to_string(static_cast<int>(action));
}

}  // namespace Vevidu::Common
