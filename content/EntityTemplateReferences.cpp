/*
 * Scans JSON text for quoted names that begin with e_ and swaps those the templates can resolve
 * for their ids. The replacement first collects the references, then strips the quotes of each to
 * look it up, and rewrites the text one reference at a time.
 */
#include "content/EntityTemplateReferences.h"

#include "common/hub/ServiceLocator.h"
#include "common/text/ReplaceAll.h"
#include "content/EntityTemplateManager.h"
#include "engine/core/Logger.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.EntityTemplateReferences"); }

// The length test comes first, so a quote among the last two characters never causes a read past
// the end.
bool StartsReference(std::string_view text, std::size_t quote) {
  return quote + 2 < text.size() && (text[quote + 1] == 'e' || text[quote + 1] == 'E') && text[quote + 2] == '_';
}

}  // namespace

std::vector<std::string> EntityTemplateReferences::Find(std::string_view text) {
  std::vector<std::string> references;
  std::size_t at = text.find('"');
  while (at != std::string_view::npos) {
    if (!StartsReference(text, at)) {
      at = text.find('"', at + 1);
      continue;
    }
    const std::size_t closing = text.find('"', at + 3);
    // Without a closing quote no later reference can close either.
    if (closing == std::string_view::npos) break;
    references.emplace_back(text.substr(at, closing - at + 1));
    at = text.find('"', closing + 1);
  }
  return references;
}

std::string EntityTemplateReferences::NameOf(std::string_view reference) {
  return std::string(reference.substr(1, reference.size() - 2));
}

std::string EntityTemplateReferences::ReplaceEntityTemplateNames(std::string sourceText) {
  EntityTemplateManager* templates = Vevidu::Game::ServiceLocator::GlobalEntityTemplateManager();
  // Find copies its matches out of the text, so they stay valid while the loop reassigns
  // sourceText.
  for (const std::string& reference : Find(sourceText)) {
    const std::string name = NameOf(reference);
    const game::EntityTemplate* et =
        templates == nullptr ? nullptr : templates->GetEntityTemplateByNameThisIsExpensive(name);
    if (et == nullptr) {
      Log().Error("failed to lookup etid for " + name + " - not replacing");
      continue;
    }
    // The quotes are part of what is replaced, so "e_coin" leaves "e_coins" untouched.
    sourceText = Common::ReplaceAll(sourceText, reference, std::to_string(et->entity_template_id()));
  }
  return sourceText;
}

}  // namespace Vevidu::Game
