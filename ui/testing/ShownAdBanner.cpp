/*
 * Registers itself as the UI manager's main banner while it lives and keeps the drawn bar in step
 * with the suppressed flag. The UI manager must outlive it, as the destructor still calls it.
 */
#include "ui/testing/ShownAdBanner.h"

#include "engine/test/Harness.h"
#include "engine/test/ScreenScan.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {

ShownAdBanner::ShownAdBanner(UIManager& ui) : ui_(ui), bar_(Platform::Ads::AdViewPosition::BottomCenter, false) {
  ui_.SetMainAdBanner(this);
  bar_.SetVisible(true);
}

ShownAdBanner::~ShownAdBanner() {
  // Clears the slot only while it still holds this banner, so one set later stays registered.
  if (ui_.MainAdBanner() == this) ui_.SetMainAdBanner(nullptr);
}

void ShownAdBanner::SetSuppress(bool suppress) {
  suppressed_ = suppress;
  bar_.SetVisible(!suppress);
}

std::vector<std::string> ShownAdBanner::Findings(Engine::Harness& harness) {
  Engine::ScreenScan::Rules rules;
  // Names the bar as a bottom edge bar, so the scan judges the screen with it in mind.
  rules.edgeBars = {{BarPath, Engine::ScreenScan::Edge::Bottom}};
  std::vector<std::string> lines;
  for (const Engine::ScreenScan::Finding& finding : Engine::ScreenScan::Run(harness.Shown(), harness.Pixels(), rules))
    lines.push_back(finding.rule + " " + finding.node + ": " + finding.text);
  return lines;
}

}  // namespace Vevidu::Game
