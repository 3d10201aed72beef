#pragma once

namespace Engine {

class Node;

// Ends the flows and routines of every component under `root` now, inactive
// ones too, as the subtree's destruction would: for a subtree that goes later
// but must run nothing meanwhile (a restart frees the services its flows
// looked up before their waits). A flow started after this ends at its first
// wait.
void EndSubtreeFlows(Node& root);

}  // namespace Engine
