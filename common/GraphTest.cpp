/*
 * Checks cycle counting, link deduplication and node numbering on graphs small enough to verify by
 * hand. The counting cases run from a table of adjacency lists that Build feeds to the graph, and
 * each link needs listing from one end only.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/Graph.h"

namespace Vevidu::Common {
namespace {

using Edges = std::vector<std::pair<int, std::vector<int>>>;

Graph<int> Build(const Edges& edges) {
  Graph<int> graph;
  for (const auto& [node, neighbors] : edges) graph.Add(node, neighbors);
  return graph;
}

TEST(GraphTest, CountsDistinctCycleSets) {
  // Cycles count by their set of nodes. The square with a diagonal gives 3: {1,2,3}, {1,3,4} and
  // {1,2,3,4}. Complete on four gives 5: four triangles plus one set of four, although three
  // different rings run through those four nodes.
  const struct {
    const char* name;
    Edges edges;
    int cycles;
  } cases[] = {
      {"empty", {}, 0},
      {"two nodes", {{1, {2}}}, 0},
      {"a tree", {{1, {2, 3}}, {2, {4, 5}}, {3, {6}}}, 0},
      {"a self link", {{1, {1, 2}}}, 0},
      {"a triangle", {{1, {2}}, {2, {3}}, {3, {1}}}, 1},
      {"a square", {{1, {2}}, {2, {3}}, {3, {4}}, {4, {1}}}, 1},
      {"a square with a diagonal", {{1, {2, 3}}, {2, {3}}, {3, {4}}, {4, {1}}}, 3},
      {"complete on four", {{1, {2, 3, 4}}, {2, {3, 4}}, {3, {4}}}, 5},
      {"two triangles joined by a path", {{1, {2, 3}}, {2, {3}}, {3, {4}}, {4, {5, 6}}, {5, {6}}}, 2},
      {"two triangles sharing a node", {{1, {2, 3}}, {2, {3}}, {3, {4, 5}}, {4, {5}}}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Build(c.edges).CountCycles(), c.cycles);
  }
}

TEST(GraphTest, ALinkIsKeptOnceWhicheverWayItIsAdded) {
  Graph<std::string> graph;
  graph.Add("a", {"b", "c"});
  graph.Add("b", {"a", "c"});
  graph.Add("c", {"a"});
  graph.Add("a", {"b"});
  ASSERT_EQ(graph.Nodes().size(), 3u);
  EXPECT_EQ(graph.NodeIndex(), 3);
  const auto& a = *graph.Nodes()[0];
  EXPECT_EQ(a.Data, "a");
  EXPECT_EQ(a.NodeIndex, 0);
  // "b" was named by three of the calls yet is listed once, still in first-link order.
  ASSERT_EQ(a.Neighbors.size(), 2u);
  EXPECT_EQ(a.Neighbors[0]->Data, "b");
  EXPECT_EQ(a.Neighbors[1]->Data, "c");
  EXPECT_EQ(graph.Nodes()[1]->Neighbors.size(), 2u);
  EXPECT_EQ(graph.CountCycles(), 1);
}

TEST(GraphTest, NodesAreNumberedInCreationOrder) {
  Graph<std::string> graph;
  graph.Add("x", {"y", "z"});
  // An empty neighbour list still creates the node, unlinked.
  graph.Add("w", {});
  std::vector<std::string> order;
  for (const auto& node : graph.Nodes()) order.push_back(node->Data + std::to_string(node->NodeIndex));
  EXPECT_EQ(order, (std::vector<std::string>{"x0", "y1", "z2", "w3"}));
}

}  // namespace
}  // namespace Vevidu::Common
