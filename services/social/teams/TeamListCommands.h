#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/social/teams/BaseTeamCommand.h"

namespace Vevidu::Services::Social {

// The team actions that answer a list of team summaries; entries that are not
// objects or do not parse are skipped.
class TeamListCommand : public BaseTeamCommand {
 public:
  TeamListCommand() = default;

 protected:
  bool ReadReply(const Common::JsonValue& reply, BaseSocialCommandResponse& response) const override;
  virtual const char* ListKey() const { return "Results"; }
  virtual std::vector<TeamSummary>& ListOf(BaseSocialCommandResponse& response) const {
    return static_cast<SearchForTeamsResponse&>(response).Results;
  }
  std::shared_ptr<BaseSocialCommandResponse> NewResponse() const override {
    return std::make_shared<SearchForTeamsResponse>();
  }
};

// The summaries of the teams named.
class GetTeamSummariesCommand : public TeamListCommand {
 public:
  std::vector<std::int64_t> TeamIds;

  std::string TeamAction() const override { return "GetSummaries"; }
  std::string PostBody() const override;

 protected:
  const char* ListKey() const override { return "TeamSummaries"; }
  std::vector<TeamSummary>& ListOf(BaseSocialCommandResponse& response) const override {
    return static_cast<GetTeamSummariesResponse&>(response).TeamSummaries;
  }
  std::shared_ptr<BaseSocialCommandResponse> NewResponse() const override {
    return std::make_shared<GetTeamSummariesResponse>();
  }

 private:
  const char* ClassName() const override { return "GetTeamSummariesCommand"; }
};

// Teams the service suggests for a player of `MyLevel` (sent as "Level").
class RecommendTeamsCommand : public TeamListCommand {
 public:
  std::int32_t MyLevel = 0;
  std::int32_t Count = 100;
  std::int32_t Offset = 0;

  std::string TeamAction() const override { return "Recommend"; }
  std::string PostBody() const override;

 private:
  const char* ClassName() const override { return "RecommendTeamsCommand"; }
};

// Teams whose name matches `SearchTerm`.
class SearchForTeamsCommand : public TeamListCommand {
 public:
  std::string SearchTerm;
  std::int32_t Count = 100;
  std::int32_t Offset = 0;

  std::string TeamAction() const override { return "Search"; }
  std::string PostBody() const override;

 private:
  const char* ClassName() const override { return "SearchForTeamsCommand"; }
};

}  // namespace Vevidu::Services::Social
