/*
 * Builds small content packs and sets up a test's world around them. The Add helpers return
 * references to the component just added, so a caller can go on to override the defaults.
 * MatchTestWorld registers itself as the time source, so its GameTime is the game clock.
 */
#include "match/play/MatchTestWorld.h"

#include "content/KnownETs.h"
#include "engine/core/Clock.h"
#include "player/testing/TestResources.h"

namespace Vevidu::Game::Testing {

game::MatchTuningComponent& AddMatchTuning(TestContentPack& pack, std::int32_t id, const std::string& format,
                                           const std::string& mode) {
  // The id also ends the template's name: id 7 becomes e_match_tuning_7.
  game::MatchTuningComponent& tuning = *pack.Add(id, "e_match_tuning_" + std::to_string(id), {game::MatchTuning})
                                            .mutable_components()
                                            ->mutable_match_tuning();
  tuning.set_format_filter(format);
  tuning.set_mode_filter(mode);
  tuning.set_player_turn_time(300);
  tuning.set_bot_difficulty_etid(KnownETs::BotDifficultyDefault);
  return tuning;
}

game::GlobalTuningComponent& AddGlobalTuning(TestContentPack& pack) {
  return *pack.Add(KnownETs::GlobalTuningEtid, "e_global_tuning").mutable_components()->mutable_global_tuning();
}

game::ResourceComponent& AddPremiumCurrency(TestContentPack& pack) {
  return TestResources::Add(pack, KnownETs::PremiumCurrency, 0, 1'000'000);
}

TestContentPack MatchTestWorld::BasicPack() {
  TestContentPack pack;
  AddGlobalTuning(pack);
  AddMatchTuning(pack, 1, "Default", "classic");
  return pack;
}

// Members initialize in declaration order: hubs_ comes up first, and content_ exists before
// services_ and player_ take its manager. Reordering the fields in the header could hand out a
// manager not yet built.
MatchTestWorld::MatchTestWorld(const TestContentPack& pack)
    : content_(pack),
      services_(&content_.Manager()),
      player_(content_.Manager()),
      start_(2024, 5, 1, 12, 0, 0, Common::DateTimeKind::Utc) {
  player_.Record().set_id(PlayerId);
  HubScope::StandInPlayer(&player_, &player_.Record());
  ServiceLocator::SetTime(this);
}

MatchTestWorld::~MatchTestWorld() = default;

Common::DateTime MatchTestWorld::GameTime() const {
  // Computed from start_ on each call, so SetStart takes effect at once; 90 seconds of real time
  // after the default start gives 12:01:30 UTC.
  return start_.AddSeconds(Engine::Clock::Main().RealtimeSinceStartupPrecise());
}

}  // namespace Vevidu::Game::Testing
