#pragma once

#include <string>

#include "common/CryptUtil.h"
#include "game/templates/application_version.pb.h"

namespace Vevidu::Game {

// The build environment record, as far as the player model reads it. The
// shell loads it from the build's settings at start-up and installs it as the
// current one.
//
// `VediVaraSessionId` (32 hexadecimal digits) is the passphrase of the local
// save cipher and `SaveCipherSalt` its PBKDF2 salt. Both are secrets: they come
// from the settings, never from source, and are never written to a log.
struct Environment {
  std::string Platform;
  game::ApplicationVersion AppVersion;
  // The device's id, as the support mail signs with it.
  std::string DeviceId;
  std::string VediVaraSessionId;
  Common::CryptUtil::Salt SaveCipherSalt{};
  // The build constant the help-request rewards are signed with, shared with
  // the team service: a lower-case GUID of 36 characters.
  std::string XCodeBuildVersion;

  // "PlayerState-" and the game data version: the cloud blob of the player.
  static std::string MainPlayerStateBlobName();

  // The loaded environment; null until the shell installs one.
  static const Environment* Current();
  static void SetCurrent(const Environment* environment);
};

}  // namespace Vevidu::Game
