#pragma once

namespace Engine {
class NodeBuilder;
}

namespace Vevidu::Game {

class ScrollingGridView;

// The profile, player search, player details and statistics layouts drawn in
// code, with the placeholder canned avatars they offer.
void RegisterProfileTemplates();

// The avatar grid on `node`: four `AvatarOptionCell`s a row, each passing its
// tap to the cell's handler. The grid's owner inits and fills it.
ScrollingGridView& BuildAvatarOptionGrid(Engine::NodeBuilder node);

}  // namespace Vevidu::Game
