/*
 * Reads one event's configuration from JSON, section by section. `EventConfiguration::BaseParse`
 * hands each section to its own class and stops at the first required one that is missing or
 * broken, with the event's name in the log. Registration and scoring share one ruleset reader.
 * Rulesets and the journey's generation settings are JSON text stored inside a JSON string, so
 * they are decoded a second time here and can fail on their own.
 */
#include "services/social/events/EventConfiguration.h"

#include <exception>
#include <stdexcept>

#include "common/DictionaryExtensions.h"
#include "content/requirements/Requirement.h"
#include "engine/core/Logger.h"
#include "services/social/events/EventInstance.h"

namespace Vevidu::Services::Social {
namespace {

using Common::DictionaryExtensions;
using Common::JsonValue;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.EventConfiguration"); }

// Used by the helpers and the section classes, which do not know their event; inside
// `EventConfiguration` the member of the same name hides it and adds the event's name.
bool Fail(const std::string& reason) {
  Log().Error(reason);
  return false;
}

// Registration and scoring read the same ruleset form; only their log lines differ.
enum class RulesetKind { Registration, Scoring };

std::vector<game::Requirement> RequirementsOf(const JsonValue& raw) {
  const JsonValue* list = DictionaryExtensions::SafeGetList(raw, "Requirements");
  return list == nullptr ? std::vector<game::Requirement>{} : game::ParseRequirementList(*list);
}

// Both lists are optional and feed one result: "Actions" holds bare names, stored without
// requirements, and "EventActions" holds objects that may bring their own. An unknown name in
// either fails the ruleset.
bool ReadActions(const JsonValue& ruleset, RulesetKind kind, std::vector<EventAction>& actions) {
  if (const JsonValue* names = DictionaryExtensions::SafeGetList(ruleset, "Actions")) {
    for (const JsonValue& element : *names) {
      // A null is looked up under the name "null", while a number or an object throws and is
      // reported by the `catch` in `ParseRuleset`.
      if (!element.is_string() && !element.is_null()) throw std::invalid_argument("an action was not a name");
      const std::string name = element.is_string() ? element.get<std::string>() : "null";
      const std::optional<EventActionType> type = ParseEventActionType(name);
      if (!type) {
        return Fail(kind == RulesetKind::Registration ? "Unknown registration action " + name
                                                      : "Unknown scoring action " + name);
      }
      actions.push_back({.ActionType = *type, .Requirements = {}});
    }
  }
  if (const JsonValue* eventActions = DictionaryExtensions::SafeGetList(ruleset, "EventActions")) {
    for (const JsonValue& element : *eventActions) {
      // A wrong element is only skipped here, unlike an unknown type or a wrong element in
      // "Actions", which end the parse.
      if (!element.is_object()) {
        Log().Error("Non object in event actions");
        continue;
      }
      const std::string name = DictionaryExtensions::SafeGetString(element, "ActionType");
      const std::optional<EventActionType> type = ParseEventActionType(name);
      if (!type) return Fail("Unknown event action type " + name);
      actions.push_back({.ActionType = *type, .Requirements = RequirementsOf(element)});
    }
  }
  return true;
}

// Decodes the ruleset text and appends its actions and requirements. `rulesetRaw` is set before
// anything is decoded, so the text is kept after a failure, as are the actions read up to then.
bool ParseRuleset(const JsonValue& raw, RulesetKind kind, std::string& rulesetRaw, std::vector<EventAction>& actions,
                  std::vector<game::Requirement>& requirements) {
  rulesetRaw = DictionaryExtensions::SafeGetString(raw, "Ruleset");
  if (rulesetRaw.empty()) return Fail("No ruleset provided");
  try {
    const JsonValue ruleset = Common::Json::Deserialize(rulesetRaw);
    if (!ruleset.is_object()) return Fail("Null result from decoding json " + rulesetRaw);
    if (!ReadActions(ruleset, kind, actions)) return false;
    // Counted over both lists together, so one entry in either is enough.
    if (actions.empty()) {
      return Fail(kind == RulesetKind::Registration ? "Failed to parse any registration actions"
                                                    : "Failed to parse any scoring actions");
    }
    // The loop keeps the returned list alive to its end, so its elements can be moved out.
    for (game::Requirement& requirement : RequirementsOf(ruleset)) requirements.push_back(std::move(requirement));
    return true;
  } catch (const std::exception& error) {
    const char* prefix = kind == RulesetKind::Registration ? "Caught exception parsing event registration "
                                                           : "Caught exception parsing event scoring ";
    return Fail(prefix + std::string(error.what()) + " - " + rulesetRaw);
  }
}

// An empty text counts as missing and takes the fallback.
std::string TextOrDefault(const JsonValue& raw, std::string_view key, std::string_view fallback) {
  std::string text = DictionaryExtensions::SafeGetString(raw, key);
  return text.empty() ? std::string(fallback) : text;
}

}  // namespace

bool EventRegistrationConfiguration::BaseParse(const JsonValue& raw) {
  AllowEarlyRegistration = DictionaryExtensions::SafeGetBool(raw, "AllowEarlyRegistration");
  return ParseRuleset(raw, RulesetKind::Registration, RulesetRaw, RegistrationActions, Requirements);
}

bool EventScoringConfiguration::BaseParse(const JsonValue& raw) {
  PrimaryScoreName = DictionaryExtensions::SafeGetString(raw, "PrimaryScoreName");
  if (PrimaryScoreName.empty()) return Fail("Couldn't find event score primary name");
  return ParseRuleset(raw, RulesetKind::Scoring, RulesetRaw, ScoringActions, Requirements);
}

bool EventScopeJourneyConfiguration::Parse(const JsonValue& raw) {
  const std::string text = DictionaryExtensions::SafeGetString(raw, "GenerationConfig");
  if (text.empty()) return Fail("Journey event had no defined config");
  return ParseJourneyConfig(text);
}

bool EventScopeJourneyConfiguration::ParseJourneyConfig(const std::string& text) {
  JsonValue decoded;
  try {
    decoded = Common::Json::Deserialize(text);
  } catch (const std::exception&) {
    return Fail("Null result from decoding json " + text);
  }
  if (!decoded.is_object()) return Fail("Null result from decoding json " + text);
  return djConfig.Parse(decoded);
}

// Later sections override earlier ones: Solo, League, Global, Journey, then RewardPass, starting
// from League when none is present. With "Solo" and a "League" whose type is unknown the result
// stays Solo; with "Journey" and "RewardPass" it is RewardPass, and the journey part is not
// parsed.
bool EventScopeConfiguration::BaseParse(const JsonValue& raw) {
  Type = EventType::League;
  if (DictionaryExtensions::SafeGetDict(raw, "Solo") != nullptr) Type = EventType::Solo;
  if (const JsonValue* league = DictionaryExtensions::SafeGetDict(raw, "League")) {
    if (const auto named = ParseEventType(DictionaryExtensions::SafeGetString(*league, "Type"))) Type = *named;
  }
  if (const JsonValue* global = DictionaryExtensions::SafeGetDict(raw, "Global")) {
    IsGlobal = true;
    const auto named = ParseEventType(DictionaryExtensions::SafeGetString(*global, "Type"));
    // Unlike "League", this section replaces the type even when its own is unknown.
    Type = named.value_or(EventType::Global);
  }
  const JsonValue* journey = DictionaryExtensions::SafeGetDict(raw, "Journey");
  if (journey != nullptr) Type = EventType::Journey;
  if (DictionaryExtensions::SafeGetDict(raw, "RewardPass") != nullptr) Type = EventType::RewardPass;
  if (Type == EventType::None) return false;
  // "League" or "Global" can name the journey type without a "Journey" section; there are no
  // generation settings then, so the scope fails.
  if (Type == EventType::Journey) return journey != nullptr && ParseJourney(*journey);
  return true;
}

bool EventScopeConfiguration::ParseJourney(const JsonValue& journey) {
  // Stored before it is parsed, so `Journey` is set even when this returns false; callers must go
  // by the result.
  Journey = std::make_unique<EventScopeJourneyConfiguration>();
  return Journey->Parse(journey);
}

// No text is required here. Two prefabs have defaults; the others are kept as read, empty ones
// included.
void EventPresentationConfiguration::BaseParse(const JsonValue& raw) {
  FullNameKey = DictionaryExtensions::SafeGetString(raw, "FullNameKey");
  ShortNameKey = DictionaryExtensions::SafeGetString(raw, "ShortNameKey");
  ShortRulesKey = DictionaryExtensions::SafeGetString(raw, "RulesShortKey");
  SplashPrefab = DictionaryExtensions::SafeGetString(raw, "SplashPrefab");
  HudIconPrefab = DictionaryExtensions::SafeGetString(raw, "HudIconPrefab");
  ScoreIconPrefab = TextOrDefault(raw, "ScoreIconPrefab", DefaultScoreIconPrefab);
  ScoreDooberPrefab = TextOrDefault(raw, "ScoreDooberPrefab", DefaultScoreDooberPrefab);
}

void EventTeamConfiguration::BaseParse(const JsonValue& raw) {
  HasInterTeamLeaderboard = DictionaryExtensions::SafeGetBool(raw, "HasInterTeamLeaderboard");
}

// The containing instance is stored first because the failure messages take the id and template
// name from it; they are of use only if the instance has read both before this call.
bool EventConfiguration::BaseParse(const JsonValue& raw, const EventInstance* containingInstance) {
  ContainingInstance = containingInstance;
  const JsonValue* registration = DictionaryExtensions::SafeGetDict(raw, "Registration");
  if (registration == nullptr) return Fail(" had no registration configuration");
  if (!Registration.BaseParse(*registration)) {
    Log().Error("Failed to parse event " + EventName() + "'s registration configuration ");
    return false;
  }
  const JsonValue* scope = DictionaryExtensions::SafeGetDict(raw, "Scope");
  if (scope == nullptr) return Fail(" had no scope configuration");
  if (!Scope.BaseParse(*scope)) return Fail(" failed to parse scope configuration");
  const JsonValue* scoring = DictionaryExtensions::SafeGetDict(raw, "Scoring");
  if (scoring == nullptr) return Fail(" had no scoring configuration");
  if (!Scoring.BaseParse(*scoring)) return Fail(" failed to parse scoring configuration");
  const JsonValue* presentation = DictionaryExtensions::SafeGetDict(raw, "Presentation");
  if (presentation == nullptr) return Fail(" had no presentation configuration");
  // The section must exist, but nothing in it can fail the event.
  Presentation.BaseParse(*presentation);
  const JsonValue* rewards = DictionaryExtensions::SafeGetDict(raw, "RewardStructure");
  if (rewards == nullptr) return Fail(" had no rewards!");
  if (!Rewards.BaseParse(*rewards)) return Fail(" failed to parse rewards");
  if (const JsonValue* team = DictionaryExtensions::SafeGetDict(raw, "TeamConfig")) {
    TeamConfiguration = std::make_unique<EventTeamConfiguration>();
    TeamConfiguration->BaseParse(*team);
  }
  return true;
}

// The suffix brings its own leading space: id 42 with a template named "Ladder" gives "Event 42 -
// Ladder had no rewards!".
bool EventConfiguration::Fail(std::string_view suffix) const {
  Log().Error("Event " + EventName() + std::string(suffix));
  return false;
}

// Gives a placeholder without an instance, so a failure can still be logged.
std::string EventConfiguration::EventName() const {
  if (ContainingInstance == nullptr) return "? - ?";
  return std::to_string(ContainingInstance->UniqueId) + " - " + ContainingInstance->TemplateName;
}

}  // namespace Vevidu::Services::Social
