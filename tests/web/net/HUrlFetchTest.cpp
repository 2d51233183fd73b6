/*
 * Checks how a fetch treats its URL before and while it runs. The constructor already settles the
 * scheme, so state() is meaningful before run(); run() then copies the source into the target
 * stream and leaves success or failure in the state, with the reason in errorText().
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "foundation/io/HFileName.h"
#include "foundation/io/HMemoryStream.h"
#include "tests/support/TempFolder.h"
#include "web/net/HUrlFetch.h"

namespace {
std::string errorOf(HUrlFetch& fetch) {
  HString text;
  fetch.errorText(text);
  return text.text() ? text.text() : "";
}

std::string contentOf(const HMemoryStream& stream) {
  std::string bytes(static_cast<std::size_t>(stream.contentSize()), '\0');
  stream.copyOut(0, bytes.data(), stream.contentSize());
  return bytes;
}
}  // namespace

TEST(HUrlFetch, OtherSchemesAreAnInvalidAccessMethod) {
  HMemoryStream target(64);
  HUrlFetch fetch("FTP://host/file", &target);
  EXPECT_EQ(fetch.state(), HBackgroundProcess::kFailed);
  EXPECT_EQ(errorOf(fetch), "Invalid access method: ftp\n");
  HString name;
  EXPECT_STREQ(fetch.name(name).text(), "Get ftp://host/file");
  // Running a fetch that has already failed changes nothing: the state stays and the target
  // receives no bytes.
  fetch.run();
  EXPECT_EQ(fetch.state(), HBackgroundProcess::kFailed);
  EXPECT_EQ(target.contentSize(), 0);
}

TEST(HUrlFetch, CopiesAnExistingFileAndNeverMakesAMissingOne) {
  TempFolder folder;
  const std::string path = folder.file("data.bin");
  std::string bytes(3000, '\0');
  // Steps of 7 reach all 256 byte values, among them zero, CR and LF, so a copy that treats the
  // file as text would show.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // fetch opens it.
  std::ofstream(path, std::ios::binary) << bytes;

  HMemoryStream target(512);
  HUrlFetch fetch(("file://" + path).c_str(), &target);
  EXPECT_EQ(fetch.state(), HBackgroundProcess::kReady);
  EXPECT_NE(fetch.sourceStream(), nullptr);
  EXPECT_EQ(errorOf(fetch), "");
  fetch.run();
  EXPECT_EQ(fetch.state(), HBackgroundProcess::kSucceeded);
  EXPECT_EQ(contentOf(target), bytes);

  const std::string missing = folder.file("missing.bin");
  HMemoryStream nothing(512);
  HUrlFetch absent(("file://" + missing).c_str(), &nothing);
  absent.run();
  EXPECT_EQ(absent.state(), HBackgroundProcess::kFailed);
  EXPECT_EQ(errorOf(absent).rfind("Can't open file ", 0), 0u) << errorOf(absent);
  // The failed fetch must not have created the file by opening it.
  EXPECT_FALSE(HFileName(missing.c_str()).exists());
}
