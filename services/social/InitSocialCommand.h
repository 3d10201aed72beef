#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/Json.h"
#include "services/social/BaseSocialCommand.h"
#include "services/social/PlayerProfile.h"

namespace Vevidu::Services::Social {

struct InitSocialResponse : BaseSocialCommandResponse {
  // The whole reply: each sub-manager reads its own block from it.
  Common::JsonValue RawResponse = Common::JsonValue::object();
  std::shared_ptr<PlayerProfile> MyProfile;
  bool IsNew = false;
  std::vector<std::shared_ptr<PlayerProfile>> Friends;
  std::vector<std::int64_t> Bots;
};

// What the initialisation hands to the sub-managers.
struct InitSocialResult {
  bool Successful = false;
  std::int32_t ErrorCode = 0;
  std::shared_ptr<PlayerProfile> Me;
  std::vector<std::shared_ptr<PlayerProfile>> Friends;
  std::vector<std::int64_t> Bots;
  Common::JsonValue RawResponse = Common::JsonValue::object();
};

// The first command of a run. Its success is decided by the player's own
// profile alone: a reply without a valid "CurrentPlayer" fails whatever its
// "Successful" says.
class InitSocialCommand : public BaseSocialCommand {
 public:
  std::string ClientMeta;
  std::int32_t Level = 0;
  std::map<std::string, std::int32_t> DefaultMatchmakingScores;
  bool AllowBotsInLeagues = false;
  // Sent as "Language" in place of the device language: the player's chosen
  // locale ("en-US" when there is none).
  std::string Locale = "en-US";

  std::string ActionName() const override { return "Init"; }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;
};

}  // namespace Vevidu::Services::Social
