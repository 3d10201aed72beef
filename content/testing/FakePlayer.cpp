/*
 * Answers content's questions about a player from what the test has set: requirement values and
 * offers come from maps, template lookups go straight to the provider given at construction, and
 * the random manager is built from the player's own record when first asked for.
 */
#include "content/testing/FakePlayer.h"

namespace Vevidu::Game {

// The provider is held by reference and must outlive the player; the record is taken over as the
// player's own.
FakePlayer::FakePlayer(IEntityTemplateProvider& templates, game::Player record)
    : templates_(templates), record_(std::move(record)) {}

RandomManager& FakePlayer::Random() {
  // Init runs once, on the first call, and later calls return the same manager. Random state that
  // Init should find must therefore be in the record before anything calls this.
  if (!random_) {
    random_ = std::make_unique<RandomManager>();
    random_->Init(record_);
  }
  return *random_;
}

void FakePlayer::SetRequirementValue(game::RequirementType type, std::int32_t subjectId, std::int32_t value) {
  values_[{type, subjectId}] = value;
}

std::int32_t FakePlayer::GetCurrentRequirementsValue(const game::Requirement& requirement,
                                                     const Common::DateTime& currentTime) {
  // Once a measure function is set it answers every request, and the values set by hand are no
  // longer consulted.
  if (measure_) return measure_(requirement, currentTime);
  // Type and subject id must both match: with 5 set for subject 7, the same type asked for subject
  // 8 gives 0.
  const auto found = values_.find({requirement.requirement_type(), requirement.check_subject_id()});
  return found == values_.end() ? 0 : found->second;
}

const game::EntityTemplate* FakePlayer::GetEntityTemplateById(std::int32_t etid) {
  return templates_.GetEntityTemplateById(etid);
}

const game::EntityTemplate* FakePlayer::GetEntityTemplateByNameThisIsExpensive(const std::string& etname) {
  return templates_.GetEntityTemplateByNameThisIsExpensive(etname);
}

bool FakePlayer::EntityTemplateExists(const std::string& etname) { return templates_.EntityTemplateExists(etname); }

std::vector<const game::EntityTemplate*> FakePlayer::GetEntityTemplatesByTag(game::EntityTag tag,
                                                                             bool includeAbstract) {
  return templates_.GetEntityTemplatesByTag(tag, includeAbstract);
}

std::optional<game::EntityInstance> FakePlayer::CreateEntityInstance(std::int32_t etid) {
  return templates_.CreateEntityInstance(etid);
}

void FakePlayer::SetResourceOffer(std::int32_t resource, std::int32_t amount, const ResourceConversionOffer& offer) {
  offers_[{resource, amount}] = offer;
}

std::optional<ResourceConversionOffer> FakePlayer::GetResourceOffer(std::int32_t resourceDesired,
                                                                    std::int32_t amountDesired,
                                                                    const Common::DateTime& time,
                                                                    std::int32_t currencyToUse) {
  // Recorded before the lookup, so requests that find no offer are logged too.
  OfferRequests.push_back({resourceDesired, amountDesired, time, currencyToUse});
  // Time and currency are logged but play no part in the match. The amount must be exact: an offer
  // set for 50 is not found when 51 is asked for.
  const auto found = offers_.find({resourceDesired, amountDesired});
  if (found == offers_.end()) return std::nullopt;
  return found->second;
}

}  // namespace Vevidu::Game
