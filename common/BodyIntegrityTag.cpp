/*
 * Joins the body, a colon and the salt in one buffer reserved at full size, then hashes it.
 */
#include "common/BodyIntegrityTag.h"

#include "common/HashUtils.h"

namespace Vevidu::Common {

std::string BodyIntegrityTag::Compute(std::string_view body, std::string_view salt) {
  std::string text;
  text.reserve(body.size() + 1 + salt.size());
  text.append(body).append(":").append(salt);
  return HashUtils::CreateMD5(text);
}

}  // namespace Vevidu::Common
