/*
 * Keeps one process-wide pointer, null until an install; the latest install wins.
 */
#include "match/play/IRaceModeScore.h"

namespace Vevidu::Game {
namespace {

// Not owned: replacing it deletes nothing.
IRaceModeScore* installed = nullptr;

}  // namespace

IRaceModeScore* IRaceModeScore::Installed() { return installed; }

void IRaceModeScore::Install(IRaceModeScore* score) { installed = score; }

}  // namespace Vevidu::Game
