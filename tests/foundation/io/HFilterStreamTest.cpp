/*
 * Runs HFilterStream over string readers, with a filter that gives every 'x' twice. The base
 * passes movement and direction to the source and adds an offset for the characters the filter put
 * in, so position() is the source's tell() plus that offset. Whether the source is deleted depends
 * on the flag given at construction.
 */
#include "foundation/io/HFilterStream.h"

#include <gtest/gtest.h>

#include "foundation/io/HStringReader.h"

namespace {
// Doubles every 'x', counting the added characters in the offset as the tab
// expander does.
class DoublingFilter : public HFilterStream {
 public:
  using HFilterStream::HFilterStream;
  char nextChar() override {
    if (pending_) {
      pending_ = false;
      setOffset(offset() + 1);
      return 'x';
    }
    char c = source()->nextChar();
    pending_ = c == 'x';
    return c;
  }

 private:
  bool pending_ = false;
};

class CountedReader : public HStringReader {
 public:
  CountedReader(const char* text, int* destroyed) : HStringReader(text), destroyed_(destroyed) {}
  ~CountedReader() override { ++*destroyed_; }

 private:
  int* destroyed_;
};
}  // namespace

TEST(HFilterStream, PositionAddsTheOffsetUntilSeekOrRewind) {
  HStringReader reader("axb");
  DoublingFilter filter(&reader, false);
  EXPECT_EQ(filter.nextChar(), 'a');
  EXPECT_EQ(filter.nextChar(), 'x');
  EXPECT_EQ(filter.nextChar(), 'x');
  // Source at 2 plus one added 'x' gives 3.
  EXPECT_EQ(filter.position(), 3);
  EXPECT_EQ(filter.tell(), 2);
  EXPECT_EQ(filter.length(), 0);
  EXPECT_TRUE(filter.seek(1));
  EXPECT_EQ(filter.position(), 1);
  EXPECT_EQ(filter.nextChar(), 'x');
  // Takes the doubled 'x', so the offset is 1 again and rewind has something to clear.
  filter.nextChar();
  filter.rewind();
  EXPECT_EQ(filter.position(), 0);
  EXPECT_EQ(filter.tell(), 0);
}

TEST(HFilterStream, DirectionIsTheSources) {
  HStringReader reader("ab");
  DoublingFilter filter(&reader, false);
  EXPECT_EQ(filter.toggleDirection(), HCharStreamBase::kBackwards);
  EXPECT_EQ(reader.direction(), HCharStreamBase::kBackwards);
  EXPECT_EQ(filter.direction(), HCharStreamBase::kBackwards);
  filter.rewind();
  // Running backwards, rewind goes to the end of the text.
  EXPECT_EQ(filter.nextChar(), 'b');
}

TEST(HFilterStream, DeletesOnlyAnOwnedSource) {
  int destroyed = 0;
  { DoublingFilter owning(new CountedReader("a", &destroyed), true); }
  EXPECT_EQ(destroyed, 1);
  CountedReader kept("a", &destroyed);
  { DoublingFilter borrowing(&kept, false); }
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(kept.nextChar(), 'a');
  { DoublingFilter late(nullptr, true); }
  EXPECT_EQ(destroyed, 1);
}

TEST(HFilterStream, SetSourceKeepsOwnership) {
  int destroyed = 0;
  // Lives on the stack although the filter is told to own it: setSource must not delete the source
  // it replaces, and only the last one goes with the filter.
  CountedReader first("a", &destroyed);
  {
    DoublingFilter filter(&first, true);
    filter.setSource(new CountedReader("b", &destroyed));
    EXPECT_EQ(filter.nextChar(), 'b');
  }
  EXPECT_EQ(destroyed, 1);
}
