/*
 * Collects score updates for a single request; nothing merges or removes them, so a command that
 * is sent again repeats every update added so far.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/social/BaseSocialCommand.h"
#include "services/social/leaderboards/LeaderboardRecords.h"

namespace Vevidu::Services::Social {

// Adds nothing to the base response, but gives this command's reply a type of its own.
struct UpdateLeaderboardResponse : BaseSocialCommandResponse {};

// Scores on one or more boards in one request, sent in the order they were added.
class UpdateLeaderboardScoreCommand : public BaseSocialCommand {
 public:
  void AddUpdate(LeaderboardUpdate update) { updates_.push_back(std::move(update)); }
  void AddUpdate(std::string name, std::int64_t score, LeaderboardParams params) {
    // Goes through the other overload, so both forms append in the same way.
    AddUpdate({.LeaderboardName = std::move(name), .LeaderboardScore = score, .Params = std::move(params)});
  }
  const std::vector<LeaderboardUpdate>& Updates() const { return updates_; }

  std::string ActionName() const override { return "RecordLeaderboard"; }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;

 private:
  std::vector<LeaderboardUpdate> updates_;
};

}  // namespace Vevidu::Services::Social
