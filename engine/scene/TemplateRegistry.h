#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Node;
class NodeBuilder;

// Templates (the game's view-object assets) as builder functions registered
// under their resource path ("UI/Dialogs/AlertDialog"). Each feature
// registers its own from one call the shell makes; building one gives a
// detached tree whose hooks wait until a copy of it enters the world.
class TemplateRegistry {
 public:
  using Builder = std::function<void(NodeBuilder& root)>;

  static TemplateRegistry& Main();

  // Replaces an earlier builder of the same path.
  void Register(std::string path, Builder build);
  bool Has(std::string_view path) const;
  // A fresh detached tree, its root named after the path's last part; null when unknown.
  std::shared_ptr<Node> Build(std::string_view path) const;
  // Every registered path that begins with `prefix`, in path order.
  std::vector<std::string> Paths(std::string_view prefix = {}) const;
  void Reset();

 private:
  std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace Engine
