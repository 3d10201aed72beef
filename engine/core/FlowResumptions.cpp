/*
 * Keeps two process-wide totals that only grow, so callers compare readings taken before and after
 * an answer.
 */
#include "engine/core/FlowResumptions.h"

namespace Engine {

namespace {
long long resumed = 0;
long long letGo = 0;
}  // namespace

long long FlowResumptions::Resumed() { return resumed; }

long long FlowResumptions::LetGo() { return letGo; }

void FlowResumptions::NoteResumed() { ++resumed; }

void FlowResumptions::NoteLetGo() { ++letGo; }

}  // namespace Engine
