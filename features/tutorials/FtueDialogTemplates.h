#pragma once

namespace Vevidu::Game {

// The code-drawn templates of the first-time dialogs: the new-feature
// announcements of the sample features, the rules pages, the league rules,
// the cheer and solo-complete dialogs and the skip-tutorial prompt.
void RegisterFtueDialogTemplates();

}  // namespace Vevidu::Game
