/*
 * Walks backslash-separated paths through a tree of named nodes. Both walks peel off one
 * upper-cased component at a time with upperComponent and look it up among the current node's
 * children. findPath follows every component, while insertPath treats the last one only as an end
 * mark and files the node under its own name.
 */
#include "web/document/HNamedObject.h"

#include <cstring>
#include <string>

#include "foundation/text/charClasses.h"

namespace {
constexpr int kChildCapacity = 16;
constexpr int kChildGrowBy = 16;
constexpr char kPathSeparator = '\\';

// The component at the start of path, upper-cased, and where the rest begins
// (null when the component was the last one).
HString upperComponent(const char* path, const char*& rest) {
  const char* end = std::strchr(path, kPathSeparator);
  int length = end ? static_cast<int>(end - path) : static_cast<int>(std::strlen(path));
  std::string component(path, static_cast<std::size_t>(length));
  for (char& c : component) c = toUpperAscii(c);
  // For "ab\c" the component is "AB" and rest points at "c"; for "c" alone rest is null. A
  // trailing separator leaves rest at an empty string, which ends both loops.
  rest = end ? end + 1 : nullptr;
  return HString(component.c_str());
}
}  // namespace

HNamedObject::HNamedObject(const HString& name)
    : name_(name), children_(HNamedListBase::kOwning, kChildCapacity, kChildGrowBy) {}

HNamedObject::~HNamedObject() = default;

HNamedObject* HNamedObject::findPath(const char* path) {
  HNamedObject* node = this;
  while (node && path && *path) {
    const char* rest = nullptr;
    HString component = upperComponent(path, rest);
    node = node->children_.find(component);
    path = rest;
  }
  return node;
}

void HNamedObject::insertPath(const char* path, HNamedObject* node) {
  if (!node) return;
  HNamedObject* parent = this;
  while (path && *path) {
    const char* rest = nullptr;
    HString component = upperComponent(path, rest);
    // Must come before the lookup, or a child would be made for the unused last component.
    if (!rest) break;
    HNamedObject* child = parent->children_.find(component);
    if (!child) {
      child = new HNamedObject(component);
      parent->children_.set(component, child, false);
    }
    parent = child;
    path = rest;
  }
  // With a null, empty or one-component path, parent is still this node.
  parent->children_.set(node->name(), node, false);
}
