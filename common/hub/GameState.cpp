/*
 * Keeps the process-wide facts in one static record, state_, which the accessors read and write
 * directly, so every caller sees the same values. Setters that store text in the record take it by
 * value and move it in; the matching getters return references into the record, so a later set
 * changes what a held reference shows. Two things live outside the record: the last difficulty,
 * which goes through the device preferences on each call, and the id of the main thread, fixed
 * during static initialisation.
 */
#include "common/hub/GameState.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "engine/device/Prefs.h"

// SetPlayer is in player/rules/GameStatePlayer.cpp.

namespace Vevidu::Game {

GameState::State GameState::state_;

namespace {

// Matching is exact and case-sensitive, so entries must stay upper case. The array size is part of
// the type: raising it without adding a code would leave an empty entry, and adding a code without
// raising it doesn't compile.
constexpr std::array<std::string_view, 28> kUkOrEuIso = {"UK", "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI",
                                                         "FR", "DE", "GR", "HU", "IE", "IT", "LV", "LT", "LU", "MT",
                                                         "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE"};
constexpr const char* kLastGameDifficultyKey = "LastGameDifficulty";

// The thread that loaded the process's state.
const std::thread::id kMainThread = std::this_thread::get_id();

}  // namespace

Player* GameState::Player() { return state_.current.player; }

// Turns a missing player into an exception that names the caller, instead of a null dereference
// further on. The reference is borrowed: it points at the player that is current now and doesn't
// follow a later change.
Player& GameState::RequirePlayer(std::string_view caller) {
  if (state_.current.player == nullptr) {
    throw std::logic_error(std::string(caller) + " needs a current player, and there is none");
  }
  return *state_.current.player;
}

IPlayer* GameState::PlayerAsIPlayer() { return state_.current.asIPlayer; }

const game::Player* GameState::PlayerRecord() { return state_.current.record; }

const std::optional<GameAccount>& GameState::GameAccount() { return state_.gameAccount; }

void GameState::SetGameAccount(std::optional<Vevidu::Game::GameAccount> account) { state_.gameAccount = account; }

Common::DateTime GameState::ApplicationStartTime() { return state_.applicationStartTime; }
void GameState::SetApplicationStartTime(Common::DateTime time) { state_.applicationStartTime = time; }

const std::string& GameState::RawInstrumentationConfiguration() { return state_.rawInstrumentationConfiguration; }
void GameState::SetRawInstrumentationConfiguration(std::string payload) {
  state_.rawInstrumentationConfiguration = std::move(payload);
}

bool GameState::LoadComplete() { return state_.loadComplete; }
void GameState::SetLoadComplete(bool complete) { state_.loadComplete = complete; }

bool GameState::IsRestarting() { return state_.isRestarting; }
void GameState::SetIsRestarting(bool restarting) { state_.isRestarting = restarting; }

const std::string& GameState::SessionId() { return state_.sessionId; }
void GameState::SetSessionId(std::string sessionId) { state_.sessionId = std::move(sessionId); }

std::int32_t GameState::TraceMode() { return state_.traceMode; }
void GameState::SetTraceMode(std::int32_t mode) { state_.traceMode = mode; }

const std::optional<std::string>& GameState::GeoIpCountryIso() { return state_.geoIpCountryIso; }
void GameState::SetGeoIpCountryIso(std::optional<std::string> countryIso) {
  state_.geoIpCountryIso = std::move(countryIso);
}

bool GameState::IsEUorUK() {
  const auto& iso = state_.geoIpCountryIso;
  // An unknown country counts as outside the region, so a caller can't tell "not in the list" from
  // "not answered yet" by this result alone.
  if (!iso.has_value() || iso->empty()) return false;
  return std::find(kUkOrEuIso.begin(), kUkOrEuIso.end(), *iso) != kUkOrEuIso.end();
}

bool GameState::IsUSA() {
  const auto& iso = state_.geoIpCountryIso;
  // The length check makes the two index reads below valid and also rejects longer codes: "us"
  // passes, "USA" doesn't.
  if (!iso.has_value() || iso->size() != 2) return false;
  // std::toupper is undefined for negative values other than EOF, which a plain char can hold for
  // non-ASCII bytes; the cast keeps the argument in range.
  return std::toupper(static_cast<unsigned char>((*iso)[0])) == 'U' &&
         std::toupper(static_cast<unsigned char>((*iso)[1])) == 'S';
}

// Read from the preferences at each call and not cached in state_, so Clear leaves the value in
// place.
std::string GameState::CurrentGameDifficulty() { return Engine::Prefs::Device().GetString(kLastGameDifficultyKey); }
void GameState::SetCurrentGameDifficulty(std::string_view difficulty) {
  Engine::Prefs::Device().SetString(kLastGameDifficultyKey, difficulty);
}

const std::string& GameState::RawAdConfiguration() { return state_.rawAdConfiguration; }
void GameState::SetRawAdConfiguration(std::string payload) { state_.rawAdConfiguration = std::move(payload); }
const std::string& GameState::RawAdPlatformConfiguration() { return state_.rawAdPlatformConfiguration; }
void GameState::SetRawAdPlatformConfiguration(std::string payload) {
  state_.rawAdPlatformConfiguration = std::move(payload);
}

bool GameState::IsBeginningAd() { return state_.isBeginningAd; }
void GameState::SetIsBeginningAd(bool beginning) { state_.isBeginningAd = beginning; }

std::int32_t GameState::BotMatchesActivatedThisSession() { return state_.botMatchesActivatedThisSession; }
void GameState::SetBotMatchesActivatedThisSession(std::int32_t count) { state_.botMatchesActivatedThisSession = count; }

const std::string& GameState::ResetPasswordToken() { return state_.resetPasswordToken; }
const std::string& GameState::ResetPasswordHash() { return state_.resetPasswordHash; }
// Replaces token and hash together so that they stay a pair. It doesn't touch goToResetPassword; a
// caller that wants the screen opened sets that flag separately.
void GameState::SetResetPassword(std::string token, std::string hash) {
  state_.resetPasswordToken = std::move(token);
  state_.resetPasswordHash = std::move(hash);
}
bool GameState::GoToResetPassword() { return state_.goToResetPassword; }
void GameState::SetGoToResetPassword(bool go) { state_.goToResetPassword = go; }

Vevidu::Game::FeatureBar* GameState::FeatureBar() { return state_.featureBar; }
// Stores a plain pointer without taking ownership; replacing it or setting null destroys nothing.
void GameState::SetFeatureBar(Vevidu::Game::FeatureBar* bar) { state_.featureBar = bar; }
Vevidu::Game::ProgressionBar* GameState::ProgressionBar() { return state_.progressionBar; }
void GameState::SetProgressionBar(Vevidu::Game::ProgressionBar* bar) { state_.progressionBar = bar; }

// Compares against the id captured when this file's statics were initialised, so the answer
// depends on which thread ran that initialisation.
bool GameState::IsMainThread() { return std::this_thread::get_id() == kMainThread; }

// Only the account and the current player are reset; session id, configurations, flags and bar
// pointers keep their values and need their own setters.
void GameState::Clear() {
  state_.gameAccount.reset();
  // Assigning a fresh value nulls all three views in one step, so none of them still points at the
  // old player while another is null. The player object itself isn't destroyed.
  state_.current = CurrentPlayer{};
}

}  // namespace Vevidu::Game
