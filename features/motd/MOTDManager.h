#pragma once

#include <string>
#include <vector>

#include "player/ports/IMOTDManager.h"
#include "player/ports/MOTD.h"

namespace Vevidu::Game {

// Keeps every message of the day parsed or added since the last Init,
// whatever its dates, so one that goes live while the game runs can still be
// shown, and answers which may be shown now.
class MOTDManager final : public IMOTDManager {
 public:
  // Parses nothing: parsing needs the player record.
  void Init(std::string rawJson);
  void OnPlayerLoaded();
  void AddMOTD(const MOTD& motd) override;
  // In list order: the start-up messages newest first, then the added ones as they came.
  std::vector<MOTD> GetRelevantMOTDs() const;
  static bool checkRequirements(const MOTD& motd);
  // Below 0 when x is newer than y.
  static int CompareMOTDsByLiveTime(const MOTD& x, const MOTD& y);

  const std::vector<MOTD>& AllMotds() const { return allMotds_; }
  bool HasUnseenMOTD = false;

 private:
  static bool CanShowNow(const MOTD& motd);
  void NoteIfUnseen(const MOTD& motd);

  std::vector<MOTD> allMotds_;
  std::string rawJson_;
};

}  // namespace Vevidu::Game
