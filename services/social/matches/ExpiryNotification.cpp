/*
 * Turns one reminder into a JSON object for AppendExpiryMessages; all four keys are written, even
 * at their defaults.
 */
#include "services/social/matches/ExpiryNotification.h"

namespace Vevidu::Services::Social {

Common::JsonValue ExpiryNotification::ToJSONObject() const {
  Common::JsonValue object = Common::JsonValue::object();
  object["Delay"] = Delay;
  object["Copy"] = Copy;
  object["Final"] = Final;
  object["Title"] = Title;
  return object;
}

}  // namespace Vevidu::Services::Social
