/*
 * Drives HCopyProcess in the calling thread, without start(): begin() prepares the copy, step()
 * moves one block until it gives false, and end() settles the result. A good copy goes from kReady
 * through kRunning and kDataComplete to kSucceeded; failures give kFailed and stop requests
 * kStopped. Since step() also gives false on a failure, the tests read the state after stepping.
 * Scripted streams play sources and targets that misreport their size, refuse to rewind or take
 * too little, while memory and file streams cover plain copies.
 */
#include "foundation/process/HCopyProcess.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>
#include <vector>

#include "copyTestStreams.h"
#include "foundation/io/HFile.h"
#include "foundation/io/HFileSource.h"
#include "foundation/io/HFileStream.h"
#include "foundation/io/HMemoryStream.h"
#include "foundation/io/HTranslatingStream.h"
#include "foundation/text/HStringBuilder.h"
#include "tests/support/TempFolder.h"

namespace {
// Steps a begun copy to its end and returns the position after every step.
std::vector<int> stepToEnd(HCopyProcess& copy) {
  // The step that returns false adds no entry, so a copy that fails in its first step gives an
  // empty list.
  std::vector<int> positions;
  while (copy.step()) positions.push_back(copy.position());
  return positions;
}

std::string readFile(const std::string& path) {
  // Binary mode keeps the bytes as they are on disk; a file that cannot be opened reads as an
  // empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

TEST(HCopyProcess, SteppedCopyReportsProgressBlockByBlock) {
  struct Case {
    int size;
    int blockSize;
    // What each read asked the source for: the last one, after the data is
    // complete, finds the end.
    std::vector<int> requests;
    std::vector<int> positions;  // the position after each successful step
  };
  // In the second case the reads give 4096, 4096 and 1808 bytes and then none: four requests but
  // three positions. The request stays at 4096 even when only 1808 bytes are left.
  const Case cases[] = {
      // The block is lowered to the total, so the one read asks for 2999.
      {2999, 4096, {2999, 2999}, {2999}},
      {10000, 4096, {4096, 4096, 4096, 4096}, {4096, 8192, 10000}},
      {8192, 4096, {4096, 4096, 4096}, {4096, 8192}},
      {1, 1, {1, 1}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " bytes in blocks of " << c.blockSize);
    const std::string bytes = patternBytes(c.size);
    ScriptedStream source(bytes);
    HMemoryStream target(512);
    HCopyProcess copy(&source, &target, c.blockSize, nullptr);
    EXPECT_EQ(copy.state(), HBackgroundProcess::kReady);
    ASSERT_TRUE(copy.begin());
    EXPECT_EQ(copy.state(), HBackgroundProcess::kRunning);
    EXPECT_EQ(copy.total(), c.size);
    EXPECT_EQ(copy.position(), 0);
    EXPECT_EQ(stepToEnd(copy), c.positions);
    // Checked after the stepping, since the extra read that finds the end is made by the last
    // step() call.
    EXPECT_EQ(source.requests, c.requests);
    EXPECT_EQ(copy.state(), HBackgroundProcess::kDataComplete);
    copy.end();
    EXPECT_EQ(copy.state(), HBackgroundProcess::kSucceeded);
    EXPECT_EQ(source.closes, 1);
    std::string copied(static_cast<size_t>(target.contentSize()), '\0');
    target.copyOut(0, copied.data(), target.contentSize());
    EXPECT_EQ(copied, bytes);
    EXPECT_TRUE(lockIsFree(copy));
  }
}

TEST(HCopyProcess, SourceWithoutSizeCopiesUntilItsEnd) {
  ScriptedStream source(patternBytes(5000));
  // A reported size of 0 means the length is unknown: the total stays 0, the block is not lowered,
  // and the end is found by reading. 5000 bytes come as 4096 and 904, and a third read finds
  // nothing more.
  source.reportedSize = 0;
  ScriptedStream target;
  HCopyProcess copy(&source, &target, 4096, nullptr);
  ASSERT_TRUE(copy.begin());
  EXPECT_EQ(copy.total(), 0);
  EXPECT_EQ(stepToEnd(copy), (std::vector<int>{4096, 5000}));
  EXPECT_EQ(source.requests, (std::vector<int>{4096, 4096, 4096}));
  EXPECT_EQ(copy.state(), HBackgroundProcess::kDataComplete);
  copy.end();
  EXPECT_EQ(copy.state(), HBackgroundProcess::kSucceeded);
  EXPECT_EQ(target.contents(), patternBytes(5000));
}

TEST(HCopyProcess, CopiesFileIntoFile) {
  TempFolder folder;
  const std::string from = folder.file("from.bin");
  const std::string to = folder.file("to.bin");
  const std::string bytes = patternBytes(3 * 4096 + 17);
  // The temporary stream is closed at the end of this statement, so the bytes are in the file
  // before the source opens it.
  std::ofstream(from, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

  HFileSource source(HString(from.c_str()), HFile::kRead);
  {
    HFile file(to.c_str(), HFile::kWrite | HFile::kCreateAlways);
    ASSERT_TRUE(file.isOpen());
    HFileStream target(HString("to.bin"), &file);
    HCopyProcess copy(&source, &target, 4096, "payload");
    HString name;
    EXPECT_STREQ(copy.name(name).text(), "payload");
    ASSERT_TRUE(copy.begin());
    EXPECT_EQ(copy.total(), static_cast<int>(bytes.size()));
    // 3 * 4096 + 17 is 12305, so the fourth block carries just 17 bytes.
    EXPECT_EQ(stepToEnd(copy), (std::vector<int>{4096, 8192, 12288, 12305}));
    copy.end();
    EXPECT_EQ(copy.state(), HBackgroundProcess::kSucceeded);
  }
  EXPECT_EQ(readFile(to), bytes);
}

TEST(HCopyProcess, NameFallsBackToTheSource) {
  ScriptedStream source("x", "source name");
  HString name;
  EXPECT_STREQ(HCopyProcess(&source, nullptr, 16, "own").name(name).text(), "own");
  EXPECT_STREQ(HCopyProcess(&source, nullptr, 16, nullptr).name(name).text(), "source name");
  // The string still holds "source name" from the line before, so an empty result shows that
  // name() overwrites what it is given.
  EXPECT_TRUE(HCopyProcess(nullptr, nullptr, 16, nullptr).name(name).isEmpty());
}

TEST(HCopyProcess, FailuresAreReportedAndLeaveTheLockFree) {
  TempFolder folder;
  const std::string missing = folder.file("missing.bin");
  const std::string readOnly = folder.file("readonly.bin");
  std::ofstream(readOnly, std::ios::binary) << "old";

  // The rows below share these streams. "good" is the source in four of them, so each begin() that
  // uses it has to rewind it to its first byte.
  ScriptedStream good(patternBytes(6000), "good");
  ScriptedStream sink;
  HFileSource missingSource(HString(missing.c_str()), HFile::kRead);
  ScriptedStream unrewindable(patternBytes(10));
  unrewindable.rewindWorks = false;
  unrewindable.error = "cannot rewind";
  ScriptedStream shortSource(patternBytes(3000));  // says 5000, ends at 3000
  shortSource.reportedSize = 5000;
  ScriptedStream stingyTarget;  // takes 100 bytes of every write
  stingyTarget.writeLimit = 100;
  ScriptedStream refusingTarget;  // takes nothing
  refusingTarget.writeLimit = 0;
  HFile readOnlyFile(readOnly.c_str(), HFile::kRead);
  HFileStream readOnlyTarget(HString("readonly"), &readOnlyFile);

  struct Case {
    const char* what;
    HDataStream* source;
    HDataStream* target;
    bool begins;
    const char* error;  // what errorText gives afterwards
  };
  // The first four rows fail in begin(); the last four pass it and fail while stepping. The short
  // source delivers 3000 of the promised 5000 bytes, so reaching its end counts as a failure,
  // unlike the end of a source of unknown size.
  const Case cases[] = {
      {"no source", nullptr, &sink, false, "No source data"},
      {"no target", &good, nullptr, false, ""},
      {"missing source file", &missingSource, &sink, false, nullptr},
      {"source cannot rewind", &unrewindable, &sink, false, "cannot rewind"},
      {"source ends early", &shortSource, &sink, true, ""},
      {"target takes part of a block", &good, &stingyTarget, true, ""},
      {"target takes nothing", &good, &refusingTarget, true, ""},
      {"target file is read-only", &good, &readOnlyTarget, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HStringBuilder log;
    HCopyProcess copy(c.source, c.target, 4096, "copy");
    copy.setLog(&log);
    EXPECT_EQ(copy.begin(), c.begins);
    EXPECT_TRUE(lockIsFree(copy));
    if (c.begins) {
      EXPECT_EQ(copy.state(), HBackgroundProcess::kRunning);
      while (copy.step()) {
      }
      EXPECT_TRUE(lockIsFree(copy));
    }
    EXPECT_EQ(copy.state(), HBackgroundProcess::kFailed);
    // end() is called even where begin() failed, to show that it neither turns the failure into a
    // success nor keeps the lock.
    copy.end();
    EXPECT_EQ(copy.state(), HBackgroundProcess::kFailed) << "end keeps a failure";
    EXPECT_TRUE(lockIsFree(copy));
    HString error;
    copy.errorText(error);
    // A null in the table stands for a message known only by its beginning; an empty string means
    // that no error text is expected.
    if (c.error) {
      EXPECT_STREQ(error.isEmpty() ? "" : error.text(), c.error);
    } else {
      ASSERT_TRUE(error.notEmpty());
      EXPECT_EQ(std::string(error.text()).rfind("Can't open file ", 0), 0u) << error.text();
      EXPECT_STREQ(log.text(), error.text()) << "a source that cannot rewind has its error logged";
    }
  }
  EXPECT_EQ(shortSource.contents().size(), 3000u);
  // The first block offers 4096 bytes and 100 are taken. The copy fails there and does not offer
  // the rest again, so the target holds exactly 100.
  EXPECT_EQ(stingyTarget.contents().size(), 100u) << "what the target did take is not counted as copied";
}

TEST(HCopyProcess, CopyServesOneCopyOnly) {
  ScriptedStream source(patternBytes(100));
  ScriptedStream target;
  HCopyProcess copy(&source, &target, 4096, nullptr);
  ASSERT_TRUE(copy.begin());
  EXPECT_FALSE(stepToEnd(copy).empty());
  ASSERT_EQ(copy.state(), HBackgroundProcess::kDataComplete);
  // The second begin() is refused even though end() was not called, and it turns the completed
  // state into kFailed while the position stays at 100.
  EXPECT_FALSE(copy.begin());
  EXPECT_EQ(copy.state(), HBackgroundProcess::kFailed);
  EXPECT_EQ(copy.position(), 100);
}

TEST(HCopyProcess, StopBeforeBeginIsKept) {
  ScriptedStream source(patternBytes(100));
  ScriptedStream target;
  HCopyProcess copy(&source, &target, 4096, nullptr);
  // With no run in progress there is nothing to wait for, so the request leads straight to
  // kStopped instead of kStopRequested.
  copy.requestStop();
  EXPECT_EQ(copy.state(), HBackgroundProcess::kStopped);
  EXPECT_FALSE(copy.begin());
  EXPECT_EQ(copy.state(), HBackgroundProcess::kStopped);
  EXPECT_TRUE(target.contents().empty());
}

TEST(HCopyProcess, StopWhileTheTargetRewindsIsKept) {
  ScriptedStream source(patternBytes(100));
  ScriptedStream target;
  HCopyProcess copy(&source, &target, 4096, nullptr);
  // The stop arrives from inside begin(), after its start but before it returns. begin() must
  // notice it then; setting kRunning regardless would lose the request.
  target.onRewind = [&copy] { copy.requestStop(); };
  EXPECT_FALSE(copy.begin());
  EXPECT_EQ(copy.state(), HBackgroundProcess::kStopped);
  copy.end();
  EXPECT_TRUE(target.contents().empty());
}

namespace {
// A copy that runs every block through an upper-casing byte filter.
class UpperCaseCopy : public HCopyProcess {
 public:
  UpperCaseCopy(HDataStream* source, HDataStream* target, int blockSize)
      : HCopyProcess(source, target, blockSize, nullptr), filter_(nullptr, table(), false) {
    // The base class is built before filter_, so the filter is handed over here in the body, when
    // it exists.
    setFilter(&filter_);
  }
  const HTranslatingStream& filterStream() const { return filter_; }

 private:
  static const unsigned char* table() {
    static unsigned char map[256];
    // The index covers every byte value and stays in the range std::toupper accepts; a plain char
    // could be negative. Later calls fill the shared table with the same values for a given
    // locale.
    for (int i = 0; i < 256; ++i) map[i] = static_cast<unsigned char>(std::toupper(i));
    return map;
  }
  HTranslatingStream filter_;
};
}  // namespace

TEST(HCopyProcess, ByteFilterChangesEveryBlock) {
  // Blocks of 4 over 11 bytes: the last block is shorter than the buffer.
  ScriptedStream source("hello world");
  ScriptedStream target;
  UpperCaseCopy copy(&source, &target, 4);
  ASSERT_TRUE(copy.begin());
  // The blocks are "hell", "o wo" and "rld". Writing the full buffer for the last one would add a
  // stale byte from the second, giving 12 bytes instead of 11.
  EXPECT_EQ(stepToEnd(copy), (std::vector<int>{4, 8, 11}));
  copy.end();
  EXPECT_EQ(copy.state(), HBackgroundProcess::kSucceeded);
  EXPECT_EQ(target.contents(), "HELLO WORLD");
  EXPECT_EQ(copy.filterStream().source(), nullptr) << "the block reader is detached after each block";
}
