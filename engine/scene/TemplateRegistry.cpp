/*
 * Maps resource paths to builder functions and runs one on a new detached root for each Build
 * call; nothing is cached here.
 */
#include "engine/scene/TemplateRegistry.h"

#include "engine/scene/Node.h"
#include "engine/ui/NodeBuilder.h"

namespace Engine {

TemplateRegistry& TemplateRegistry::Main() {
  static TemplateRegistry registry;
  return registry;
}

void TemplateRegistry::Register(std::string path, Builder build) { builders_[std::move(path)] = std::move(build); }

bool TemplateRegistry::Has(std::string_view path) const { return builders_.find(path) != builders_.end(); }

std::shared_ptr<Node> TemplateRegistry::Build(std::string_view path) const {
  auto it = builders_.find(path);
  if (it == builders_.end()) return nullptr;
  // "UI/Dialogs/AlertDialog" gives a root named "AlertDialog"; a path without a slash is used
  // whole.
  const auto slash = path.rfind('/');
  auto root = Node::CreateDetached(std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
  NodeBuilder builder(*root);
  it->second(builder);
  return root;
}

std::vector<std::string> TemplateRegistry::Paths(std::string_view prefix) const {
  std::vector<std::string> paths;
  // The map is sorted, so the matches are neighbours: start at the first and stop at the first
  // mismatch.
  for (auto it = builders_.lower_bound(prefix); it != builders_.end() && it->first.starts_with(prefix); ++it)
    paths.push_back(it->first);
  return paths;
}

void TemplateRegistry::Reset() { builders_.clear(); }

}  // namespace Engine
