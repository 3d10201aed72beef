/*
 * Works out the level at which a teased feature unlocks and builds the texts of its teaser. A
 * level of 0 means that none is known, and the level text turns it into the "soon" phrase, so the
 * two functions can be chained directly.
 */
#include "schema/game/player/FeatureTeaserComponent.h"

#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"

namespace game {
namespace {

std::int32_t LevelFrom(const google::protobuf::RepeatedPtrField<Requirement>& requirements) {
  for (const Requirement& requirement : requirements) {
    // The requirement counts completed levels, so 9 completed means that level 10 unlocks it.
    if (requirement.requirement_type() == TotalLevelsCompletedRequirement) return requirement.check_amount() + 1;
  }
  return 0;
}

}  // namespace

std::int32_t GetTeasedUnlockLevel(const FeatureTeaser& teaser, const EntityTemplate* teased) {
  if (teaser.override_level_unlock() > 0) return teaser.override_level_unlock();
  if (teased == nullptr) return 0;
  const ComponentSet& components = teased->components();
  // The first component present decides alone: if its list has no level requirement the result is
  // 0, and the later components are not tried.
  if (components.has_feature()) return LevelFrom(components.feature().requirements().unlock());
  if (components.has_daily_bonus()) return LevelFrom(components.daily_bonus().requirements().unlock());
  if (components.has_uxscript()) return LevelFrom(components.uxscript().requirements().visible());
  return 0;
}

std::string GetFeatureTeaserTitleKey(const std::string& templateName) { return templateName + "_feature_name"; }

std::string GetFeatureTeaserLevelText(std::int32_t level) {
  using Vevidu::Common::Loc;
  if (level < 1) return Loc::alize(Loc::GeneralSheet, "feature_unlocks_soon");
  return Loc::alize(Loc::GeneralSheet, "feature_unlocks_at",
                    {{"levelNum", Vevidu::Common::CultureInfo::CurrentCulture().FormatN0(std::int64_t{level})}});
}

}  // namespace game
