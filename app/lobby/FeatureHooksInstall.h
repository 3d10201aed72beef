#pragma once

namespace Vevidu::Game {

// Points the settings dialog, the soft prompts and the messages of the day at
// the shell: restart, locale, account and social clients, consent, support
// mail and chat.
void InstallSettingsHooks();
void InstallSoftPromptHooks();
void InstallMOTDHooks();

}  // namespace Vevidu::Game
