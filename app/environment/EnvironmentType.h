/*
 * Names the kinds of environment; a value-initialized one is Unknown, not Production.
 */
#pragma once

namespace Vevidu::Game::Shell {

enum class EnvironmentType { Unknown = 0, Local = 1, Dev = 2, Staging = 3, Production = 4 };

}  // namespace Vevidu::Game::Shell
