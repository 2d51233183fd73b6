#include "foundation/serial/HTypeRegistry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/geometry/HPoint.h"
#include "foundation/io/HMemoryStream.h"
#include "foundation/serial/HBinaryTagStream.h"
#include "foundation/serial/HTextTagStream.h"
#include "serialFixtures.h"
#include "tests/support/TempFolder.h"

namespace {
class PointRegistry : public HTypeRegistry {
 public:
  PointRegistry() { setRootType(pointType()); }
};

std::vector<std::string> writtenRecords(HMemoryStream& memory) {
  HBinaryTagStream reader(&memory);
  return dumpRecords(reader);
}
}  // namespace

TEST(HTypeRegistry, PointGraphRecordSequence) {
  PointRegistry registry;
  HPoint point(3, 4);
  HMemoryStream memory(256);
  HBinaryTagStream tags(&memory);
  EXPECT_EQ(registry.write(&point, tags), 1);

  const std::vector<std::string> expected = {
      "V 471662593", "V -1",    "H 6", "S String", "I 1", "S Array", "I 2", "S Int", "I 3", "S Bool", "I 4", "S Date",
      "I 5",         "S Point", "I 6", "C 0",      "I 1", "C 0",     "I 2", "C 0",   "I 3", "C 0",    "I 4", "C 1",
      "I 5",         "M jdate", "I 3", "I 0",      "C 2", "I 6",     "M x", "I 3",   "I 0", "M y",    "I 3", "I 0",
      "O 1",         "I 6",     "P 2", "P 3",      "O 3", "I 3",     "I 4", "O 2",   "I 3", "I 3",    "E 0"};
  EXPECT_EQ(writtenRecords(memory), expected);

  PointRegistry reader;
  HBinaryTagStream input(&memory);
  HPoint* read = static_cast<HPoint*>(reader.read(input));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->x, 3);
  EXPECT_EQ(read->y, 4);
  EXPECT_EQ(input.version, -1);
  delete read;
}

namespace {
// a -> b -> a (a cycle), both "other" members of a point to b (shared), b
// refers to itself, the names are one shared text, two Int members hold 7,
// and a's children hold b, null and a again.
struct Graph {
  char name[7] = "shared";
  HPtrArray<Node> children;
  HDate date{24, 12, 2026};
  Node a, b;
  Graph() {
    a.name = b.name = name;
    a.value = b.value = 7;
    a.flag = 1;
    a.next = &b;
    b.next = &a;
    a.other = &b;
    b.other = &b;
    children.add(&b);
    children.add(nullptr);
    children.add(&a);
    a.children = &children;
    a.date = &date;
  }
};

void checkGraph(Node* a) {
  ASSERT_NE(a, nullptr);
  Node* b = a->next;
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->next, a) << "the cycle is closed";
  EXPECT_EQ(a->other, b) << "a shared object is one object";
  EXPECT_EQ(b->other, b);
  EXPECT_STREQ(a->name, "shared");
  EXPECT_EQ(a->name, b->name);
  EXPECT_EQ(a->value, 7);
  EXPECT_EQ(b->value, 7);
  EXPECT_EQ(a->flag, 1);
  EXPECT_EQ(b->flag, 0);
  ASSERT_NE(a->children, nullptr);
  ASSERT_EQ(a->children->count(), 3);
  EXPECT_EQ(a->children->at(0), b);
  EXPECT_EQ(a->children->at(1), nullptr);
  EXPECT_EQ(a->children->at(2), a);
  EXPECT_EQ(b->children, nullptr);
  ASSERT_NE(a->date, nullptr);
  EXPECT_EQ(a->date->dayNumber(), HDate(24, 12, 2026).dayNumber());
}
}  // namespace

TEST(HTypeRegistry, RoundTripWithSharedObjectsAndCycles) {
  Graph graph;
  {
    NodeRegistry registry;
    HMemoryStream memory(512);
    HBinaryTagStream tags(&memory);
    tags.version = 12;
    registry.write(&graph.a, tags);

    std::vector<std::string> records = writtenRecords(memory);
    int objects = 0, sevens = 0, texts = 0;
    for (std::size_t i = 0; i + 1 < records.size(); ++i) {
      if (records[i][0] != 'O') continue;
      ++objects;
      if (records[i + 1] == "I 3" && records[i + 2] == "I 7") ++sevens;
      if (records[i + 1] == "I 1") ++texts;
    }
    // a, b, the text, Int 7, Bool 1, the array, the date and its day number.
    EXPECT_EQ(objects, 8);
    EXPECT_EQ(sevens, 1) << "two Int members holding 7 share one record";
    EXPECT_EQ(texts, 1);

    NodeRegistry reader;
    HBinaryTagStream input(&memory);
    Node* a = static_cast<Node*>(reader.read(input));
    EXPECT_EQ(input.version, 12);
    checkGraph(a);
    freeGraph(a);
  }
  TempFolder folder;
  std::string path = folder.file("graph.txt");
  {
    NodeRegistry registry;
    HTextTagStream tags(path.c_str(), true);
    EXPECT_EQ(registry.write(&graph.a, tags), 1);
  }
  NodeRegistry reader;
  HTextTagStream input(path.c_str(), false);
  Node* a = static_cast<Node*>(reader.read(input));
  checkGraph(a);
  freeGraph(a);
}

TEST(HTypeRegistry, EmptyArrayZeroIntAndSecondWrite) {
  NodeRegistry registry;
  HPtrArray<Node> empty;
  Node root;
  root.children = &empty;
  HMemoryStream memory(256);
  HBinaryTagStream tags(&memory);
  registry.write(&root, tags);
  std::vector<std::string> records = writtenRecords(memory);
  // O 1 I 7, then name, value, flag, next, other: P 0 each, children P 2,
  // date P 0; then the array: I flags, A element type, A 0 and nothing more.
  const std::vector<std::string> tail = {"O 1", "I 7", "P 0", "P 0", "P 0", "P 0", "P 0", "P 2",
                                         "P 0", "O 2", "I 2", "I 0", "A 7", "A 0", "E 0"};
  ASSERT_GE(records.size(), tail.size());
  EXPECT_EQ(std::vector<std::string>(records.end() - static_cast<long>(tail.size()), records.end()), tail);
  EXPECT_EQ(registry.nextId(), 3);

  HMemoryStream second(256);
  HBinaryTagStream more(&second);
  registry.write(&root, more);
  records = writtenRecords(second);
  EXPECT_NE(std::find(records.begin(), records.end(), "O 3"), records.end()) << "ids go on from the first write";
  EXPECT_EQ(std::find(records.begin(), records.end(), "O 1"), records.end());

  NodeRegistry reader;
  reader.initialValue = 99;
  HBinaryTagStream input(&memory);
  Node* read = static_cast<Node*>(reader.read(input));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->value, 99) << "an Int of 0 is no object: the word keeps what createObject set";
  ASSERT_NE(read->children, nullptr);
  EXPECT_EQ(read->children->count(), 0);
  freeGraph(read);
}

TEST(HTypeRegistry, ReaderAdaptsToTheFileTypeTable) {
  Node root;
  root.value = 5;
  root.flag = 1;
  HDate date(1, 2, 2003);
  root.date = &date;

  // The writer lacks the flag member: the reader drops it and keeps going.
  {
    NodeRegistry writer(true, false);
    HMemoryStream memory(512);
    HBinaryTagStream tags(&memory);
    writer.write(&root, tags);
    NodeRegistry reader;
    reader.initialValue = 0;
    HBinaryTagStream input(&memory);
    Node* read = static_cast<Node*>(reader.read(input));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->value, 5);
    EXPECT_EQ(read->flag, 0);
    ASSERT_NE(read->date, nullptr);
    EXPECT_EQ(read->date->dayNumber(), date.dayNumber());
    EXPECT_EQ(reader.nodeType->members.count(), 6);
    freeGraph(read);
  }
  // The file names a member the reader lacks: the read fails.
  {
    NodeRegistry writer;
    HMemoryStream memory(512);
    HBinaryTagStream tags(&memory);
    writer.write(&root, tags);
    NodeRegistry reader(false, true);
    HBinaryTagStream input(&memory);
    EXPECT_EQ(reader.read(input), nullptr);
  }
  // A type the file lacks is dropped from the list; one it names that the
  // reader lacks fails the read.
  {
    NodeRegistry writer;
    writer.addType(new HStructType("Extra"));
    HMemoryStream memory(512);
    HBinaryTagStream tags(&memory);
    writer.write(&root, tags);

    NodeRegistry lacking;
    HBinaryTagStream input(&memory);
    EXPECT_EQ(lacking.read(input), nullptr);

    NodeRegistry richer;
    richer.addType(new HStructType("Extra"));
    richer.addType(new HStructType("Newer"));
    HBinaryTagStream again(&memory);
    Node* read = static_cast<Node*>(richer.read(again));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->value, 5);
    EXPECT_EQ(richer.typeCount(), 8);
    EXPECT_EQ(richer.findType("Newer"), nullptr);
    freeGraph(read);
  }
}

TEST(HTypeRegistry, ForeignOrMissingHeaderFails) {
  HMemoryStream memory(64);
  {
    HBinaryTagStream tags(&memory);
    tags.writeInt(kTagVersion, 0x1C1D0002);
    tags.writeInt(kTagVersion, 1);
  }
  NodeRegistry reader;
  HBinaryTagStream input(&memory);
  EXPECT_EQ(reader.read(input), nullptr);

  // The first object must be of the root type.
  PointRegistry writer;
  HPoint point(1, 2);
  HMemoryStream points(256);
  HBinaryTagStream tags(&points);
  writer.write(&point, tags);
  HTypeRegistry base;  // no root type
  HBinaryTagStream pointInput(&points);
  EXPECT_EQ(base.read(pointInput), nullptr);
}

TEST(HTypeRegistry, WriterReportsUnopenedFile) {
  TempFolder folder;
  NodeRegistry registry;
  Node root;
  HBinaryTagStream binary(folder.file("missing/uninstall.dat").c_str(), true);
  EXPECT_EQ(registry.write(&root, binary), 0);
  HTextTagStream text(folder.file("missing/graph.txt").c_str(), true);
  EXPECT_EQ(registry.write(&root, text), 0);
  HTypeRegistry base;
  HMemoryStream memory(64);
  HBinaryTagStream tags(&memory);
  EXPECT_EQ(base.write(&root, tags), 0) << "no root type";
  EXPECT_EQ(memory.contentSize(), 0);
}

namespace {
// A graph file built record by record: the type table of NodeRegistry, then
// whatever objects the test writes.
void writeNodeTable(HTagStream& tags) {
  NodeRegistry registry;
  HMemoryStream scratch(512);
  HBinaryTagStream table(&scratch);
  Node root;
  registry.write(&root, table);
  HBinaryTagStream replay(&scratch);
  HTagRecord record;
  for (replay.read(record); record.tag != kTagObject; replay.read(record)) {
    if (record.tag == kTagString || record.tag == kTagMember)
      tags.writeString(record.tag, record.text);
    else
      tags.writeInt(record.tag, record.value);
  }
}

// O id, I type, then the seven member references of a node.
void writeNode(HTagStream& tags, int id, std::initializer_list<int> references) {
  tags.writeInt(kTagObject, id);
  tags.writeInt(kTagInt, 7);
  for (int ref : references) tags.writeInt(kTagPointer, ref);
}
}  // namespace

// Identity is the type and the word together: an Int and a Bool of the same
// value are two objects, and each member gets its own.
TEST(HTypeRegistry, IdentityIsTypeAndWord) {
  NodeRegistry registry;
  Node root;
  root.value = 1;
  root.flag = 1;
  HMemoryStream memory(512);
  HBinaryTagStream tags(&memory);
  registry.write(&root, tags);
  std::vector<std::string> records = writtenRecords(memory);
  EXPECT_NE(std::find(records.begin(), records.end(), "I 4"), records.end()) << "a Bool object is written";
  NodeRegistry reader;
  HBinaryTagStream input(&memory);
  Node* read = static_cast<Node*>(reader.read(input));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->value, 1);
  EXPECT_EQ(read->flag, 1);
  freeGraph(read);
}

// A damaged file cannot make a member hold an object of another type. The
// root's members refer to: name a String (taken, resolved at the end),
// value the same String, flag an Int, next a Date, other the String,
// children an array of texts, date the Date (taken).
TEST(HTypeRegistry, RefusesReferencesToObjectsOfAnotherType) {
  HMemoryStream memory(1024);
  HBinaryTagStream out(&memory);
  writeNodeTable(out);
  writeNode(out, 1, {5, 5, 2, 3, 5, 4, 3});
  out.writeInt(kTagObject, 2);
  out.writeInt(kTagInt, 3);
  out.writeInt(kTagInt, 1234);
  out.writeInt(kTagObject, 3);
  out.writeInt(kTagInt, 5);
  out.writeInt(kTagPointer, 2);
  out.writeInt(kTagObject, 4);
  out.writeInt(kTagInt, 2);
  out.writeInt(kTagInt, 0);
  out.writeInt(kTagArray, 1);
  out.writeInt(kTagArray, 0);
  out.writeInt(kTagObject, 5);
  out.writeInt(kTagInt, 1);
  out.writeString(kTagString, "text");
  out.writeInt(kTagEnd, 0);

  NodeRegistry reader;
  HBinaryTagStream input(&memory);
  Node* read = static_cast<Node*>(reader.read(input));
  ASSERT_NE(read, nullptr);
  EXPECT_STREQ(read->name, "text");
  EXPECT_EQ(read->value, 0) << "a String is not an Int";
  EXPECT_EQ(read->flag, 0) << "an Int is not a Bool";
  EXPECT_EQ(read->next, nullptr) << "a Date is not a Node";
  EXPECT_EQ(read->other, nullptr) << "a String is not a Node";
  EXPECT_EQ(read->children, nullptr) << "an array of texts is not an array of nodes";
  ASSERT_NE(read->date, nullptr);
  EXPECT_EQ(read->date->dayNumber(), 1234);
  freeGraph(read);
  ASSERT_EQ(reader.createdArrays.size(), 1u);
  EXPECT_EQ(reader.destroyedArrays, 1) << "the refused array is reached by nothing: the read deletes it";
}

// An element count that the rest of the input cannot hold is not allocated
// for: the read ends there and gives what it has.
TEST(HTypeRegistry, RefusesArrayCountPastWhatRemains) {
  for (std::int32_t count : {1000000000, 7, 6}) {
    HMemoryStream memory(1024);
    HBinaryTagStream out(&memory);
    writeNodeTable(out);
    writeNode(out, 1, {0, 0, 0, 0, 0, 2, 0});
    out.writeInt(kTagObject, 2);
    out.writeInt(kTagInt, 2);
    out.writeInt(kTagInt, 0);
    out.writeInt(kTagArray, 7);
    out.writeInt(kTagArray, count);
    for (int i = 0; i < 5; ++i) out.writeInt(kTagPointer, 1);
    out.writeInt(kTagEnd, 0);

    NodeRegistry reader;
    HBinaryTagStream input(&memory);
    Node* read = static_cast<Node*>(reader.read(input));
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->children, nullptr);
    if (count == 6) {
      // Six records remain: five elements, then the end record stops the
      // body and the last slot stays null.
      ASSERT_EQ(read->children->count(), 6);
      EXPECT_EQ(read->children->at(4), read);
      EXPECT_EQ(read->children->at(5), nullptr);
    } else {
      EXPECT_EQ(read->children->count(), 0);
    }
    freeGraph(read);
  }
}

// What a damaged file makes but no reference from the root reaches is
// deleted by the read: an orphan record, a second record under a known id,
// an object refused where it is referenced. What the root reaches stays.
TEST(HTypeRegistry, ReadDeletesWhatTheRootDoesNotReach) {
  HMemoryStream memory(1024);
  HBinaryTagStream out(&memory);
  writeNodeTable(out);
  writeNode(out, 1, {2, 0, 0, 3, 0, 0, 0});
  out.writeInt(kTagObject, 2);
  out.writeInt(kTagInt, 1);
  out.writeString(kTagString, "root");
  writeNode(out, 3, {4, 0, 0, 0, 1, 0, 0});
  out.writeInt(kTagObject, 4);
  out.writeInt(kTagInt, 1);
  out.writeString(kTagString, "second");
  // Reached by nothing.
  out.writeInt(kTagObject, 5);
  out.writeInt(kTagInt, 1);
  out.writeString(kTagString, "orphan text");
  writeNode(out, 6, {5, 0, 0, 6, 6, 0, 0});
  // A record under an id already given, and an array of texts that a node
  // member refuses.
  writeNode(out, 3, {5, 0, 0, 0, 0, 7, 0});
  out.writeInt(kTagObject, 7);
  out.writeInt(kTagInt, 2);
  out.writeInt(kTagInt, 0);
  out.writeInt(kTagArray, 1);
  out.writeInt(kTagArray, 1);
  out.writeInt(kTagPointer, 5);
  out.writeInt(kTagEnd, 0);

  NodeRegistry reader;
  HBinaryTagStream input(&memory);
  Node* root = static_cast<Node*>(reader.read(input));
  ASSERT_NE(root, nullptr);
  EXPECT_STREQ(root->name, "root");
  // Which record of id 3 the root reaches is the index's choice; the other
  // one goes.
  ASSERT_NE(root->next, nullptr);
  EXPECT_EQ(reader.destroyedNodes, 2) << "the orphan node and one node 3";
  EXPECT_EQ(reader.destroyedArrays, 1);
  // The leak checker sees the orphan text if it is left.
  freeGraph(root);
}

// An owning array that nothing reaches goes without its elements: a node
// the root reaches stays, an orphan node goes once.
TEST(HTypeRegistry, AnUnreachedOwningArrayLeavesTheNodesItLists) {
  HMemoryStream memory(1024);
  HBinaryTagStream out(&memory);
  writeNodeTable(out);
  writeNode(out, 1, {0, 0, 0, 3, 0, 0, 0});
  writeNode(out, 3, {0, 0, 0, 0, 0, 0, 0});
  writeNode(out, 4, {0, 0, 0, 0, 0, 0, 0});
  out.writeInt(kTagObject, 5);
  out.writeInt(kTagInt, 2);
  out.writeInt(kTagInt, static_cast<std::int32_t>(HPtrArrayBase::kOwning));
  out.writeInt(kTagArray, 7);
  out.writeInt(kTagArray, 2);
  out.writeInt(kTagPointer, 3);
  out.writeInt(kTagPointer, 4);
  out.writeInt(kTagEnd, 0);

  NodeRegistry reader;
  reader.initialValue = 41;
  HBinaryTagStream input(&memory);
  Node* root = static_cast<Node*>(reader.read(input));
  ASSERT_NE(root, nullptr);
  ASSERT_NE(root->next, nullptr);
  EXPECT_EQ(root->next->value, 41);
  EXPECT_EQ(reader.destroyedNodes, 1) << "the orphan node";
  EXPECT_EQ(reader.destroyedArrays, 1);
  freeGraph(root);
}
