/*
 * Turns JSON dictionaries into requirements. The public readers all lead to ParseAtDepth at depth
 * 1; it checks both type fields before building anything, then fills the requirement, looks up its
 * subject id and reads the sub-requirements through ForEachRequirement, which calls ParseAtDepth
 * again one level deeper. A rejected element is left out of its list while its parent and siblings
 * stay.
 */
#include "content/requirements/Requirement.h"

#include <algorithm>
#include <charconv>

#include "common/DictionaryExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "content/EntityTemplateManager.h"
#include "engine/core/Logger.h"

namespace game {
namespace {

using Vevidu::Common::DictionaryExtensions;
using Vevidu::Common::JsonValue;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.Requirement"); }

// Deeper requirements could not be decoded from the schema's binary form
// either (protobuf's recursion limit), and reading them would only risk the stack.
constexpr int kMaxDepth = 100;

// Declared ahead because it and ForEachRequirement call each other.
std::optional<Requirement> ParseAtDepth(const JsonValue& rawRequirement, int depth);

// A member name, or a text of decimal digits taken as the numeric value.
std::optional<RequirementType> RequirementTypeFromText(const std::string& text) {
  RequirementType type{};
  if (RequirementType_Parse(text, &type)) return type;
  // Signs and blanks are refused here, so "-1" is unknown although from_chars would read it.
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Catches numbers too large for an int, such as 2147483648.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // A number without a member is let through, so "99" gives a type that RequirementTypeMemberName
  // prints as 99.
  return static_cast<RequirementType>(value);
}

void FillSubjectId(Requirement& requirement) {
  Vevidu::Game::EntityTemplateManager* templates = Vevidu::Game::ServiceLocator::GlobalEntityTemplateManager();
  const std::string& subject = requirement.check_subject();
  // No template manager means no lookup and no error; a subject without the prefix, such as
  // "coins", is not taken as a template name, and an id already set is kept.
  if (templates == nullptr || !subject.starts_with("e_") || requirement.check_subject_id() >= 1) return;
  if (const EntityTemplate* et = templates->GetEntityTemplateByNameThisIsExpensive(subject)) {
    requirement.set_check_subject_id(et->entity_template_id());
  } else {
    Log().Error("Failed to find entity template by name " + subject);
  }
}

template <class Add>
void ForEachRequirement(const JsonValue& list, int depth, Add add) {
  if (!list.is_array()) return;
  for (const JsonValue& element : list) {
    if (!element.is_object()) {
      Log().Error("Requirement was not an object");
      continue;
    }
    // A rejected element has already been logged by ParseAtDepth, so it is passed over silently
    // here.
    if (auto requirement = ParseAtDepth(element, depth)) add(std::move(*requirement));
  }
}

std::optional<Requirement> ParseAtDepth(const JsonValue& rawRequirement, int depth) {
  // Depth counts from 1, so 100 levels are read and the one at 101 is dropped, which also ends the
  // recursion.
  if (depth > kMaxDepth) {
    Log().Error("Failed to parse requirement - nested more than " + std::to_string(kMaxDepth) + " deep");
    return std::nullopt;
  }
  const std::string typeText = DictionaryExtensions::SafeGetString(rawRequirement, "requirementType");
  // A missing key and a value that is not text look the same here: a requirementType of 8 without
  // quotes is reported as missing.
  if (typeText.empty()) {
    Log().Error("Failed to parse requirement - missing requirement type");
    return std::nullopt;
  }
  const auto type = RequirementTypeFromText(typeText);
  if (!type) {
    Log().Error("Failed to parse req type - unknown " + typeText);
    return std::nullopt;
  }
  const std::string checkText = DictionaryExtensions::SafeGetString(rawRequirement, "checkType");
  if (checkText.empty()) {
    Log().Error("Failed to parse requirement - missing check type");
    return std::nullopt;
  }
  RequirementCheckType checkType{};
  if (!RequirementCheckType_Parse(checkText, &checkType)) {
    Log().Error("Failed to parse check type - unknown " + checkText);
    return std::nullopt;
  }

  Requirement requirement;
  requirement.set_check_subject(DictionaryExtensions::SafeGetString(rawRequirement, "checkSubject"));
  requirement.set_requirement_type(*type);
  requirement.set_check_type(checkType);
  requirement.set_check_amount(DictionaryExtensions::SafeGetInt(rawRequirement, "checkAmount"));
  // Must follow set_check_subject, since it reads the subject from the requirement.
  FillSubjectId(requirement);
  if (const JsonValue* subs = DictionaryExtensions::SafeGetList(rawRequirement, "subRequirements")) {
    ForEachRequirement(*subs, depth + 1,
                       [&requirement](Requirement sub) { *requirement.add_sub_requirements() = std::move(sub); });
  }
  return requirement;
}

}  // namespace

std::string RequirementTypeMemberName(RequirementType type) {
  // RequirementType_Name gives an empty string for a value without a member, hence the number.
  if (!RequirementType_IsValid(type)) return std::to_string(static_cast<int>(type));
  return RequirementType_Name(type);
}

RequirementSet ParseRequirementSet(const JsonValue& raw) {
  RequirementSet set;
  ParseRequirements(raw, *set.mutable_advance(), "Advance");
  ParseRequirements(raw, *set.mutable_unlock(), "Unlock");
  ParseRequirements(raw, *set.mutable_visible(), "Visible");
  ParseRequirements(raw, *set.mutable_skip(), "Skip");
  ParseRequirements(raw, *set.mutable_cost(), "Cost");
  return set;
}

void ParseRequirements(const JsonValue& raw, google::protobuf::RepeatedPtrField<Requirement>& field,
                       std::string_view key) {
  const JsonValue* list = DictionaryExtensions::SafeGetList(raw, key);
  if (list == nullptr) return;
  // Cleared only after a list was found; an empty list therefore empties the field, and a list of
  // rejected elements does so too.
  field.Clear();
  ForEachRequirement(*list, 1, [&field](Requirement requirement) { *field.Add() = std::move(requirement); });
}

std::vector<Requirement> ParseRequirementList(const JsonValue& rawRequirements) {
  std::vector<Requirement> requirements;
  ForEachRequirement(rawRequirements, 1,
                     [&requirements](Requirement requirement) { requirements.push_back(std::move(requirement)); });
  return requirements;
}

std::optional<Requirement> ParseRequirement(const JsonValue& rawRequirement) { return ParseAtDepth(rawRequirement, 1); }

}  // namespace game
