// Bounded random-input runs of the HTTP reader from a fixed seed: heads of
// random and damaged bytes through the head parser, and damaged answers
// (heads, lengths, chunk framing) through the whole stream over loopback.
// Built natively, where the sanitizers watch every read.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/web/net/ScriptedServer.h"
#include "web/net/HHttpStream.h"

namespace {
constexpr int kHeadRuns = 20000;
constexpr int kStreamRuns = 300;
constexpr int kMaxReads = 100000;

// The starting answers cover a body with a Content-Length, a chunked one with an extension and a
// trailer, one that ends with the connection, and a status other than 200.
const char* const kAnswers[] = {
    "HTTP/1.1 200 OK\r\nContent-Length: 11\r\nContent-Type: text/html; charset=x\r\n\r\nhello world",
    "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;a=b\r\nhello\r\n6\r\n world\r\n0\r\nT: v\r\n\r\n",
    "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nuntil the end",
    "HTTP/1.0 404 Not Found\r\nContent-Length: 4\r\n\r\nnope",
};

// Makes one to four edits at random places of a copy. A cut at position 0 leaves the text empty,
// and the loop then stops, because random() % text.size() would divide by zero.
std::string damaged(std::mt19937& random, const std::string& answer) {
  std::string text = answer;
  int edits = 1 + static_cast<int>(random() % 4);
  for (int i = 0; i < edits && !text.empty(); ++i) {
    std::size_t at = random() % text.size();
    switch (random() % 5) {
      case 0: text[at] = static_cast<char>(random()); break;
      case 1: text.insert(at, 1, "\r\n0123456789abcdef:; -"[random() % 21]); break;
      case 2: text.erase(at, 1 + random() % 8); break;
      case 3: text.resize(at); break;
      default: text.insert(at, text.substr(at, 1 + random() % 16)); break;
    }
  }
  return text;
}
}  // namespace

TEST(HHttpStreamFuzz, HeadParserStaysWithinItsText) {
  std::mt19937 random(20261219);
  for (int run = 0; run < kHeadRuns; ++run) {
    std::string text;
    if (run % 2 == 0) {
      text = damaged(random, kAnswers[random() % std::size(kAnswers)]);
    } else {
      text.resize(random() % 200);
      // Index 28 is the literal's terminating zero, so these texts also hold zero bytes and the
      // parser has to go by the length it is given.
      for (char& c : text) c = "HTP/1. 20OK\r\n:ContentLgh-yp;"[random() % 29];
    }
    HHttpResponse response;
    int length = HHttpStream::parseHead(text.data(), static_cast<int>(text.size()), response);
    ASSERT_GE(length, 0) << run;
    ASSERT_LE(length, static_cast<int>(text.size())) << run;
    ASSERT_GE(response.contentLength, -1) << run;
  }
}

TEST(HHttpStreamFuzz, DamagedAnswersGiveAtMostTheirBytes) {
  std::mt19937 random(4711);
  std::vector<std::string> answers;
  std::vector<ScriptedServer::Script> scripts;
  for (int run = 0; run < kStreamRuns; ++run) {
    answers.push_back(damaged(random, kAnswers[run % std::size(kAnswers)]));
    scripts.push_back({ScriptedServer::send(answers.back()), ScriptedServer::close()});
  }
  // Each connection plays the next script, so the streams have to be opened in the order of
  // answers for run to name the right one.
  ScriptedServer server(std::move(scripts));
  for (int run = 0; run < kStreamRuns; ++run) {
    HHttpStream stream(server.address("/").c_str());
    stream.setTimeout(2000);
    std::size_t total = 0;
    if (stream.rewind()) {
      // Smaller than the 11 bytes of "hello world", so even an undamaged body takes at least two
      // reads and the reader must keep its place between them.
      char buffer[7];
      for (int reads = 0; reads < kMaxReads; ++reads) {
        int n = stream.read(buffer, sizeof buffer);
        if (n <= 0) break;
        total += static_cast<std::size_t>(n);
      }
      if (stream.bodyComplete() && stream.size() >= 0) {
        EXPECT_EQ(total, static_cast<std::size_t>(stream.size())) << run;
      }
      EXPECT_FALSE(stream.bodyComplete() && stream.bodyFailed()) << run;
    }
    // Holds for a failed opening as well, where total stays 0. Heads and chunk framing only lower
    // the count of body bytes below the answer's size.
    EXPECT_LE(total, answers[run].size()) << run;
  }
}
