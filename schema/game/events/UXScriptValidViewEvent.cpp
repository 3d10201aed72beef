/*
 * Compares a script's conditions with interface events and reads a script action's tap setting.
 * The list form of MatchesViewEvent asks the single-entry form for one entry after another until
 * one matches. That form compares the kind first and goes on to DetailMatches only when the entry
 * has criteria. Nothing is stored or changed here.
 */
#include "schema/game/events/UXScriptValidViewEvent.h"

#include <string>

#include "common/text/CultureInfo.h"
#include "schema/game/events/ViewEvents.h"

namespace game {
namespace {

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
  if (a == b) return true;
  const Vevidu::Common::CultureInfo& invariant = Vevidu::Common::CultureInfo::InvariantCulture();
  return invariant.ToUpper(a) == invariant.ToUpper(b);
}

bool DetailMatches(const UXScriptValidViewEvent& entry, const ViewEvent& event) {
  const std::string& criteria = entry.event_criteria();
  switch (event.ViewEventType_case()) {
    case ViewEvent::kWordSubmitted: return EqualsIgnoringCase(event.word_submitted().word_submitted(), criteria);
    case ViewEvent::kButtonClicked: return EqualsIgnoringCase(event.button_clicked().button_id(), criteria);
    case ViewEvent::kCommandEnqueued: return event.command_enqueued().command_name() == criteria;
    case ViewEvent::kPopupOpened: return EqualsIgnoringCase(event.popup_opened().popup_name(), criteria);
    case ViewEvent::kScreenShown: return EqualsIgnoringCase(event.screen_shown().screen_id(), criteria);
    // The second text counts only when it is set: without that check, an empty staged word would
    // match an entry with criteria "cat" and no sub-criteria.
    case ViewEvent::kStagedWord: {
      const std::string& word = event.staged_word().word_staged();
      return EqualsIgnoringCase(word, criteria) ||
             (!entry.event_sub_criteria().empty() && EqualsIgnoringCase(word, entry.event_sub_criteria()));
    }
    default: return true;
  }
}

}  // namespace

bool MatchesViewEvent(const UXScriptValidViewEvent& entry, const ViewEvent& event) {
  // Keeps an event without a kind from matching by name, for example an entry named "None".
  if (event.ViewEventType_case() == ViewEvent::VIEWEVENTTYPE_NOT_SET) return false;
  if (entry.event_name() != ViewEventTypeCaseName(event.ViewEventType_case())) return false;
  return entry.event_criteria().empty() || DetailMatches(entry, event);
}

bool MatchesViewEvent(const UXScriptViewEventCriteria& criteria, const ViewEvent& event) {
  for (const UXScriptValidViewEvent& entry : criteria.events()) {
    if (MatchesViewEvent(entry, event)) return true;
  }
  return false;
}

bool ForwardsContinueTap(const UXScriptAction& action) {
  // The emptiness check comes first because element 0 of an empty list must not be read.
  return !action.highlight_elements().empty() && action.highlight_elements(0).forward_continue_tap();
}

}  // namespace game
