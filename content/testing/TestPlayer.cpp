/*
 * Plays a player whose answers the test sets beforehand: requirement values and resource offers
 * come from maps, and template queries go straight to the provider given at construction. Offer
 * requests are recorded for the test to inspect.
 */
#include "content/testing/TestPlayer.h"

namespace Vevidu::Game {

TestPlayer::TestPlayer(IEntityTemplateProvider& templates, game::Player record)
    : templates_(templates), record_(std::move(record)) {}

// The manager is created on the first call from the record as it stands then; later calls return
// the same one, with its state carried on.
RandomManager& TestPlayer::Random() {
  if (!random_) {
    random_ = std::make_unique<RandomManager>();
    random_->Init(record_);
  }
  return *random_;
}

void TestPlayer::SetRequirementValue(game::RequirementType type, std::int32_t subjectId, std::int32_t value) {
  values_[{type, subjectId}] = value;
}

std::int32_t TestPlayer::GetCurrentRequirementsValue(const game::Requirement& requirement,
                                                     const Common::DateTime& currentTime) {
  // Once a measuring function is set it answers for all requirements, and the stored values are
  // not consulted.
  if (measure_) return measure_(requirement, currentTime);
  const auto found = values_.find({requirement.requirement_type(), requirement.check_subject_id()});
  // A type and subject that were not set read as 0, so a LessThan 5 check on them passes.
  return found == values_.end() ? 0 : found->second;
}

const game::EntityTemplate* TestPlayer::GetEntityTemplateById(std::int32_t etid) {
  return templates_.GetEntityTemplateById(etid);
}

const game::EntityTemplate* TestPlayer::GetEntityTemplateByNameThisIsExpensive(const std::string& etname) {
  return templates_.GetEntityTemplateByNameThisIsExpensive(etname);
}

bool TestPlayer::EntityTemplateExists(const std::string& etname) { return templates_.EntityTemplateExists(etname); }

std::vector<const game::EntityTemplate*> TestPlayer::GetEntityTemplatesByTag(game::EntityTag tag,
                                                                             bool includeAbstract) {
  return templates_.GetEntityTemplatesByTag(tag, includeAbstract);
}

game::EntityInstance TestPlayer::CreateEntityInstance(std::int32_t etid) {
  return templates_.CreateEntityInstance(etid);
}

void TestPlayer::SetResourceOffer(std::int32_t resource, std::int32_t amount, const ResourceConversionOffer& offer) {
  offers_[{resource, amount}] = offer;
}

std::optional<ResourceConversionOffer> TestPlayer::GetResourceOffer(std::int32_t resourceDesired,
                                                                    std::int32_t amountDesired,
                                                                    const Common::DateTime& time,
                                                                    std::int32_t currencyToUse) {
  OfferRequests.push_back({resourceDesired, amountDesired, time, currencyToUse});
  // The amount must match exactly: an offer set for 10 is not found for 5. Time and currency are
  // recorded but do not affect the match.
  const auto found = offers_.find({resourceDesired, amountDesired});
  if (found == offers_.end()) return std::nullopt;
  return found->second;
}

}  // namespace Vevidu::Game
