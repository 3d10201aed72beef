#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/authoring/ProcessedEntityTemplateSet.h"
#include "content/authoring/RawEntityTemplate.h"
#include "engine/core/Task.h"

namespace Vevidu::Game {

class IContentManagementService;

// The stage of the content build that gives every template name an id, asked
// of the content management service, and rewrites each file so that every
// quoted name becomes its id. Keeps no state between runs; main thread only.
class EntityTemplatePreprocessor {
 public:
  using ContentIdMapping = std::unordered_map<std::string, std::int32_t>;

  // `cmsBaseUrl` is the service's address and `productId` the build's product
  // id, both settings; `service` answers the exchange and outlives every run.
  EntityTemplatePreprocessor(IContentManagementService& service, std::string cmsBaseUrl, std::int32_t productId);

  // Faults with InvalidDataException for a file without a usable name, a
  // repeated name or id, a reference the service does not map, or text that
  // stops being JSON; with ContentServiceException when the service fails.
  Engine::Task<ProcessedEntityTemplateSet> PreprocessEntityTemplates(std::vector<RawEntityTemplate> ets);
  // The service's mapping of names to ids; faults with ContentServiceException.
  Engine::Task<ContentIdMapping> MapContentIds(std::vector<std::string> uniqueIds);
  // The run-time replacement through the current player's templates.
  static std::string ReplaceEntityTemplateNames(std::string sourceText);

  const std::string& CMS_BASE_URL() const { return cmsBaseUrl_; }

  // The body of the request: each name and a line feed, the last one included.
  static std::string MapContentIdsBody(const std::vector<std::string>& uniqueIds);
  // The reply: one "name<TAB>id" record a line; blank lines are skipped and a
  // later record of a name replaces an earlier one.
  static ContentIdMapping ParseContentIdReply(const std::string& reply);

 private:
  static void StartSet(ProcessedEntityTemplateSet& set, std::vector<std::string>& uniqueNames, RawEntityTemplate& raw);
  static void MapTemplate(ProcessedEntityTemplateSet& set, const ContentIdMapping& mapping,
                          ProcessedEntityTemplate& processed);
  static void MapText(const ProcessedEntityTemplateSet& set, const ContentIdMapping& mapping,
                      ProcessedEntityTemplate& processed);
  static void ParseMappedText(ProcessedEntityTemplate& processed);

  IContentManagementService& service_;
  std::string cmsBaseUrl_;
  std::int32_t productId_;
};

}  // namespace Vevidu::Game
