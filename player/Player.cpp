/*
 * Creates, copies and binds the player model around one saved record, and answers template,
 * tuning, counter, flag and timer reads. A model starts from a fresh or loaded record, and Init
 * must then give it the content before template lookups or tuning can find anything. The random
 * streams, the loot roller and the tuning pointer are filled on first use and kept in the model.
 * Counters, flags and timers live directly in the record's maps, so a change to them is part of
 * what is saved, and reading an absent name adds no entry.
 */
#include "player/Player.h"

#include <stdexcept>

#include "common/hub/GameTime.h"
#include "common/time/DateTimeExtensions.h"
#include "content/EntityTemplateManager.h"
#include "content/grants/LootTableManager.h"
#include "content/grants/RandomManager.h"
#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "player/ports/IDailyBonusManager.h"
#include "player/ports/IExperimentManager.h"
#include "player/rules/WrappingAdd.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.Player"); }

std::int64_t UnixSeconds(Common::DateTime time) {
  return static_cast<std::int64_t>(Common::DateTimeExtensions::ToUnixTime(time));
}

// The engine's shared generator (seeded from the clock, or by a tool that
// repeats a run), not the player's own streams (this seed feeds them).
std::uint32_t DrawRandomSeed() {
  // The bound, 2147483646, still fits a signed 32-bit number, so the cast does not change it.
  return static_cast<std::uint32_t>(Engine::Random::Range(1, static_cast<std::int32_t>(Player::RandomSeedBound)));
}

}  // namespace

// The constructors and the destructor are defined here because the header only forward-declares
// the types held by its unique_ptr members, which must be complete wherever those members can be
// destroyed.
Player::Player() = default;

Player::Player(game::Player record) : record_(std::move(record)) {}

Player::~Player() = default;

std::unique_ptr<Player> Player::Clone() const { return std::make_unique<Player>(record_); }

std::unique_ptr<Player> Player::Create(Common::DateTime currentTime, std::int64_t userId) {
  auto player = std::make_unique<Player>();
  auto& record = player->Record();
  record.set_id(userId);
  *record.mutable_install_date() = game::ToTimestamp(currentTime);
  record.set_last_entity_id(FirstEntityId);
  // Calling the mutable accessor is enough to make an empty message present in the record.
  record.mutable_player_history();
  record.mutable_subscriptions();
  record.set_global_rng_seed(DrawRandomSeed());
  return player;
}

void Player::Init(EntityTemplateManager* etm, Common::DateTime /*currentTime*/) {
  ModelEventRegistry::Init();
  SetTemplates(etm);
  // Entity instances find their templates through this player, by id, when
  // they need them; nothing is bound into the saved records.
  record_.mutable_subscriptions();
  // Runs after the record is sure to have a subscription state, since this binds to it.
  InitSubscriptionState();
  BuildLevelAndStageMaps();
  // Requirements read the word progress and the subscriptions through these.
  SetWordProgress(this);
  // Both pointers refer to this same object, which implements the two interfaces. They own
  // nothing, and a clone has them null until its own Init.
  SetSubscriptionStatus(this);
}

void Player::BeginSession() {
  auto* history = record_.mutable_player_history();
  history->set_session_count(WrappingAdd(history->session_count(), 1));
  record_.set_login_count(WrappingAdd(record_.login_count(), 1));
  *record_.mutable_last_seen_date() = game::ToTimestamp(Common::DateTime::UtcNow());
}

void Player::SetTemplates(EntityTemplateManager* templates) { templates_ = templates; }

const game::EntityTemplate* Player::GetEntityTemplateById(std::int32_t etid) {
  return templates_ != nullptr ? templates_->GetEntityTemplateById(etid) : nullptr;
}

const game::EntityTemplate* Player::GetEntityTemplateByNameThisIsExpensive(const std::string& etname) {
  return templates_ != nullptr ? templates_->GetEntityTemplateByNameThisIsExpensive(etname) : nullptr;
}

bool Player::EntityTemplateExists(const std::string& etname) {
  return templates_ != nullptr && templates_->EntityTemplateExists(etname);
}

std::vector<const game::EntityTemplate*> Player::GetEntityTemplatesByTag(game::EntityTag tag, bool includeAbstract) {
  if (templates_ == nullptr) return {};
  return templates_->GetEntityTemplatesByTag(tag, includeAbstract);
}

std::optional<game::EntityInstance> Player::CreateEntityInstance(std::int32_t etid) {
  const auto* et = GetEntityTemplateById(etid);
  // Without content the lookup already yields null, so both cases end here, before the record is
  // handed on and an entity id used up.
  if (et == nullptr || templates_ == nullptr) return std::nullopt;
  return templates_->CreateEntityInstance(et, record_);
}

RandomManager& Player::Random() {
  if (random_ == nullptr) {
    random_ = std::make_unique<RandomManager>();
    // Runs only when the manager is created, so a seed changed in the record later does not reach
    // Init through here.
    random_->Init(record_);
  }
  return *random_;
}

LootTableManager& Player::Loot() {
  if (loot_ == nullptr) loot_ = std::make_unique<LootTableManager>(*this);
  return *loot_;
}

std::map<std::string, std::int32_t> Player::GetDefaultMatchmakingScores() {
  return {{DefaultMatchMakingScore, DefaultMatchmakingScoreValue}};
}

const game::GlobalTuningComponent& Player::Tuning() {
  if (tuning_ != nullptr) return *tuning_;
  const auto* et = GetEntityTemplateById(KnownETs::GlobalTuningEtid);
  // The component's presence is tested because protobuf answers an unset message with a default
  // instance, which would pass for real tuning with default values.
  if (et == nullptr || !et->components().has_global_tuning()) {
    const std::string message =
        "The content has no global tuning (template " + std::to_string(KnownETs::GlobalTuningEtid) + ")";
    Log().Error(message);
    throw std::runtime_error(message);
  }
  // Points into the template and is not a copy, so that template must stay alive as long as the
  // tuning is read.
  tuning_ = &et->components().global_tuning();
  return *tuning_;
}

std::int32_t Player::GetCounterValue(const std::string& counterName) const {
  const auto entry = record_.counters().find(counterName);
  return entry != record_.counters().end() ? entry->second : 0;
}

std::int32_t Player::IncrementCounter(const std::string& counterName, std::int32_t amount) {
  // An absent counter starts from 0 and nothing stops at zero: 5 with an amount of -7 is stored as
  // -2.
  const std::int32_t value = WrappingAdd(GetCounterValue(counterName), amount);
  (*record_.mutable_counters())[counterName] = value;
  return value;
}

std::int32_t Player::DecrementCounter(const std::string& counterName, std::int32_t amount) {
  // Negates in unsigned arithmetic: 3 becomes 4294967293, which is -3 as a signed number. The
  // lowest 32-bit value maps to itself, where a plain minus would overflow.
  return IncrementCounter(counterName, static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(amount)));
}

void Player::SetCounter(const std::string& counterName, std::int32_t amount) {
  (*record_.mutable_counters())[counterName] = amount;
}

std::int32_t Player::GetFlag(const std::string& name, std::int32_t defaultValue) const {
  const auto entry = record_.flags().find(name);
  return entry != record_.flags().end() ? entry->second : defaultValue;
}

bool Player::CheckFlag(const std::string& name, bool defaultValue, std::int32_t checkVal) const {
  const auto entry = record_.flags().find(name);
  // The comparison is strict and a stored value overrides the default: with `checkVal` 0, a stored
  // 1 gives true and a stored 0 gives false, even if the default is true.
  return entry != record_.flags().end() ? entry->second > checkVal : defaultValue;
}

bool Player::HasCompletedTutorial() const { return CheckFlag("tutorial_complete", false, 0); }

bool Player::IsUXScriptComplete(const game::EntityTemplate& et) const {
  return IsUXScriptComplete(et.entity_template_id());
}

bool Player::IsUXScriptComplete(std::int32_t entityTemplateId) const {
  return CheckFlag(UXScriptFlagName(entityTemplateId), false, 0);
}

void Player::MarkUXScriptComplete(const game::EntityTemplate& et) {
  (*record_.mutable_flags())[UXScriptFlagName(et.entity_template_id())] = 1;
}

std::string Player::UXScriptFlagName(std::int32_t entityTemplateId) {
  // Reading and marking share this name, 42 giving "UXScript_42"; flags already saved are found
  // only while the format stays the same.
  return "UXScript_" + std::to_string(entityTemplateId);
}

std::int64_t Player::GetTimer(const std::string& timerName) const {
  const auto entry = record_.client_timers().find(timerName);
  return entry != record_.client_timers().end() ? entry->second : 0;
}

// Unlike GetTimer, this tells an absent timer from one stored as 0.
bool Player::TryGetTimerDateTime(const std::string& timerName, Common::DateTime& timer) const {
  const auto entry = record_.client_timers().find(timerName);
  if (entry == record_.client_timers().end()) {
    timer = Common::DateTime();
    return false;
  }
  timer = Common::DateTimeExtensions::FromUnixTime(entry->second);
  return true;
}

// With the clock at 1000000, a timer of 999400 gives 600, one of 1000060 gives -60, and an absent
// one gives the full 1000000.
std::int64_t Player::GetTimeSinceTimer(const std::string& timerName) const {
  // Wrapping, so that a timer holding any stored value cannot overflow the difference.
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(UnixSeconds(GameTime::Now())) -
                                   static_cast<std::uint64_t>(GetTimer(timerName)));
}

}  // namespace Vevidu::Game
