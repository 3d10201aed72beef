/*
 * Turns a panic report into one line of the shared call record, its four parts separated by bars.
 */
#include "ui/testing/FakeBootShell.h"

namespace Vevidu::Game {

void FakeBootShell::Panic(const std::string& header, const std::string& body, const std::string& message,
                          PanicSolution solution) {
  Calls.push_back("Panic " + header + "|" + body + "|" + message + "|" + PanicSolutionName(solution));
}

}  // namespace Vevidu::Game
