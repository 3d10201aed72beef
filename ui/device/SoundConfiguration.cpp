/*
 * Builds the audio configuration from two sources: the list of sound names here and the track
 * constants of SoundManager. Each name serves as group name, variation name and file name at once,
 * so adding a sound takes one new entry in the list. Since PlayClip hands its clip name to the
 * audio unchanged, a caller must use the exact spelling found here, including case and spaces.
 */
#include "ui/device/SoundConfiguration.h"

#include <string_view>

#include "ui/device/SoundManager.h"

namespace Vevidu::Game {

const std::vector<std::string>& SoundConfiguration::SoundNames() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for callers.
  static const std::vector<std::string> names{"ButtonClick",
                                              "PopupOpenWhoosh",
                                              "PopupClose",
                                              "CashRegister",
                                              "LevelComplete",
                                              "AdminAction",
                                              "DailyPuzzleCollect",
                                              "LTODialogPrompt",
                                              "ChestOpen",
                                              "ChestAppear",
                                              "ConnectPop1",
                                              "TurnStart",
                                              "TurnOver",
                                              "RoundStart",
                                              "MatchStart",
                                              "MatchOver",
                                              "MatchOverLost",
                                              "Shuffle",
                                              "PageTurn",
                                              "StartLevel",
                                              "NewWord",
                                              "InvalidWord",
                                              "TileBuyUpgrade",
                                              "CollectionLevelReward",
                                              "DailyBonusReveal",
                                              "DailyBonusCardShuffle",
                                              "DailyBonusCardFlip",
                                              "DailyBonusCardRestReveal",
                                              "GiftWoosh",
                                              "Prize Wheel_01",
                                              "PiggyBankFill",
                                              "PiggyBankFull",
                                              "MyPlacedScoreLow",
                                              "MyPlacedScoreNormal",
                                              "MyPlacedScoreHigh",
                                              "FeedbackOverlayMedium",
                                              "FeedbackOverlayHigh",
                                              "FeedbackOverlaySuperHigh"};
  return names;
}

Engine::AudioConfig SoundConfiguration::Game() {
  Engine::AudioConfig config;
  for (const auto& name : SoundNames()) {
    // "ButtonClick" becomes a group "ButtonClick" with a single variation "ButtonClick" at
    // "Sounds/ButtonClick". "Prize Wheel_01" keeps its space in the path, so its file needs it
    // too.
    config.groups.push_back({.name = name, .variations = {{.name = name, .file = "Sounds/" + name}}});
  }
  // Taking the tracks from SoundManager's constants keeps the playlist names equal to those that
  // callers pass to SwitchBGM.
  for (const std::string_view track : {SoundManager::BGM_Main, SoundManager::BGM_Game}) {
    // The track is turned into a string first because a literal and a string_view cannot be joined
    // with +. "GameTheme_01" gives the path "Music/GameTheme_01".
    config.playlist.push_back({std::string(track), "Music/" + std::string(track)});
  }
  // Must name a playlist entry; this one is added first in the loop above.
  config.startTrack = SoundManager::BGM_Main;
  return config;
}

}  // namespace Vevidu::Game
