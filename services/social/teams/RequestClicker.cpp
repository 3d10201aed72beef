/*
 * Reads one click from JSON, checking the player id and then the time, and stops at the first that
 * fails with the later fields unread.
 */
#include "services/social/teams/RequestClicker.h"

#include "common/DictionaryExtensions.h"
#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {
namespace {

using Common::DictionaryExtensions;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.RequestClicker"); }

}  // namespace

bool RequestClicker::BaseParse(const Common::JsonValue& raw) {
  // The default of -1 makes a missing key fail the same test as a negative value; 0 passes.
  PlayerId = DictionaryExtensions::SafeGetLong(raw, "PlayerId", -1);
  if (PlayerId < 0) {
    Log().Error("Failed to parse request clicker, no player id was provided");
    return false;
  }
  ClickedOn = DictionaryExtensions::SafeGetLong(raw, "ClickedOn", -1);
  if (ClickedOn < 0) {
    Log().Error("Failed to parse request clicker, no clicked on date was provided");
    return false;
  }
  MetaData = DictionaryExtensions::SafeGetString(raw, "MetaData");
  Claimed = DictionaryExtensions::SafeGetBool(raw, "Claimed");
  return true;
}

}  // namespace Vevidu::Services::Social
