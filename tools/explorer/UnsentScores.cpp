#include "tools/explorer/UnsentScores.h"

namespace Vevidu::Tools::Explorer {

UnsentScores UnsentScoresOf(const game::Player& /*record*/) { return {}; }

}  // namespace Vevidu::Tools::Explorer
