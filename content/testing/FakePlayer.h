#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/IPlayer.h"
#include "content/grants/RandomManager.h"

namespace Vevidu::Game {

// A double of content's `IPlayer`, for tests below the player model (stand it
// in as the current player with `HubScope::StandInPlayer`): a record of its own, lookups forwarded to a
// template provider, a command time set by hand, and requirement values set
// per requirement type and subject id (0 for anything not set), or measured
// by a function the test gives. Conversion offers are set by hand per
// resource and amount (none for anything not set); every request is recorded.
// Use it below the player model; from the player model up, use the real one.
class FakePlayer : public IPlayer {
 public:
  using Measure = std::function<std::int32_t(const game::Requirement&, const Common::DateTime&)>;

  explicit FakePlayer(IEntityTemplateProvider& templates, game::Player record = {});

  game::Player& Record() override { return record_; }
  RandomManager& Random() override;
  Common::DateTime CommandTime() const override { return commandTime_; }
  void SetCommandTime(Common::DateTime time) { commandTime_ = time; }

  void SetRequirementValue(game::RequirementType type, std::int32_t subjectId, std::int32_t value);
  void SetMeasure(Measure measure) { measure_ = std::move(measure); }
  std::int32_t GetCurrentRequirementsValue(const game::Requirement& requirement,
                                           const Common::DateTime& currentTime) override;

  const game::EntityTemplate* GetEntityTemplateById(std::int32_t etid) override;
  const game::EntityTemplate* GetEntityTemplateByNameThisIsExpensive(const std::string& etname) override;
  bool EntityTemplateExists(const std::string& etname) override;
  std::vector<const game::EntityTemplate*> GetEntityTemplatesByTag(game::EntityTag tag, bool includeAbstract) override;
  std::optional<game::EntityInstance> CreateEntityInstance(std::int32_t etid) override;

  struct OfferRequest {
    std::int32_t resourceDesired;
    std::int32_t amountDesired;
    Common::DateTime time;
    std::int32_t currencyToUse;
  };
  void SetResourceOffer(std::int32_t resource, std::int32_t amount, const ResourceConversionOffer& offer);
  std::optional<ResourceConversionOffer> GetResourceOffer(std::int32_t resourceDesired, std::int32_t amountDesired,
                                                          const Common::DateTime& time,
                                                          std::int32_t currencyToUse) override;
  std::vector<OfferRequest> OfferRequests;

 private:
  IEntityTemplateProvider& templates_;
  game::Player record_;
  std::unique_ptr<RandomManager> random_;
  Common::DateTime commandTime_;
  std::map<std::pair<game::RequirementType, std::int32_t>, std::int32_t> values_;
  Measure measure_;
  std::map<std::pair<std::int32_t, std::int32_t>, ResourceConversionOffer> offers_;
};

}  // namespace Vevidu::Game
