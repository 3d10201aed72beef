#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Rect.h"

namespace Engine {

class Node;
struct DrawList;

// The nodes of the world whose paths match a glob: "/"-separated parts where
// "**" stands for any number of parts and "*" and "?" match within a part
// ("**/AlertDialog/**/OkButton").
class NodeQuery {
 public:
  // What was drawn is asked for only by Visible, as building it costs a frame's worth of work.
  using ShownList = std::function<const DrawList*()>;
  NodeQuery(std::vector<Node*> nodes, ShownList shown) : nodes_(std::move(nodes)), shown_(std::move(shown)) {}
  NodeQuery(std::vector<Node*> nodes, const DrawList* shown) : NodeQuery(std::move(nodes), [shown] { return shown; }) {}

  bool Exists() const { return !nodes_.empty(); }
  int Count() const { return static_cast<int>(nodes_.size()); }
  // The first match; throws when there is none.
  Node& One() const;
  const std::vector<Node*>& All() const& { return nodes_; }
  // A temporary query hands its nodes over: a loop over `Find(glob).All()`
  // would otherwise walk a vector that died with the query.
  std::vector<Node*> All() && { return std::move(nodes_); }
  // The text of the first label in the first match's subtree; empty when none.
  std::string Text() const;
  // Active in the world, with something of its subtree drawn in the last
  // frame at an alpha above 0, on screen and not clipped away.
  bool Visible() const;
  // The first match's rectangle on screen, in pixels (origin bottom-left).
  Rect ScreenRect() const;

  static bool Matches(const std::string& path, const std::string& glob);

 private:
  std::vector<Node*> nodes_;
  ShownList shown_;
};

}  // namespace Engine
