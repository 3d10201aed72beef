#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"
#include "features/xpromo/XPromoDialog.h"

namespace Vevidu::Game {

class XPromo;

// The cross-promotions that were live when the player record loaded, in the
// discovery text's order, and the one to show now. The list never changes
// after OnPlayerLoaded.
class XPromoManager {
 public:
  // Keeps the text; parsing waits for the player record and the clock.
  void Init(std::string rawJson);
  // Parses the text given to Init, keeping the promotions live at this moment.
  void OnPlayerLoaded();
  // The first promotion, in the text's order, that is live, allowed in the
  // player's country, meets its requirements, is unclaimed and has cooled
  // down; none while the feature is locked.
  std::shared_ptr<const XPromo> GetXPromo();
  // Shows the promotion the planner's result carries; true when the player
  // pressed its button.
  Engine::Task<bool> Display(const InterstitialResult& res);

  const std::vector<std::shared_ptr<const XPromo>>& AllXPromos() const { return allXpromos_; }
  // The splash pictures' source; the start-up sets the device's picture cache.
  XPromoPictureLoader LoadPicture;

 private:
  static bool MeetsRequirements(const XPromo& xPromo);
  static bool IsClaimed(const XPromo& xPromo);
  static bool HasCooledDown(const XPromo& xPromo);

  std::vector<std::shared_ptr<const XPromo>> allXpromos_;
  std::string rawJson_;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Game
