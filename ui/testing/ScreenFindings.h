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
// control at fault.
std::vector<std::string> ScreenFindings(Engine::Harness& harness, Engine::ScreenScan::Check check);

}  // namespace Vevidu::Game
