#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/geometry/HSize.h"
#include "foundation/io/HTreeNode.h"
#include "foundation/text/heapStrings.h"
#include "window/core/HTextMeasurer.h"

// A tree node of the tests: a name, children it owns, and how often its
// children were asked for.
class TestNode : public HTreeNode {
 public:
  explicit TestNode(const char* name, TestNode* parent = nullptr) : name_(name), parent_(parent) {}
  TestNode* add(const char* name) {
    children_.push_back(std::make_unique<TestNode>(name, this));
    return children_.back().get();
  }
  // The child leaves the tree but lives on with the caller, so that no new
  // node can take its address.
  std::unique_ptr<TestNode> removeChild(TestNode* child) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
      if (it->get() == child) {
        std::unique_ptr<TestNode> gone = std::move(*it);
        children_.erase(it);
        return gone;
      }
    }
    return nullptr;
  }
  TestNode* child(int i) const { return children_[static_cast<std::size_t>(i)].get(); }

  char* name() const override { return strDup(name_.c_str()); }
  HTreeNode* parent() const override { return parent_; }
  int childCount() override { return static_cast<int>(children_.size()); }
  HTreeNode* childAt(int index) override {
    ++childRequests;
    return index >= 0 && index < childCount() ? children_[static_cast<std::size_t>(index)].get() : nullptr;
  }

  int childRequests = 0;

 private:
  std::string name_;
  TestNode* parent_;
  std::vector<std::unique_ptr<TestNode>> children_;
};

// Every character 6 pixels wide, every line 12 high.
class FixedMeasurer : public HTextMeasurer {
 public:
  void selectFont(const HFont*) override {}
  HSize textExtent(const char* text) const override {
    return text ? HSize(static_cast<int>(std::char_traits<char>::length(text)) * 6, 12) : HSize();
  }
};

// A root with "alpha" (holding "alpha one") and "beta".
class SmallTree : public HTreeSource {
 public:
  SmallTree() {
    TestNode* a = root_.add("alpha");
    a->add("alpha one");
    root_.add("beta");
  }
  HTreeNode* root() override { return &root_; }
  TestNode* node(int i) { return root_.child(i); }

 private:
  TestNode root_{"root"};
};
