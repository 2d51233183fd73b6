// Bounded random-input runs of the serializer's reader over mutated copies
// of a valid graph, binary and text, from a fixed seed; built natively,
// where the sanitizers watch every read.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "foundation/io/HMemoryStream.h"
#include "foundation/serial/HBinaryTagStream.h"
#include "foundation/serial/HTextTagStream.h"
#include "serialFixtures.h"
#include "tagFuzzing.h"
#include "tests/support/TempFolder.h"

namespace {
constexpr int kBinaryRuns = 4000;
constexpr int kTextRuns = 300;

// A graph that reaches every record kind the serializer writes.
struct Sample {
  char name[5] = "node";
  HPtrArray<Node> children;
  HDate date{1, 1, 2000};
  Node a, b;
  Sample() {
    a.name = b.name = name;
    a.value = 7;
    b.value = -3;
    a.flag = 1;
    a.next = &b;
    b.next = &a;
    b.other = &b;
    children.add(&b);
    children.add(nullptr);
    a.children = &children;
    a.date = &date;
  }
};

// The read deletes what the root does not reach and the test frees the
// rest, so the leak checker sees every object a damaged file can make.
bool readDamaged(HTagStream& tags) {
  NodeRegistry reader;
  Node* root = static_cast<Node*>(reader.read(tags));
  // Walk what the read built: every pointer it stored must be valid.
  std::vector<Node*> work{root};
  for (int steps = 0; !work.empty() && steps < 1000; ++steps) {
    Node* node = work.back();
    work.pop_back();
    if (!node) continue;
    volatile char sink = node->name ? node->name[0] : 0;
    (void)sink;
    if (node->date) sink = static_cast<char>(node->date->dayNumber());
    if (node->children)
      for (int i = 0; i < node->children->count() && i < 10; ++i) work.push_back(node->children->at(i));
    work.push_back(node->next);
    work.push_back(node->other);
    if (work.size() > 100) work.resize(100);
  }
  freeGraph(root);
  return root != nullptr;
}
}  // namespace

TEST(HTypeRegistry, RandomBinaryInput) {
  Sample sample;
  NodeRegistry writer;
  HMemoryStream memory(512);
  HBinaryTagStream out(&memory);
  writer.write(&sample.a, out);
  std::vector<std::uint8_t> valid(static_cast<std::size_t>(memory.contentSize()));
  memory.copyOut(0, valid.data(), static_cast<int>(valid.size()));

  std::mt19937 random(4711);
  int graphs = 0;
  for (int run = 0; run < kBinaryRuns; ++run) {
    std::vector<std::uint8_t> input = mutate(valid, random, run % 10 == 0);
    HMemoryStream damaged(64);
    damaged.write(input.data(), static_cast<int>(input.size()));
    HBinaryTagStream tags(&damaged);
    if (readDamaged(tags)) ++graphs;
  }
  // Most mutations leave the type table whole, so many runs reach objects.
  EXPECT_GT(graphs, kBinaryRuns / 10);
}

TEST(HTypeRegistry, RandomTextInput) {
  Sample sample;
  TempFolder folder;
  std::string path = folder.file("graph.txt");
  {
    NodeRegistry writer;
    HTextTagStream out(path.c_str(), true);
    writer.write(&sample.a, out);
  }
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> valid((std::istreambuf_iterator<char>(in)), {});

  std::mt19937 random(815);
  std::string fuzzed = folder.file("fuzzed.txt");
  for (int run = 0; run < kTextRuns; ++run) {
    std::vector<std::uint8_t> input = mutate(valid, random, run % 10 == 0);
    std::ofstream(fuzzed, std::ios::binary)
        .write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
    HTextTagStream tags(fuzzed.c_str(), false);
    readDamaged(tags);
  }
}
