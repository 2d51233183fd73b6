/*
 * Checks listing a folder by a wildcard pattern in two ways: a finder that hands out entries one
 * by one, and a reader that can also run through them backwards. Expected paths are built from the
 * folder's full path as the platform reports it, since a temp folder may be reached by another
 * spelling. Getting that spelling means changing the current directory and setting it back. The
 * whole process shares that state, so these tests must not run beside each other in threads of one
 * process.
 */
#include "foundation/io/HFileFinder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/io/HDirectoryReader.h"
#include "foundation/io/HFileName.h"
#include "foundation/io/systemFunctions.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {
void writeFile(const std::string& path) { std::ofstream(path, std::ios::binary) << "x"; }

// next() hands over an object that the caller must delete, and null ends the listing. The paths
// are sorted because a file system promises no order, so expected lists have to be written in
// sorted order too.
std::vector<std::string> found(const char* pattern) {
  std::vector<std::string> paths;
  HFileFinder finder(pattern);
  while (std::unique_ptr<HFileName> entry{finder.next()}) paths.push_back(entry->path());
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::string currentText() {
  std::unique_ptr<char[]> text(getCurrentDirectoryText());
  return text ? text.get() : "";
}

// The folder's own full path as the platform spells it.
std::string fullPathOf(const std::string& folder) {
  std::string saved = currentText();
  EXPECT_TRUE(setCurrentDirectoryText(folder.c_str()));
  std::string full = currentText();
  setCurrentDirectoryText(saved.c_str());
  return full;
}

// Holds two files and a folder, so "*" matches exactly three entries; the counts of 3 in the
// reader tests depend on it. The prefix ends with a separator, ready for a name to be added.
struct Listing {
  TempFolder temp;
  std::string prefix;
  Listing() {
    writeFile(temp.file("x.txt"));
    writeFile(temp.file("y.dat"));
    fs::create_directory(temp.file("d"));
    prefix = fullPathOf(temp.path()) + pathSeparator();
  }
};
}  // namespace

TEST(HFileFinder, YieldsFullPathsWithoutDotEntries) {
  Listing listing;
  std::string pattern = listing.temp.path() + pathSeparator() + "*";
  std::vector<std::string> expected = {listing.prefix + "d", listing.prefix + "x.txt", listing.prefix + "y.dat"};
  EXPECT_EQ(found(pattern.c_str()), expected);
  std::string txt = listing.temp.path() + pathSeparator() + "*.txt";
  EXPECT_EQ(found(txt.c_str()), std::vector<std::string>{listing.prefix + "x.txt"});
}

TEST(HFileFinder, RelativePatternGivesFullPaths) {
  Listing listing;
  std::string saved = currentText();
  ASSERT_TRUE(setCurrentDirectoryText(listing.temp.path().c_str()));
  std::vector<std::string> paths = found("*");
  // Taken before the saved directory is set back, so that it shows whether the search left the
  // current directory alone.
  std::string after = currentText();
  setCurrentDirectoryText(saved.c_str());
  std::vector<std::string> expected = {listing.prefix + "d", listing.prefix + "x.txt", listing.prefix + "y.dat"};
  EXPECT_EQ(paths, expected);
  EXPECT_EQ(after, fullPathOf(listing.temp.path()));
}

TEST(HFileFinder, NothingMatched) {
  Listing listing;
  EXPECT_TRUE(found((listing.temp.path() + pathSeparator() + "*.none").c_str()).empty());
  EXPECT_TRUE(found((listing.temp.file("missing") + pathSeparator() + "*").c_str()).empty());
  EXPECT_TRUE(found(nullptr).empty());
}

TEST(HFileFinder, RootPatternNamesTheRoot) {
  // Run from elsewhere, so a prefix taken from the current directory shows.
  Listing listing;
  std::string saved = currentText();
  ASSERT_TRUE(setCurrentDirectoryText(listing.temp.path().c_str()));
  std::string root(1, pathSeparator());
  // On Windows a lone separator means the root of the current drive, so its full spelling is asked
  // for while the temp folder is current, as it is for the search.
  std::string expected = fullPathOf(root);
  HFileFinder finder((root + "*").c_str());
  std::unique_ptr<HFileName> first(finder.next());
  ASSERT_NE(first, nullptr);
  std::unique_ptr<char[]> directory(first->parts(HFileName::kDirectory));
  // The directory part is resolved before comparing, so different spellings of the root count as
  // equal. The attributes check then shows that the complete path leads to something real.
  EXPECT_EQ(fullPathOf(directory.get()), expected) << first->path();
  EXPECT_NE(first->attributes(), 0) << first->path();
  setCurrentDirectoryText(saved.c_str());
}

TEST(HDirectoryReader, ForwardsThenBackwards) {
  Listing listing;
  HDirectoryReader reader((listing.temp.path() + pathSeparator() + "*").c_str());
  EXPECT_EQ(reader.direction(), HDirectoryReader::kForwards);
  std::vector<std::string> forwards;
  while (HFileName* entry = reader.nextEntry()) forwards.push_back(entry->path());
  ASSERT_EQ(forwards.size(), 3u);
  EXPECT_EQ(reader.position(), 3);
  EXPECT_EQ(reader.nextEntry(), nullptr);
  std::vector<std::string> sorted = forwards;
  std::sort(sorted.begin(), sorted.end());
  // On the sorted copy, unique() returns the end only if no entry came twice.
  EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());

  EXPECT_EQ(reader.toggleDirection(), HDirectoryReader::kBackwards);
  EXPECT_EQ(reader.direction(), -1);
  // While the direction is backwards, rewind goes to the far end, so this pass must give the first
  // one reversed.
  reader.rewind();
  std::vector<std::string> backwards;
  while (HFileName* entry = reader.nextEntry()) backwards.push_back(entry->path());
  std::reverse(backwards.begin(), backwards.end());
  EXPECT_EQ(backwards, forwards);

  EXPECT_EQ(reader.toggleDirection(), HDirectoryReader::kForwards);
  reader.rewind();
  HFileName* again = reader.nextEntry();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->path(), forwards[0]);
  // seek() fails and length() gives 0, although three entries were listed.
  EXPECT_FALSE(reader.seek(0));
  EXPECT_EQ(reader.length(), 0);
}

TEST(HDirectoryReader, BackwardsFromTheStartReadsTheWholeListing) {
  Listing listing;
  HDirectoryReader reader((listing.temp.path() + pathSeparator() + "*").c_str());
  reader.toggleDirection();
  reader.rewind();
  // No entry has been read yet, so rewinding backwards must itself find the end of the listing to
  // arrive at 3.
  EXPECT_EQ(reader.position(), 3);
  int n = 0;
  while (reader.nextEntry()) ++n;
  EXPECT_EQ(n, 3);
  EXPECT_EQ(reader.position(), 0);
}
