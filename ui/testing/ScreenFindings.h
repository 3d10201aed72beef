#pragma once

#include <string>
#include <vector>

#include "engine/test/ScreenScan.h"

namespace Engine {
class Harness;
}  // namespace Engine

namespace Vevidu::Game {

// The findings of one screen check on the frame the harness last drew, one
// line each ("control: what is wrong"), so that a failing test names every
// control at fault; `rules` tell the check what the screen promises beyond
// the platform's rules (the language its texts are in).
std::vector<std::string> ScreenFindings(Engine::Harness& harness, Engine::ScreenScan::Check check,
                                        const Engine::ScreenScan::Rules& rules = {});

// Every check the scanner makes.
inline constexpr Engine::ScreenScan::Check kEveryScreenCheck[] = {
    Engine::ScreenScan::Check::Contrast, Engine::ScreenScan::Check::TouchTarget, Engine::ScreenScan::Check::Covered,
    Engine::ScreenScan::Check::ClippedText, Engine::ScreenScan::Check::ValueRange};

// The findings of every check, check by check, one line each.
std::vector<std::string> EveryScreenFinding(Engine::Harness& harness);

}  // namespace Vevidu::Game
