/*
 * Describes a small struct to the type registry by member offset, so that tests can write graphs
 * of it and read them back. The registry steps in where the base class returns null for an object
 * or array, and keeps counts and a list that a test can check afterwards. Graphs are released by
 * an explicit walk that copes with shared parts and cycles. A stream can also be dumped as lines
 * of text, which reads it up to the record with tag 0.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "foundation/containers/HPtrArray.h"
#include "foundation/serial/HTagStream.h"
#include "foundation/serial/HTypeRegistry.h"
#include "foundation/time/HDate.h"

// A small object model for the serializer tests: nodes with a text, two
// integers of different types, two references, an array of nodes and a date.
struct Node {
  char* name = nullptr;
  std::int32_t value = 0;
  std::int32_t flag = 0;  // Bool
  Node* next = nullptr;
  Node* other = nullptr;
  HPtrArray<Node>* children = nullptr;
  HDate* date = nullptr;
};

class NodeRegistry : public HTypeRegistry {
 public:
  // Members can be left out to stand for an older or newer program.
  explicit NodeRegistry(bool withDate = true, bool withFlag = true) {
    // The type must exist before its members are added, because next, other and the elements of
    // children refer back to it.
    nodeType = new HStructType("Node");
    addType(nodeType);
    nodeType->addMember("name", typeAt(kStringType), offsetof(Node, name));
    nodeType->addMember("value", typeAt(kIntType), offsetof(Node, value));
    if (withFlag) nodeType->addMember("flag", typeAt(kBoolType), offsetof(Node, flag));
    nodeType->addMember("next", nodeType, offsetof(Node, next));
    nodeType->addMember("other", nodeType, offsetof(Node, other));
    nodeType->addMember("children", typeAt(kArrayType), offsetof(Node, children))->elementTypes.add(nodeType);
    if (withDate) nodeType->addMember("date", dateType(), offsetof(Node, date));
    setRootType(nodeType);
  }

  void* createObject(HTypeInfo* type) override {
    // The base class gets the first try; a type it returns null for is compared with nodeType, and
    // if that fails too the result is null.
    if (void* object = HTypeRegistry::createObject(type)) return object;
    if (type != nodeType) return nullptr;
    Node* node = new Node;
    // Replaces the default 0, so a node whose value is not set afterwards still shows
    // initialValue.
    node->value = initialValue;
    return node;
  }

  void destroyObject(HTypeInfo* type, void* object) override {
    if (type == nodeType) {
      delete static_cast<Node*>(object);
      ++destroyedNodes;
      return;
    }
    if (type == findType("Array")) ++destroyedArrays;
    HTypeRegistry::destroyObject(type, object);
  }

  HPtrArrayBase* createArray(HTypeInfo* elementType, std::uint32_t flags) override {
    HPtrArrayBase* array = HTypeRegistry::createArray(elementType, flags);
    if (!array && elementType == nodeType) array = new HPtrArray<Node>(flags);
    // destroyObject does not remove entries, so a pointer in this list can outlive its array.
    if (array) createdArrays.push_back(array);
    return array;
  }

  HStructType* nodeType;
  std::int32_t initialValue = 0;
  std::vector<HPtrArrayBase*> createdArrays;
  int destroyedNodes = 0;
  int destroyedArrays = 0;
};

// Frees a graph of nodes read back (arrays are read non-owning here).
inline void freeGraph(Node* root) {
  // Addresses of the nodes, arrays, names and dates already taken. If A and B are each other's
  // next, A queues B, B queues A again, and that second A is skipped.
  std::set<const void*> seen;
  std::vector<Node*> work{root};
  std::vector<char*> names;
  while (!work.empty()) {
    Node* node = work.back();
    work.pop_back();
    // A queued pointer may belong to a node that is already deleted, so its address is looked up
    // before anything reads through it.
    if (!node || !seen.insert(node).second) continue;
    work.push_back(node->next);
    work.push_back(node->other);
    // The elements are queued first, since the array cannot be read once it is deleted.
    if (node->children && seen.insert(node->children).second) {
      for (int i = 0; i < node->children->count(); ++i) work.push_back(node->children->at(i));
      delete node->children;
    }
    if (node->name && seen.insert(node->name).second) delete[] node->name;
    if (node->date && seen.insert(node->date).second) delete node->date;
    delete node;
  }
}

// Every record left in the stream as "letter value" or "letter text".
inline std::vector<std::string> dumpRecords(HTagStream& stream) {
  std::vector<std::string> out;
  HTagRecord record;
  for (stream.read(record); record.tag != 0; stream.read(record)) {
    std::string line(1, record.tag < kTagLetterCount ? kTagLetters[record.tag] : '#');
    line += ' ';
    // A null text is spelled out because a std::string must not be built from a null pointer.
    line += record.tag == kTagString || record.tag == kTagMember ? std::string(record.text ? record.text : "(null)")
                                                                 : std::to_string(record.value);
    out.push_back(line);
  }
  return out;
}
