/*
 * Turns one JSON object into a checked message or into nothing, then answers whether that message
 * is live, relevant, seen or expired. Parse reads the id and live date, finds the payload and
 * hands both to ParsePayload, which fills the remaining fields and leaves at the first one that is
 * not acceptable. The failing checks go through Fail, which logs and gives the empty result. The
 * questions keep no state of their own: the clock and the player record are read afresh at each
 * call, so an answer can change between two calls.
 */
#include "player/ports/MOTD.h"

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
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

using Common::DictionaryExtensions;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.MOTD"); }

// Game time comes from the time service when one is registered; without it the engine's main UTC
// clock stands in, so the questions about time still get an answer.
Common::DateTime Now() {
  if (const ITimeManager* time = ServiceLocator::Time()) return time->GameTime();
  return Common::DateTime::FromUtcTimePoint(Engine::Clock::Main().UtcNow());
}

// Exact and case-sensitive: "Image" matches, "image" does not. Nothing is returned for other
// texts, and ParsePayload then rejects the message instead of falling back to a default layout.
std::optional<MOTDTemplateType> TemplateOf(const std::string& text) {
  if (text == "Body") return MOTDTemplateType::Body;
  if (text == "Image") return MOTDTemplateType::Image;
  if (text == "RewardedBody") return MOTDTemplateType::RewardedBody;
  if (text == "ImageRewardedBody") return MOTDTemplateType::ImageRewardedBody;
  return std::nullopt;
}

// An absent or empty text is how a payload says there is no action. The word "None" is not in the
// list, so a payload that spells it out is rejected as unknown.
std::optional<MOTDActionType> ActionOf(const std::string& text) {
  if (text.empty()) return MOTDActionType::None;
  if (text == "Claim") return MOTDActionType::Claim;
  if (text == "Support") return MOTDActionType::Support;
  if (text == "URL") return MOTDActionType::URL;
  return std::nullopt;
}

// Shares its return type with Parse and ParsePayload, so a check can log and leave in one
// statement.
std::optional<MOTD> Fail(const std::string& message) {
  Log().Error(message);
  return std::nullopt;
}

}  // namespace

// The switch has no default, which lets a compiler warn when an enumerator is added without a name
// here.
std::string_view MOTDTemplateTypeName(MOTDTemplateType type) {
  switch (type) {
    case MOTDTemplateType::Image: return "Image";
    case MOTDTemplateType::Body: return "Body";
    case MOTDTemplateType::RewardedBody: return "RewardedBody";
    case MOTDTemplateType::ImageRewardedBody: return "ImageRewardedBody";
  }
  // Reached only by a number cast to the enum that matches no enumerator. The answer agrees with
  // the default of the Template field.
  return "Body";
}

std::string_view MOTDActionTypeName(MOTDActionType type) {
  switch (type) {
    case MOTDActionType::None: return "None";
    case MOTDActionType::Claim: return "Claim";
    case MOTDActionType::Support: return "Support";
    case MOTDActionType::URL: return "URL";
  }
  return "None";
}

// Id and LiveDate are taken from the outer object even when a JsonPayload text is present, so a
// payload cannot replace them. The live date is checked first: an object that lacks both logs only
// the missing date.
std::optional<MOTD> MOTD::Parse(const Common::JsonValue& object) {
  const std::int64_t liveDate = DictionaryExtensions::SafeGetLong(object, "LiveDate", 0);
  if (liveDate <= 0) return Fail("Failed to parse MOTD, missing live date");
  const std::int64_t id = DictionaryExtensions::SafeGetLong(object, "Id", 0);
  if (id <= 0) return Fail("Failed to parse MOTD, missing id");
  MOTD motd;
  motd.Id = id;
  motd.LiveDate = Common::DateTimeExtensions::FromUnixTime(liveDate);
  // Covers ParsePayload as well, so an exception while reading fields also ends as a logged
  // failure. The handler uses the local id because motd may have been moved from by then.
  try {
    const std::string payloadText = DictionaryExtensions::SafeGetString(object, "JsonPayload", "");
    // Without a JsonPayload text the message is flat: its fields lie beside Id and LiveDate in the
    // same object.
    if (payloadText.empty()) return ParsePayload(std::move(motd), object);
    Common::JsonValue payload;
    try {
      payload = Common::Json::Deserialize(payloadText);
    } catch (const Common::JsonValue::exception&) {
      // Text that is not JSON becomes null and so meets the object check below, whose error line
      // includes the raw text; the outer handler would log only the exception.
      payload = nullptr;
    }
    if (!payload.is_object()) return Fail("payload was messed up " + std::to_string(id) + " - " + payloadText);
    // A live-ops window writes its end beside the payload; without one of its own the message ends with it.
    if (DictionaryExtensions::SafeGetLong(payload, "ExpiresDate", 0) <= 0) {
      // With no end in the payload and 5000 outside, the payload gets 5000; with 4000 inside, 4000
      // stays. The payload is a local value, so the caller's object is not changed.
      const std::int64_t outerEnd = DictionaryExtensions::SafeGetLong(object, "ExpiresDate", 0);
      if (outerEnd > 0) payload["ExpiresDate"] = outerEnd;
    }
    return ParsePayload(std::move(motd), payload);
  } catch (const std::exception& e) {
    return Fail("Caught exception deserializing json payload for motd " + std::string(e.what()) + " motd id " +
                std::to_string(id));
  }
}

// Expects a message whose Id and LiveDate are already set. It works on its own copy, so a failure
// halfway drops the partly filled message. The order of the checks decides which error is logged
// when several would apply.
std::optional<MOTD> MOTD::ParsePayload(MOTD motd, const Common::JsonValue& payload) {
  const std::string id = std::to_string(motd.Id);
  if (const std::int64_t expires = DictionaryExtensions::SafeGetLong(payload, "ExpiresDate", 0); expires > 0)
    motd.ExpiresDate = Common::DateTimeExtensions::FromUnixTime(expires);
  motd.Header = DictionaryExtensions::SafeGetString(payload, "Header", "");
  motd.Duration = DictionaryExtensions::SafeGetInt(payload, "Duration", 7);
  motd.Body = DictionaryExtensions::SafeGetString(payload, "Body", "");
  motd.ActionText = DictionaryExtensions::SafeGetString(payload, "ActionText", "");
  motd.ShowRewardsSection = DictionaryExtensions::SafeGetBool(payload, "ShowRewardsSection", true);
  const std::string templateText = DictionaryExtensions::SafeGetString(payload, "Template", "");
  // The template must be given, unlike the action type, whose absence is accepted as no action.
  if (templateText.empty()) return Fail("Motd " + id + " was missing a template");
  if (const Common::JsonValue* requirements = DictionaryExtensions::SafeGetDict(payload, "Requirements"))
    motd.Requirements = game::ParseRequirementSet(*requirements);
  const auto templateType = TemplateOf(templateText);
  if (!templateType) return Fail("Unknown template type " + templateText);
  motd.Template = *templateType;
  const std::string actionText = DictionaryExtensions::SafeGetString(payload, "ActionType", "");
  const auto actionType = ActionOf(actionText);
  if (!actionType) return Fail("Unknown action type " + actionText);
  motd.ActionType = *actionType;
  motd.AlwaysLive = DictionaryExtensions::SafeGetBool(payload, "AlwaysLive", false);
  motd.ImageUrl = DictionaryExtensions::SafeGetString(payload, "ImageUrl", "");
  motd.ActionUrl = DictionaryExtensions::SafeGetString(payload, "ActionUrl", "");
  motd.RewardsLabel = DictionaryExtensions::SafeGetString(payload, "RewardsLabel", "");
  motd.RewardOnOpen = DictionaryExtensions::SafeGetBool(payload, "RewardOnOpen", false);
  motd.ShowPostedOn = DictionaryExtensions::SafeGetBool(payload, "ShowPostedOn", true);
  // Checks that join two fields run after both have been read.
  if (motd.ActionType == MOTDActionType::URL && motd.ActionUrl.empty())
    return Fail("Action type was url, but no url was present");
  const bool image = motd.Template == MOTDTemplateType::Image || motd.Template == MOTDTemplateType::ImageRewardedBody;
  if (image && motd.ImageUrl.empty()) return Fail("Template time was image, but no image url was present");

  // One bad entry rejects the whole message, so a player is not shown a reward with parts left
  // out. A message without grants needs no current player.
  if (const Common::JsonValue* grants = DictionaryExtensions::SafeGetList(payload, "Grants")) {
    Player* player = GameState::Player();
    for (const Common::JsonValue& element : *grants) {
      if (!element.is_object()) return Fail("Grant was not a dictionary " + id);
      const std::string name = DictionaryExtensions::SafeGetString(element, "entity_template_id", "");
      if (name.empty()) return Fail("ETID not set " + id);
      // With no current player the entity stays null and the message fails at the next check, as
      // it does for an unknown name.
      const game::EntityTemplate* entity =
          player != nullptr ? player->GetEntityTemplateByNameThisIsExpensive(name) : nullptr;
      if (entity == nullptr) return Fail("Failed to find entity template by id " + name);
      if (!entity->components().has_resource()) return Fail("Failed to find a resource to grant " + name);
      const std::int32_t amount = DictionaryExtensions::SafeGetInt(element, "amount", 0);
      if (amount <= 0) return Fail("Amount was missing or zero " + id);
      // Added only after the entry has passed its checks, so no half-filled grant is stored. The
      // reference is used only within this pass, since the next emplace_back may move the
      // elements.
      game::Grant& grant = motd.Grants.emplace_back();
      grant.set_grant_type(game::GrantType::ResourceGrant);
      grant.set_grant_subject_id(entity->entity_template_id());
      grant.set_grant_amount(amount);
    }
  }
  // Grants with RewardOnOpen false and no action are rejected; the same grants pass with "Claim",
  // and also with "Support" or "URL".
  if (!motd.RewardOnOpen && !motd.Grants.empty() && motd.ActionType == MOTDActionType::None)
    return Fail("MOTD had grants but no way to claim it " + id);
  // The rule runs one way: a rewarded template needs grants, but a Body or Image message may carry
  // them too.
  const bool rewarded =
      motd.Template == MOTDTemplateType::RewardedBody || motd.Template == MOTDTemplateType::ImageRewardedBody;
  if (rewarded && motd.Grants.empty()) return Fail("MOTD was rewarded, but no grants were present");
  return motd;
}

// Looks at the start only. A message past its end still counts as live here, so expiry has to be
// asked separately.
bool MOTD::IsLive() const { return IsLive(Now()); }

// A message dated before the player's install is not relevant, while one dated exactly at it is.
// AlwaysLive is tested first and so holds even without a player record.
bool MOTD::IsRelevantToPlayer() const {
  if (AlwaysLive) return true;
  const game::Player* record = GameState::PlayerRecord();
  return record != nullptr && LiveDate >= game::ToDateTime(record->install_date());
}

// Without a player record the message counts as unseen.
bool MOTD::HasBeenSeen() const {
  const game::Player* record = GameState::PlayerRecord();
  if (record == nullptr) return false;
  for (const std::int64_t seen : record->seen_motds())
    if (seen == Id) return true;
  return false;
}

bool MOTD::IsExpired() const { return IsExpired(Now()); }

// An explicit end wins over Duration, even when it is later. Otherwise a message live from the
// start of day 1 with Duration 7 ends at the start of day 8: at that very moment it is not yet
// expired, just after it is. AlwaysLive has no influence here.
bool MOTD::IsExpired(Common::DateTime now) const {
  if (ExpiresDate) return *ExpiresDate < now;
  if (Duration >= 1) return LiveDate.AddDays(Duration) < now;
  return false;
}

}  // namespace Vevidu::Game
