# Sourced by the game's tests: sets $work to a new empty folder named by the
# prefix in $work and a random suffix, so that a second ctest of the same
# build running the same test beside this one never shares its folder (the
# game's data, the services' state and settings).
mkdir -p "$(dirname "$work")"
work=$(mktemp -d "$work.XXXXXX")
