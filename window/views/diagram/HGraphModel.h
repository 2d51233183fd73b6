#pragma once

class HNodeItem;

// A node of a graph that a graph item shows: it makes its own item.
class HGraphNode {
 public:
  virtual ~HGraphNode() = default;
  // A new item the caller owns; the flag is the graph item's.
  virtual HNodeItem* createItem(int flag) = 0;
};

// An edge of a graph, from one node to another.
class HGraphEdge {
 public:
  virtual ~HGraphEdge() = default;
  virtual HGraphNode* from() const = 0;
  virtual HGraphNode* to() const = 0;
};

// What a graph item is built from: its nodes and edges by index.
class HGraphModel {
 public:
  virtual ~HGraphModel() = default;
  virtual int nodeCount() const = 0;
  virtual HGraphNode* node(int index) const = 0;
  virtual int edgeCount() const = 0;
  virtual HGraphEdge* edge(int index) const = 0;
  // -1 for a node that is not the model's.
  virtual int indexOfNode(const HGraphNode* node) const = 0;
};
