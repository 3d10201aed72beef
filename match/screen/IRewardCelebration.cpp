/*
 * Keeps the installed celebration in one unowned pointer; passing null to Install turns
 * celebrations off again.
 */
#include "match/screen/IRewardCelebration.h"

namespace Vevidu::Game {
namespace {

IRewardCelebration* installed = nullptr;

}  // namespace

IRewardCelebration* IRewardCelebration::Installed() { return installed; }

void IRewardCelebration::Install(IRewardCelebration* celebration) { installed = celebration; }

}  // namespace Vevidu::Game
