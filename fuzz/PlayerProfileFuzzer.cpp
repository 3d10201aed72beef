// Reads arbitrary text as a social reply's player object, then decodes its
// client meta and applies the name and avatar rules. Nothing may fault; a
// parsed record keeps its lists free of repeated ids.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "common/Json.h"
#include "engine/core/Logger.h"
#include "services/social/PlayerProfile.h"

using Vevidu::Services::Social::PlayerProfile;

namespace {

// Takes its list by value, so the sort leaves the profile's own order alone. Once sorted, equal
// ids are neighbours: {5, 2, 5} becomes {2, 5, 5} and counts as repeating, while an empty list
// never does.
bool HasRepeats(std::vector<std::int64_t> ids) {
  std::sort(ids.begin(), ids.end());
  return std::adjacent_find(ids.begin(), ids.end()) != ids.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    Engine::Logger::EnableConsole(false);
    return true;
  }();
  (void)quiet;
  Vevidu::Common::JsonValue object;
  try {
    object = Vevidu::Common::Json::Deserialize(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const std::exception&) {
    return 0;
  }
  const auto profile = PlayerProfile::Parse(object);
  if (!object.is_object()) {
    // A null profile is the required answer for text that is valid JSON but no object, and is a
    // failure for an object, however odd its fields.
    if (profile) std::abort();
    return 0;
  }
  if (!profile) std::abort();
  if (HasRepeats(profile->FollowerPlayerIds) || HasRepeats(profile->FollowingPlayerIds) ||
      HasRepeats(profile->ClaimableInstallAttributions)) {
    std::abort();
  }
  for (const auto& token : profile->PushNotificationTokens) {
    if (token.Platform.empty() || token.IDFA.empty() || token.Token.empty()) std::abort();
  }
  profile->ParseIfNecessary();
  profile->ParseIfNecessary(profile->SecureRawMeta);
  // Checked after both decodes, so a level or statistics that either of them put on a bot would
  // also show here.
  if (profile->IsBot && (profile->XpLevel != 0 || profile->MatchStatistics)) std::abort();
  // The split may fall anywhere but must lose nothing: the two parts joined give back the whole
  // name.
  if (profile->ScreenNameWithoutSuffix() + profile->ScreenNameSuffix() != profile->ScreenName) std::abort();
  (void)PlayerProfile::GetDisplayName(profile.get(), true, Engine::Color(0.2F, 0.4F, 0.6F));
  (void)profile->CannedAvatarIcon();
  (void)profile->IsValid();
  return 0;
}
