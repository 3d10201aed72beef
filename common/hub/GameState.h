#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/time/DateTime.h"

namespace game {
class Player;
}

namespace Vevidu::Game {

class FeatureBar;
class IPlayer;
class Player;
class ProgressionBar;

// The active game account, as far as the player model reads it.
struct GameAccount {
  std::int64_t GameAccountId = 0;
};

// The process-wide game state: the current player, the active game account
// and the facts of the process's start. The shell's start-up fills it (the
// identify-player step makes the simulation manager's player current) and
// empties it on restart. The player itself belongs to the simulation manager;
// this only points at it.
//
// It sits below every layer that reads the current player, so besides the
// player model's `Player` it offers the two views the lower layers know: the
// player as content's `IPlayer` and its saved record, whose `id` is "my"
// player in every match. SetPlayer fills all three at once; it needs the
// player model's type, so its body is in player/rules/GameStatePlayer.cpp.
class GameState {
 public:
  // Null until a player is made current.
  static Vevidu::Game::Player* Player();
  static void SetPlayer(Vevidu::Game::Player* player);
  // The current player for code that computes its values from it; called while
  // no player is current it is a logic error naming `caller`.
  static Vevidu::Game::Player& RequirePlayer(std::string_view caller);

  // The current player as content sees it; null while none is current.
  static IPlayer* PlayerAsIPlayer();
  // The current player's saved record; null while none is current.
  static const game::Player* PlayerRecord();

  static const std::optional<Vevidu::Game::GameAccount>& GameAccount();
  static void SetGameAccount(std::optional<Vevidu::Game::GameAccount> account);

  // The UTC moment the process started; the shell stamps it once.
  static Common::DateTime ApplicationStartTime();
  static void SetApplicationStartTime(Common::DateTime time);

  // The instrumentation payload of the discovery reply (JSON text); empty
  // until discovery has answered.
  static const std::string& RawInstrumentationConfiguration();
  static void SetRawInstrumentationConfiguration(std::string payload);

  // The start-up load sequence has ended, successfully or not. False from the
  // start of the process.
  static bool LoadComplete();
  static void SetLoadComplete(bool complete);

  // A restart has begun; the next start of the frame loop clears it.
  static bool IsRestarting();
  static void SetIsRestarting(bool restarting);

  // The run's session id: a new 36-character GUID at every start.
  static const std::string& SessionId();
  static void SetSessionId(std::string sessionId);

  // Above 0, trace lines are sent.
  static std::int32_t TraceMode();
  static void SetTraceMode(std::int32_t mode);

  // The country of the discovery reply's geo data ("DE"); none until it answered.
  static const std::optional<std::string>& GeoIpCountryIso();
  static void SetGeoIpCountryIso(std::optional<std::string> countryIso);
  // One of the 27 member states or "UK" (not "GB"), compared exactly.
  static bool IsEUorUK();
  // "US" in any case.
  static bool IsUSA();

  // The last difficulty chosen, kept in the device preferences under
  // "LastGameDifficulty"; empty on a fresh install.
  static std::string CurrentGameDifficulty();
  static void SetCurrentGameDifficulty(std::string_view difficulty);

  // The discovery reply's ads and ads-platform payloads, as received; empty until it answered.
  static const std::string& RawAdConfiguration();
  static void SetRawAdConfiguration(std::string payload);
  static const std::string& RawAdPlatformConfiguration();
  static void SetRawAdPlatformConfiguration(std::string payload);

  // An interstitial or rewarded video has started to show, so the app's pause is the ad's start.
  static bool IsBeginningAd();
  static void SetIsBeginningAd(bool beginning);

  // Bot matches activated in this session; the match prefetch resets it.
  static std::int32_t BotMatchesActivatedThisSession();
  static void SetBotMatchesActivatedThisSession(std::int32_t count);

  // A reset-password link: its token and hash, and whether the home scene
  // must open the change-password screen (the link came before the boot ended).
  static const std::string& ResetPasswordToken();
  static const std::string& ResetPasswordHash();
  static void SetResetPassword(std::string token, std::string hash);
  static bool GoToResetPassword();
  static void SetGoToResetPassword(bool go);

  // The one feature bar and progression bar of the running game; null until
  // made (each clears its own entry when it goes).
  static Vevidu::Game::FeatureBar* FeatureBar();
  static void SetFeatureBar(Vevidu::Game::FeatureBar* bar);
  static Vevidu::Game::ProgressionBar* ProgressionBar();
  static void SetProgressionBar(Vevidu::Game::ProgressionBar* bar);

  // Whether the caller runs on the thread that started the process's state.
  static bool IsMainThread();

  // Forgets the player and the account, as a restart does.
  static void Clear();

 private:
  friend class HubScope;

  // One current player, seen three ways.
  struct CurrentPlayer {
    Vevidu::Game::Player* player = nullptr;
    IPlayer* asIPlayer = nullptr;
    const game::Player* record = nullptr;
  };

  struct State {
    CurrentPlayer current;
    std::optional<Vevidu::Game::GameAccount> gameAccount;
    Common::DateTime applicationStartTime{0, Common::DateTimeKind::Utc};
    std::string rawInstrumentationConfiguration;
    bool loadComplete = false;
    bool isRestarting = false;
    std::string sessionId;
    std::int32_t traceMode = 0;
    std::optional<std::string> geoIpCountryIso;
    std::string rawAdConfiguration;
    std::string rawAdPlatformConfiguration;
    bool isBeginningAd = false;
    std::int32_t botMatchesActivatedThisSession = 0;
    std::string resetPasswordToken;
    std::string resetPasswordHash;
    bool goToResetPassword = false;
    Vevidu::Game::FeatureBar* featureBar = nullptr;
    Vevidu::Game::ProgressionBar* progressionBar = nullptr;
  };

  static State state_;
};

}  // namespace Vevidu::Game
