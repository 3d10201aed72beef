/*
 * Runs the screen scanner over the last drawn frame and its pixels, and turns the findings into
 * lines that a test can compare or print.
 */
#include "ui/testing/ScreenFindings.h"

#include <utility>

#include "engine/test/Harness.h"

namespace Vevidu::Game {

std::vector<std::string> ScreenFindings(Engine::Harness& harness, Engine::ScreenScan::Check check,
                                        const Engine::ScreenScan::Rules& rules) {
  std::vector<std::string> lines;
  for (const Engine::ScreenScan::Finding& finding : Engine::ScreenScan::Run(harness.Shown(), harness.Pixels(), rules)) {
    // The scan covers more than the wanted check, so findings of other checks are dropped here.
    if (finding.check == check) lines.push_back(finding.node + ": " + finding.text);
  }
  return lines;
}

std::vector<std::string> EveryScreenFinding(Engine::Harness& harness) {
  std::vector<std::string> lines;
  for (const Engine::ScreenScan::Check check : kEveryScreenCheck) {
    // Each pass scans the frame anew under the default rules, and the lines come out grouped in
    // the order of kEveryScreenCheck.
    for (std::string& line : ScreenFindings(harness, check)) lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace Vevidu::Game
