#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Vevidu::Common {

// A small undirected graph of data values that counts its cycles. Each value
// has one node (the value's own equality decides); links are kept once per
// pair, in the order they were made. The count walks every simple path from
// every node, so its cost grows exponentially: meant for a handful of nodes.
template <class T, class Hash = std::hash<T>, class Equal = std::equal_to<T>>
class Graph {
 public:
  struct Node {
    T Data;
    std::vector<Node*> Neighbors;
    std::int32_t NodeIndex;
  };

  // Finds or makes the node of `data`, then links it both ways with the node
  // of each neighbour, in order.
  void Add(const T& data, const std::vector<T>& neighbors) {
    Node* node = FindOrCreate(data);
    for (const T& value : neighbors) {
      Node* neighbor = FindOrCreate(value);
      Link(node, neighbor);
      Link(neighbor, node);
    }
  }

  // The number of distinct sets of three or more nodes that lie on a common
  // simple cycle: two cycles through the same nodes count once.
  std::int32_t CountCycles() const {
    std::vector<Path> known;
    for (const auto& node : nodes_) {
      Path path{node.get()};
      Search(path, known);
    }
    return static_cast<std::int32_t>(known.size());
  }

  // All nodes in creation order.
  const std::vector<std::unique_ptr<Node>>& Nodes() const { return nodes_; }
  // The index the next new node gets.
  std::int32_t NodeIndex() const { return nextIndex_; }

 private:
  // Start first, current end last.
  using Path = std::vector<const Node*>;

  Node* FindOrCreate(const T& data) {
    const auto found = uniqueNodes_.find(data);
    if (found != uniqueNodes_.end()) return found->second;
    nodes_.push_back(std::make_unique<Node>(Node{data, {}, nextIndex_++}));
    uniqueNodes_.emplace(data, nodes_.back().get());
    return nodes_.back().get();
  }

  static void Link(Node* from, Node* to) {
    if (std::find(from->Neighbors.begin(), from->Neighbors.end(), to) == from->Neighbors.end()) {
      from->Neighbors.push_back(to);
    }
  }

  static void Search(Path& path, std::vector<Path>& known) {
    const Node* end = path.back();
    for (const Node* neighbor : end->Neighbors) {
      if (std::find(path.begin(), path.end(), neighbor) == path.end()) {
        path.push_back(neighbor);
        Search(path, known);
        path.pop_back();
      } else if (path.size() >= 3 && neighbor == path.front()) {
        Remember(path, known);
      }
    }
  }

  static void Remember(const Path& cycle, std::vector<Path>& known) {
    Path normalized = cycle;
    std::sort(normalized.begin(), normalized.end(),
              [](const Node* a, const Node* b) { return a->NodeIndex < b->NodeIndex; });
    const Path reversed(normalized.rbegin(), normalized.rend());
    const bool seen = std::any_of(known.begin(), known.end(),
                                  [&](const Path& other) { return other == normalized || other == reversed; });
    if (!seen) known.push_back(std::move(normalized));
  }

  std::vector<std::unique_ptr<Node>> nodes_;
  std::unordered_map<T, Node*, Hash, Equal> uniqueNodes_;
  std::int32_t nextIndex_ = 0;
};

}  // namespace Vevidu::Common
