#pragma once

#include "features/tutorials/IUXScriptAction.h"
#include "game/events/events_view.pb.h"

namespace Vevidu::Game {

// Advances its action on the first view event that one of its entries
// matches. It leaves the bus before advancing, so the next action's
// criterion never sees the event that fired this one; once fired it stays
// fired for the content's life unless watched anew.
class UXScriptViewEventCriteria : public IAdvancementCriteria {
 public:
  void BeginWatch(UXScriptDriver& driver, const game::EntityTemplate& containingET,
                  const game::UXScriptAction& actionConfig, IUXScriptAction& actionImpl) override;
  void EndWatch() override;
  void OnViewEventRaised(const game::ViewEvent& event);
  bool Match(const game::ViewEvent& event) const;
  bool Achieved() const { return achieved_; }

 private:
  UXScriptDriver* driver_ = nullptr;
  const game::EntityTemplate* containingET_ = nullptr;
  const game::UXScriptAction* actionConfig_ = nullptr;
  IUXScriptAction* actionImpl_ = nullptr;
  bool achieved_ = false;
  bool watching_ = false;
};

}  // namespace Vevidu::Game
