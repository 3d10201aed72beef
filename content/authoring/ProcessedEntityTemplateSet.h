#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/Json.h"

namespace Vevidu::Game {

// One authoring file after its names were given ids.
struct ProcessedEntityTemplate {
  std::int32_t EntityTemplateId = -1;
  std::string EntityTemplateName;
  // The template's dictionary as it was before inheritance.
  Common::JsonValue OriginalData;
  // The template's dictionary with names replaced by ids; inheritance merges into it in place.
  Common::JsonValue Data;
  std::string FileName;
  std::string FileCheckSum;
  std::string SourceText;
  // SourceText with every template name replaced by its id.
  std::string MappedText;
};

// The whole authoring tree after preprocessing, in the order the files were read.
struct ProcessedEntityTemplateSet {
  // -1 while a name's id is pending.
  std::unordered_map<std::string, std::int32_t> NameToId;
  std::map<std::int32_t, std::string> IdToName;
  std::vector<ProcessedEntityTemplate> ProcessedEntityTemplates;
};

}  // namespace Vevidu::Game
