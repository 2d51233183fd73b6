/*
 * Fetches files over HTTP from a server already running and compares them with what was written
 * into its docroot. The fixture learns folder and port from the environment and a port file; each
 * test publishes its files before asking for them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "foundation/io/HMemoryStream.h"
#include "tests/web/net/realServer.h"
#include "web/net/HHttpStream.h"
#include "web/net/HUrlFetch.h"

namespace {
// Bytes of a simple generator, so that a shifted or repeated block shows.
std::string patternBytes(std::size_t size, std::uint32_t seed) {
  std::string bytes(size, '\0');
  std::uint32_t state = seed;
  for (char& c : bytes) {
    // Unsigned arithmetic wraps at 2^32. Seed 2, used for one.bin, gives 1017233273, whose top
    // byte is 60; the top byte is taken because the low bits of such a generator repeat quickly.
    state = state * 1664525u + 1013904223u;
    c = static_cast<char>(state >> 24);
  }
  return bytes;
}

class RealServer : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = realServerFolder();
    // No server at all skips the test, but a folder without a readable port fails it.
    if (folder_.empty()) GTEST_SKIP() << "MORVANTA_HTTP_SERVER_DIR is not set: run through ctest";
    std::ifstream portFile(folder_ + "/port");
    ASSERT_TRUE(portFile >> port_) << "no port in " << folder_;
  }

  std::string url(const std::string& name) const { return "http://127.0.0.1:" + std::to_string(port_) + "/" + name; }

  void publish(const std::string& name, const std::string& bytes) const {
    // Binary mode keeps Windows from turning line feeds into CR LF, which would change the bytes
    // compared later.
    std::ofstream out(folder_ + "/docroot/" + name, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out.good()) << name;
  }

  std::string folder_;
  int port_ = 0;
};

std::string contentOf(const HMemoryStream& stream) {
  std::string bytes(static_cast<std::size_t>(stream.contentSize()), '\0');
  stream.copyOut(0, bytes.data(), stream.contentSize());
  return bytes;
}
}  // namespace

TEST_F(RealServer, FetchedFilesEqualTheServedFiles) {
  struct Case {
    const char* name;
    std::size_t size;
  };
  const Case cases[] = {{"empty.bin", 0}, {"one.bin", 1}, {"block.bin", 65536}, {"large.bin", 10u << 20}};
  for (const Case& c : cases) {
    // A seed made from the size gives each file its own pattern.
    const std::string bytes = patternBytes(c.size, static_cast<std::uint32_t>(c.size) + 1);
    publish(c.name, bytes);
    HMemoryStream target(65536);
    HUrlFetch fetch(url(c.name).c_str(), &target);
    fetch.run();
    HString error;
    EXPECT_EQ(fetch.state(), HBackgroundProcess::kSucceeded) << c.name << ": " << fetch.errorText(error).text();
    EXPECT_EQ(fetch.total(), static_cast<int>(c.size)) << c.name;
    // Compared inside EXPECT_TRUE, so a mismatch does not print up to 10 MB of bytes.
    EXPECT_TRUE(contentOf(target) == bytes) << c.name << ": " << target.contentSize() << " bytes";
  }
}

TEST_F(RealServer, AnswersTellTypeLengthAndMissingFiles) {
  publish("page.htm", "<html><title>t</title></html>");
  HHttpStream page(url("page.htm").substr(7).c_str());
  ASSERT_EQ(page.rewind(), 1);
  EXPECT_EQ(page.response().contentType, 0x102);
  // 6 + 7 + 1 + 8 + 7 characters: the tags and the one-letter title.
  EXPECT_EQ(page.size(), 29);
  EXPECT_EQ(page.close(), 1);

  HMemoryStream target(64);
  HUrlFetch missing(url("missing.htm").c_str(), &target);
  missing.run();
  EXPECT_EQ(missing.state(), HBackgroundProcess::kFailed);
  HString error;
  EXPECT_STREQ(missing.errorText(error).text(), "Error: 404 (Not Found)");
}
