#pragma once

namespace Vevidu::Game {

// The push, connect and rating prompts drawn in code.
void RegisterSoftPromptTemplates();

}  // namespace Vevidu::Game
