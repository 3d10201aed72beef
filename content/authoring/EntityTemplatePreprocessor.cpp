/*
 * Gives each template name a numeric id and rewrites the file texts to use it. A run registers
 * every name first, then asks the service for all ids in one request, and only then maps and
 * parses the texts, because a file may refer to a template that stands later in the list. The two
 * maps in the set carry state from step to step: names go in with a placeholder and get their id
 * in the second pass. Any failure throws out of the run, so a caller gets a complete set or none.
 */
#include "content/authoring/EntityTemplatePreprocessor.h"

#include <charconv>
#include <utility>

#include "common/text/ReplaceAll.h"
#include "content/EntityTemplateReferences.h"
#include "content/authoring/ContentBuildErrors.h"
#include "content/authoring/ContentSetBuilder.h"
#include "content/authoring/IContentManagementService.h"
#include "engine/core/Logger.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.EntityTemplatePreprocessor"); }

// Logs and throws the same text; the file and template names travel on the exception as separate
// fields.
[[noreturn]] void FailLogged(const std::string& message, const ProcessedEntityTemplate& processed) {
  Log().Error(message);
  throw InvalidDataException(message, processed.FileName, processed.EntityTemplateName);
}

// The result is a view into the caller's buffer and must not outlive it. Blank input gives an
// empty view.
std::string_view Trim(std::string_view text) {
  constexpr std::string_view space = " \t\r\n\f\v";
  const std::size_t first = text.find_first_not_of(space);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// std::from_chars accepts a minus sign but neither leading spaces nor a plus sign, so both are
// removed first: " +12 " gives 12.
std::optional<std::int32_t> ParseId(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check rejects trailing characters, as in "1x"; a number too large for 32 bits comes
  // back as an error code.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Keeps empty parts, so n separators give n + 1 parts: "a\n" splits into "a" and "", and empty
// text gives one empty part. The parts are views into the text.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace

EntityTemplatePreprocessor::EntityTemplatePreprocessor(IContentManagementService& service, std::string cmsBaseUrl,
                                                       std::int32_t productId)
    : service_(service), cmsBaseUrl_(std::move(cmsBaseUrl)), productId_(productId) {}

Engine::Task<ProcessedEntityTemplateSet> EntityTemplatePreprocessor::PreprocessEntityTemplates(
    std::vector<RawEntityTemplate> ets) {
  ProcessedEntityTemplateSet set;
  std::vector<std::string> uniqueNames;
  for (RawEntityTemplate& raw : ets) StartSet(set, uniqueNames, raw);

  const ContentIdMapping mapping = co_await MapContentIds(uniqueNames);
  Log().Info("Got " + std::to_string(mapping.size()) + " mappings back");
  // Ids are claimed in list order, so when two templates share an id the later one is named in the
  // error.
  for (ProcessedEntityTemplate& processed : set.ProcessedEntityTemplates) MapTemplate(set, mapping, processed);
  co_return set;
}

// These failures are not logged: the error carries the text.
void EntityTemplatePreprocessor::StartSet(ProcessedEntityTemplateSet& set, std::vector<std::string>& uniqueNames,
                                          RawEntityTemplate& raw) {
  const auto id = raw.Data.find(ContentSetBuilder::EntityTemplateIdKey);
  if (id == raw.Data.end()) {
    throw InvalidDataException("Raw entity template didn't have an entity template id " + raw.FileName, raw.FileName);
  }
  if (!id->is_string() || id->get_ref<const std::string&>().empty()) {
    throw InvalidDataException("Raw entity template didn't have a valid string " + raw.FileName, raw.FileName);
  }
  const std::string name = id->get<std::string>();
  if (set.NameToId.contains(name)) {
    throw InvalidDataException("Duplicate entity template name " + raw.FileName, raw.FileName, name);
  }
  // The placeholder makes the name count as defined for the duplicate check above and for the
  // reference check in MapText, before its id is known.
  set.NameToId[name] = -1;
  uniqueNames.push_back(name);
  ProcessedEntityTemplate& processed = set.ProcessedEntityTemplates.emplace_back();
  // The moves empty the raw file's fields, so the checks that put its path in an error must come
  // first. The parsed Data is not carried over, since ParseMappedText parses again from the mapped
  // text.
  processed.FileName = std::move(raw.FileName);
  processed.FileCheckSum = std::move(raw.FileCheckSum);
  processed.SourceText = std::move(raw.SourceText);
  processed.EntityTemplateName = name;
}

void EntityTemplatePreprocessor::MapTemplate(ProcessedEntityTemplateSet& set, const ContentIdMapping& mapping,
                                             ProcessedEntityTemplate& processed) {
  const std::string& name = processed.EntityTemplateName;
  const auto mapped = mapping.find(name);
  if (mapped == mapping.end()) FailLogged("failed to map " + name, processed);
  const std::int32_t id = mapped->second;
  // This must run before the id is stored, or the second template would silently take over the
  // first one's entry.
  if (set.IdToName.contains(id)) {
    FailLogged("Encountered duplicate id " + std::to_string(id) + " on et named " + name, processed);
  }
  set.IdToName[id] = name;
  set.NameToId[name] = id;
  processed.EntityTemplateId = id;
  MapText(set, mapping, processed);
  ParseMappedText(processed);
}

// Searches the untouched SourceText and replaces in MappedText. The reference includes its quotes
// and the id is written without them, so with e_B mapped to 9 the text "x": "e_B" becomes "x": 9.
void EntityTemplatePreprocessor::MapText(const ProcessedEntityTemplateSet& set, const ContentIdMapping& mapping,
                                         ProcessedEntityTemplate& processed) {
  const std::string& etName = processed.EntityTemplateName;
  processed.MappedText = processed.SourceText;
  for (const std::string& reference : EntityTemplateReferences::Find(processed.SourceText)) {
    const std::string name = EntityTemplateReferences::NameOf(reference);
    const auto mapped = mapping.find(name);
    if (mapped == mapping.end()) {
      // The log names the reference that failed, while the exception names only the template that
      // holds it.
      Log().Error("failed to map " + name + " in " + etName);
      throw InvalidDataException("failed to map " + etName, processed.FileName, etName);
    }
    // A reply can hold names that no file in this run defines. Their ids would point at no
    // template, so a mapping alone is not enough.
    if (!set.NameToId.contains(name)) {
      FailLogged("failed to map " + name + " in " + etName + " this entity template seems to no longer exist",
                 processed);
    }
    processed.MappedText = Common::ReplaceAll(processed.MappedText, reference, std::to_string(mapped->second));
  }
}

void EntityTemplatePreprocessor::ParseMappedText(ProcessedEntityTemplate& processed) {
  try {
    Common::JsonValue parsed = Common::Json::Deserialize(processed.MappedText);
    if (parsed.is_null()) {
      Log().Error("was null for " + processed.MappedText + "  etname " + processed.EntityTemplateName);
    }
    // Thrown inside the try on purpose of sharing its handler: a list, a number or null ends as
    // the same InvalidDataException as broken JSON.
    if (!parsed.is_object()) throw std::invalid_argument("the mapped text is not a dictionary");
    // The clone has to be taken before the move empties parsed. It shares nothing with Data, which
    // later changes in place.
    processed.OriginalData = ContentSetBuilder::DeepCloneJSONGraph(parsed);
    processed.Data = std::move(parsed);
  } catch (const std::exception& error) {
    Log().Error("Caught error parsing json " + processed.MappedText + " " + error.what());
    throw InvalidDataException(error.what(), processed.FileName, processed.EntityTemplateName);
  }
}

Engine::Task<EntityTemplatePreprocessor::ContentIdMapping> EntityTemplatePreprocessor::MapContentIds(
    std::vector<std::string> uniqueIds) {
  Log().Info("Mapping " + std::to_string(uniqueIds.size()) + " IDs");
  const Common::HttpFields query = {{"Action", "MapContentIds"}, {"ProductId", std::to_string(productId_)}};
  const Common::HttpResponse reply = co_await service_.Post(cmsBaseUrl_, MapContentIdsBody(uniqueIds), query);
  // A reply without text counts as empty. On success that gives an empty mapping, which
  // MapTemplate then reports as a name it failed to map.
  if (!reply.Success) throw ContentServiceException("Failed to remap content ids - " + reply.RawText.value_or(""));
  co_return ParseContentIdReply(reply.RawText.value_or(""));
}

std::string EntityTemplatePreprocessor::MapContentIdsBody(const std::vector<std::string>& uniqueIds) {
  std::string body;
  for (const std::string& name : uniqueIds) body += name + "\n";
  return body;
}

EntityTemplatePreprocessor::ContentIdMapping EntityTemplatePreprocessor::ParseContentIdReply(const std::string& reply) {
  ContentIdMapping mapping;
  for (const std::string_view line : Split(reply, '\n')) {
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty()) continue;
    // Splits the untrimmed line, so spaces before a name stay part of it. A carriage return at the
    // end falls into the id part, where ParseId trims it away.
    const std::vector<std::string_view> parts = Split(line, '\t');
    const std::optional<std::int32_t> id = parts.size() == 2 ? ParseId(parts[1]) : std::nullopt;
    if (!id) throw ContentServiceException("Got invalid record set back " + std::string(trimmed));
    mapping[std::string(parts[0])] = *id;
  }
  return mapping;
}

std::string EntityTemplatePreprocessor::ReplaceEntityTemplateNames(std::string sourceText) {
  return EntityTemplateReferences::ReplaceEntityTemplateNames(std::move(sourceText));
}

}  // namespace Vevidu::Game
