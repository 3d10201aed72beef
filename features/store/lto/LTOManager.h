#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/IUpdateable.h"
#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"
#include "game/player/player.pb.h"
#include "game/shop/content_offers.pb.h"
#include "game/templates/content.pb.h"
#include "schema/game/shop/ILTOManager.h"

namespace Vevidu::Game {

// Moves the current player's limited-time offers through their schedules:
// every 0.5 s a pass starts, expires, follows up and retires offers, always
// through the offer commands. Answers which offers run and whether one may
// start. The calendar dates it completes (a year-less date gets the current
// year, month or day) are kept here for the manager's life, and the start
// command reads the end date from here. A pass that ends by a fault still
// clears its running flag, so passes resume. Main thread only.
class LTOManager : public game::ILTOManager, public Common::IUpdateable {
 public:
  LTOManager();
  ~LTOManager() override;
  LTOManager(const LTOManager&) = delete;
  LTOManager& operator=(const LTOManager&) = delete;

  // The manager the start command asks; null while none is installed.
  static LTOManager* Installed();

  // Loads the offers of the current player's content; with `schedule`, it
  // registers with the update scheduler. The latest Init installs the manager.
  void Init(bool schedule = true);
  bool IsEnabled() const { return isReady_; }
  void Update() override;
  float UpdateFrequencySeconds() const override { return 0.5F; }
  Engine::Task<void> UpdateLTOs();
  bool IsUpdating() const { return isUpdatingLtos_; }

  bool CanStartLto(const game::EntityTemplate& ltoEt, bool printLogs = false);
  bool CanStartLto(std::int32_t ltoEtid, bool printLogs = false);
  bool CanAutoStartLto(const game::EntityTemplate& ltoEt);
  bool IsLtoActive(const game::EntityTemplate& ltoEt) const;
  bool IsLtoActive(std::int32_t ltoEtid) const;
  static bool IsActive(const game::LTOState& ltoState) { return !ltoState.marked_finished(); }
  bool IsGroupLtoActive(const std::string& groupId) const;
  bool IsNowExpired(const game::EntityTemplate& ltoEt) const;
  std::vector<const game::EntityTemplate*> GetActiveLtos(bool sorted) override;

  // The offer's end date as the start rule completed it; its content's when
  // the rule has not touched it; none without one.
  std::optional<game::Date> EndCalendarDate(const game::EntityTemplate& ltoEt) const;
  // Content may leave out every end (weekday, date, duration); the start rule
  // refuses such an offer, so its start command never runs and fails.
  bool HasConfiguredEndTime(const game::EntityTemplate& ltoEt) const;

 private:
  struct Window {
    std::optional<game::Date> start;
    std::optional<game::Date> end;
  };
  Window& WindowOf(const game::EntityTemplate& ltoEt);
  // The tick's readiness: the player, its remote configuration and the offer feature.
  bool BecomesReady();
  bool RequirementsPass(const game::LimitedTimeOfferComponent& lto) const;
  bool CalendarAllows(const game::EntityTemplate& ltoEt);
  Engine::Task<void> RunPass();

  bool isReady_ = false;
  bool isUpdatingLtos_ = false;
  bool scheduled_ = false;
  std::vector<const game::EntityTemplate*> allLtoEts_;
  std::map<std::string, std::vector<const game::EntityTemplate*>> groupLtos_;
  std::map<std::int32_t, Window> windows_;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Game
