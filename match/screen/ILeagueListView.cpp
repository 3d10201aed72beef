/*
 * Stores a builder function rather than a list, so the lists it builds are neither owned nor
 * tracked here.
 */
#include "match/screen/ILeagueListView.h"

namespace Vevidu::Game {
namespace {

ILeagueListView::Builder installed = nullptr;

}  // namespace

ILeagueListView::Builder ILeagueListView::InstalledBuilder() { return installed; }

void ILeagueListView::Install(Builder build) { installed = build; }

}  // namespace Vevidu::Game
