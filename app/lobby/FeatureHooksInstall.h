#pragma once

namespace Vevidu::Game {

// Points the settings dialog and the soft prompts at the shell: restart,
// locale, account and social clients, consent, support mail and chat.
void InstallSettingsHooks();
void InstallSoftPromptHooks();

}  // namespace Vevidu::Game
