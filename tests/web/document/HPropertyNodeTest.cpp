/*
 * Checks how a tree of named property nodes is filled and read through paths whose components are
 * separated by backslashes. Nodes go in with insert(), which looks at the path only for the
 * folder, and come back through find(), valueText() or children(). Two small makers build the
 * nodes, and the tests don't delete what they insert. Each test builds its own nodes and shares no
 * state with the others.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "web/document/HPropertyNode.h"

namespace {
// The constructor takes the address of the value, so a text is passed as a pointer to the char
// pointer. Pointing at the parameter is enough because the node copies the text.
HPropertyNode* textNode(const char* name, const char* text) {
  return new HPropertyNode(HString(name), HPropertyNode::kString, &text);
}

HPropertyNode* numberNode(const char* name, int value) {
  return new HPropertyNode(HString(name), HPropertyNode::kInteger, &value);
}

// A missing node and a node with a null text both read as "", so a test that must tell them apart
// calls find() as well.
std::string valueOf(HPropertyNode& root, const char* path) {
  HString text;
  root.valueText(text, path);
  return text.text() ? text.text() : "";
}
}  // namespace

TEST(HPropertyNode, PathsAreUpperCasedAndLowerCaseNamesStayUnreachable) {
  HPropertyNode root(HString(), 0, nullptr);
  root.insert(nullptr, textNode("NAME", "Page title"));
  // The trailing backslash leaves the last component empty; SUBDOCS is made on the way and IMAGE1
  // is stored inside it.
  root.insert("SUBDOCS\\", numberNode("IMAGE1", 7));
  // insert() keeps the name as given while find() upper-cases its path, so "lower" is compared as
  // "LOWER" and matches nothing.
  root.insert(nullptr, textNode("lower", "hidden"));

  EXPECT_EQ(root.find(nullptr), &root);
  EXPECT_EQ(root.find(""), &root);
  ASSERT_NE(root.find("subdocs"), nullptr);
  EXPECT_EQ(root.find("subdocs")->name().text(), std::string("SUBDOCS"));
  EXPECT_EQ(root.find("Subdocs\\image1"), root.find("SUBDOCS")->findPath("IMAGE1"));
  EXPECT_EQ(root.find("SUBDOCS\\"), root.find("SUBDOCS"));
  EXPECT_EQ(root.find("lower"), nullptr);
  EXPECT_EQ(root.find("LOWER"), nullptr);
  EXPECT_EQ(root.find("SUBDOCS\\MISSING"), nullptr);
  EXPECT_EQ(root.find("MISSING\\IMAGE1"), nullptr);

  EXPECT_EQ(valueOf(root, "name"), "Page title");
  EXPECT_EQ(valueOf(root, "SUBDOCS\\IMAGE1"), "7");
}

TEST(HPropertyNode, ValuesOfFoldersNullTextsAndMissingNodes) {
  HPropertyNode root(HString(), 0, nullptr);
  root.insert(nullptr, new HPropertyNode(HString("FOLDER"), 0, nullptr));
  root.insert(nullptr, textNode("EMPTY", nullptr));
  // A two-component path whose first component is missing makes a plain
  // node of that name without value and stores the node inside it.
  root.insert("hrefs\\ignored", textNode("NAME1", "a.htm"));

  EXPECT_EQ(valueOf(root, "FOLDER"), "0");
  EXPECT_EQ(valueOf(root, "EMPTY"), "");
  EXPECT_EQ(valueOf(root, "HREFS"), "");
  EXPECT_EQ(valueOf(root, "HREFS\\NAME1"), "a.htm");
  EXPECT_EQ(valueOf(root, "NOWHERE"), "");
  ASSERT_NE(root.find("HREFS"), nullptr);
  // The folder made on the way is not an HPropertyNode, so a pointer from find() needs a checked
  // cast before its value is read.
  EXPECT_EQ(dynamic_cast<HPropertyNode*>(root.find("HREFS")), nullptr);
  EXPECT_EQ(root.find("HREFS\\IGNORED"), nullptr);
}

TEST(HPropertyNode, SameNameReplacesAndChildrenKeepStoredOrder) {
  HPropertyNode root(HString(), 0, nullptr);
  root.insert(nullptr, textNode("NAME", "first"));
  root.insert("", textNode("NAME", "second"));
  EXPECT_EQ(root.childList().count(), 1);
  EXPECT_EQ(valueOf(root, "NAME"), "second");

  for (const char* name : {"NAME3", "NAME1", "NAME2"}) root.insert("HREFS\\x", textNode(name, name));
  // Replacing keeps the place: NAME1 stays second, between NAME3 and NAME2, with the new text.
  root.insert("HREFS\\x", textNode("NAME1", "again"));
  std::unique_ptr<HPtrArray<HNamedObject>> links(root.children("HREFS"));
  ASSERT_EQ(links->count(), 3);
  EXPECT_EQ(links->at(0)->name().text(), std::string("NAME3"));
  EXPECT_EQ(links->at(1)->name().text(), std::string("NAME1"));
  EXPECT_EQ(links->at(2)->name().text(), std::string("NAME2"));
  EXPECT_EQ(valueOf(root, "HREFS\\NAME1"), "again");
  EXPECT_FALSE(links->isOwning());

  // A missing folder gives an empty array and not null; the caller deletes the array in both
  // cases, but not the nodes in it.
  std::unique_ptr<HPtrArray<HNamedObject>> none(root.children("SUBDOCS"));
  EXPECT_EQ(none->count(), 0);
}

TEST(HPropertyNode, StringValueIsACopy) {
  char text[] = "original";
  const char* pointer = text;
  HPropertyNode node(HString("NAME"), HPropertyNode::kString, &pointer);
  // A node that kept the pointer would now read "Xriginal".
  text[0] = 'X';
  HString out;
  EXPECT_STREQ(node.valueText(out, nullptr).text(), "original");
}
