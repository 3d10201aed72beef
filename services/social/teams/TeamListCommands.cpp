/*
 * Builds the bodies of the list requests and reads their replies through one shared parser.
 * ReadReply asks the concrete command for the key and the vector to fill. ListOf casts statically,
 * so a command that overrides it must also create the matching type in NewResponse.
 */
#include "services/social/teams/TeamListCommands.h"

#include "common/DictionaryExtensions.h"

namespace Vevidu::Services::Social {

bool TeamListCommand::ReadReply(const Common::JsonValue& reply, BaseSocialCommandResponse& response) const {
  ReadSuccessful(reply, response);
  // Successful has to be read first, as it decides whether the list is looked at; the error code
  // is read either way.
  if (response.Successful) {
    if (const Common::JsonValue* list = Common::DictionaryExtensions::SafeGetList(reply, ListKey())) {
      std::vector<TeamSummary>& into = ListOf(response);
      for (const Common::JsonValue& entry : *list) {
        TeamSummary summary;
        if (entry.is_object() && summary.BaseParse(entry)) into.push_back(std::move(summary));
      }
    }
  }
  ReadErrorCode(reply, response);
  return true;
}

std::string GetTeamSummariesCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["TeamIds"] = TeamIds;
  return Write(body);
}

std::string RecommendTeamsCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["Level"] = MyLevel;
  body["Count"] = Count;
  body["Offset"] = Offset;
  return Write(body);
}

std::string SearchForTeamsCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["SearchTerm"] = SearchTerm;
  body["Count"] = Count;
  body["Offset"] = Offset;
  return Write(body);
}

}  // namespace Vevidu::Services::Social
