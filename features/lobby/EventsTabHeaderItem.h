/*
 * Declares the view for the list's header rows: Setup accepts the generic cell data that all rows
 * share, and the label is its only own reference.
 */
#pragma once

#include <memory>

#include "engine/scene/Ref.h"
#include "features/lobby/EventsTabCellData.h"
#include "ui/widgets/BaseScrollerCellView.h"

namespace Vevidu::Game {

class TextLabel;

// A section header of the events tab.
class EventsTabHeaderItem : public BaseScrollerCellView<EventsTabCellData> {
  ENGINE_COMPONENT(EventsTabHeaderItem)
  ENGINE_REFS(Engine::Component, Label)
 public:
  void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;

  Engine::Ref<TextLabel> Label;
};

}  // namespace Vevidu::Game
