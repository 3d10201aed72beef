/*
 * Counts first, so the label shows the new total; without a label, taps still count.
 */
#include "tools/scenedemo/DemoCounter.h"

#include <string>

#include "engine/ui/Label.h"

namespace Vevidu::Tools {

void DemoCounter::Add() {
  ++count_;
  if (auto* text = label.Get()) text->SetText("Taps: " + std::to_string(count_));
}

}  // namespace Vevidu::Tools
