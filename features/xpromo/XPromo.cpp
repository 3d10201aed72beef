/*
 * Turns one JSON promotion into an XPromo, or into null with a logged error, and answers whether a
 * promotion is live and allowed in the player's country. Parse checks the outer fields and decodes
 * the payload string, then ParsePayload fills in the dialog's texts, the countries and the
 * rewards. Rewards are resolved against the current player's templates, so a promotion that lists
 * any can only be parsed once GameState has a player. The country is read from GameState at each
 * check, not stored at parse time.
 */
#include "features/xpromo/XPromo.h"

#include <algorithm>
#include <exception>

#include "common/DictionaryExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/time/DateTimeExtensions.h"
#include "common/time/ITimeManager.h"
#include "content/requirements/Requirement.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "player/Player.h"

namespace Vevidu::Game {
namespace {

using Common::DictionaryExtensions;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.XPromo"); }

// Lets each check log its reason and give up in a single return statement.
std::shared_ptr<XPromo> Fail(const std::string& message) {
  Log().Error(message);
  return nullptr;
}

// Without a time manager the engine clock's UTC time stands in, so the live check still has a time
// to compare with.
Common::DateTime Now() {
  if (const ITimeManager* time = ServiceLocator::Time()) return time->GameTime();
  return Common::DateTime::FromUtcTimePoint(Engine::Clock::Main().UtcNow());
}

}  // namespace

std::shared_ptr<XPromo> XPromo::Parse(const Common::JsonValue& object) {
  // A missing field reads as the default 0, so the test below rejects missing, zero and negative
  // values alike. The end and the id are guarded the same way.
  const std::int64_t startTime = DictionaryExtensions::SafeGetLong(object, "StartTime", 0);
  if (startTime <= 0) return Fail("Failed to parse XPromo, missing live date");
  const std::int64_t endTime = DictionaryExtensions::SafeGetLong(object, "EndTime", 0);
  if (endTime <= 0) return Fail("Failed to parse XPromo, missing end date");
  const std::int64_t id = DictionaryExtensions::SafeGetLong(object, "Id", 0);
  if (id <= 0) return Fail("Failed to parse XPromo, missing id");
  auto xPromo = std::make_shared<XPromo>();
  xPromo->Id = id;
  xPromo->StartDate = Common::DateTimeExtensions::FromUnixTime(startTime);
  xPromo->EndDate = Common::DateTimeExtensions::FromUnixTime(endTime);
  xPromo->ToAppId = DictionaryExtensions::SafeGetLong(object, "ToAppId", 0);
  try {
    // The payload is a JSON document held as a string inside the outer object, so it needs a
    // decode of its own.
    const std::string payloadText = DictionaryExtensions::SafeGetString(object, "JsonPayload", "");
    if (payloadText.empty()) return Fail("Failed to parse XPromo, missing JSON payload");
    Common::JsonValue payload;
    try {
      payload = Common::Json::Deserialize(payloadText);
    } catch (const Common::JsonValue::exception&) {
      // Malformed text becomes a null value, which the is_object test below rejects together with
      // valid JSON of another kind, such as "[1]". Both cases then log the id and the raw text.
      payload = nullptr;
    }
    if (!payload.is_object()) return Fail("payload was was messed up " + std::to_string(id) + " - " + payloadText);
    // Still inside the outer try, so an exception thrown while the payload is read also ends as a
    // logged null.
    return ParsePayload(std::move(xPromo), payload);
  } catch (const std::exception& e) {
    return Fail("Caught exception deserializing json payload for motd " + std::string(e.what()) + " motd id " +
                std::to_string(id));
  }
}

// Fills the object it is given and returns it, or returns null at the first bad field. A
// half-filled promotion is then discarded, since Parse has moved its only pointer in here.
std::shared_ptr<XPromo> XPromo::ParsePayload(std::shared_ptr<XPromo> xPromo, const Common::JsonValue& payload) {
  const std::string id = std::to_string(xPromo->Id);
  xPromo->DialogAssetPath = DictionaryExtensions::SafeGetString(payload, "Prefab", "");
  if (xPromo->DialogAssetPath.empty()) return Fail("Failed to deserialize Xpromo - no prefab was present");
  xPromo->ActionUrl = DictionaryExtensions::SafeGetString(payload, "ActionUrl", "");
  if (xPromo->ActionUrl.empty()) return Fail("Failed to deserialize Xpromo - no action url was present");
  xPromo->SplashImage = DictionaryExtensions::SafeGetString(payload, "SplashImage", "");
  if (xPromo->SplashImage.empty()) return Fail("Failed to deserialize Xpromo - no splash image was present");
  xPromo->TitleText = DictionaryExtensions::SafeGetString(payload, "TitleText", "");
  xPromo->HeaderText1 = DictionaryExtensions::SafeGetString(payload, "HeaderText1", "");
  xPromo->HeaderText2 = DictionaryExtensions::SafeGetString(payload, "HeaderText2", "");
  xPromo->RewardPrefix = DictionaryExtensions::SafeGetString(payload, "RewardPrefix", "");
  xPromo->RewardSuffix = DictionaryExtensions::SafeGetString(payload, "RewardSuffix", "");
  xPromo->RewardCTA = DictionaryExtensions::SafeGetString(payload, "RewardCTA", "");
  xPromo->ButtonText = DictionaryExtensions::SafeGetString(payload, "ButtonText", "");
  xPromo->CooldownSeconds = DictionaryExtensions::SafeGetInt(payload, "CooldownSeconds", 0);
  if (const Common::JsonValue* countries = DictionaryExtensions::SafeGetList(payload, "Countries")) {
    for (const Common::JsonValue& country : *countries)
      if (country.is_string() && !country.get<std::string>().empty())
        xPromo->Countries.push_back(country.get<std::string>());
  }
  const Common::JsonValue* rewards = DictionaryExtensions::SafeGetList(payload, "Rewards");
  // Rewards are optional: without a list the promotion is valid and has no grants.
  if (rewards == nullptr) return xPromo;
  Player* player = GameState::Player();
  // One bad reward rejects the whole promotion, including grants already added from earlier
  // entries.
  for (const Common::JsonValue& reward : *rewards) {
    if (!reward.is_object()) return Fail("Grant was not a dictionary " + id);
    const std::string name = DictionaryExtensions::SafeGetString(reward, "grantSubjectId", "");
    if (name.empty()) return Fail("ETID not set " + id);
    // With no player the entity stays null, and the next check fails the parse.
    const game::EntityTemplate* entity =
        player != nullptr ? player->GetEntityTemplateByNameThisIsExpensive(name) : nullptr;
    if (entity == nullptr) return Fail("Failed to find entity template by id " + name);
    if (!entity->components().has_resource()) return Fail("Failed to find a resource to grant " + name);
    const std::int32_t amount = DictionaryExtensions::SafeGetInt(reward, "grantAmount", 0);
    if (amount <= 0) return Fail("Amount was missing or zero " + id);
    game::Grant& grant = xPromo->Grants.emplace_back();
    grant.set_grant_type(game::GrantType::ResourceGrant);
    // The JSON refers to the resource by name, but the grant stores the numeric id of the template
    // found.
    grant.set_grant_subject_id(entity->entity_template_id());
    grant.set_grant_amount(amount);
    if (const Common::JsonValue* requirements = DictionaryExtensions::SafeGetDict(reward, "Requirements"))
      xPromo->Requirements = game::ParseRequirementSet(*requirements);
  }
  return xPromo;
}

bool XPromo::IsLive() const { return IsLive(Now()); }

bool XPromo::IsCountryAllowed() const {
  if (Countries.empty()) return true;
  // Once a list is set, an unknown country is refused. The comparison is case-sensitive: "us"
  // doesn't match a list of "US" and "CA".
  const std::optional<std::string>& country = GameState::GeoIpCountryIso();
  return country.has_value() && std::find(Countries.begin(), Countries.end(), *country) != Countries.end();
}

}  // namespace Vevidu::Game
