// The HTTP client beside curl, both against one local lighttpd (started
// here with tests/web/net/httpServer.sh and stopped by its pid at the end):
// a 10 MB GET, and 1,000 small GETs with a new connection for each (the
// server closes every connection after its answer). curl runs as the
// program people use, so its figures include starting the process; the
// CurlStart entry shows that cost alone. After the runs the ratios are
// printed (our time over curl's).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/io/HDataStream.h"
#include "tests/support/RatioReporter.h"
#include "web/net/HHttpStream.h"
#include "web/net/HUrlFetch.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawnp so that the children
// inherit the environment.
extern char** environ;

namespace {
constexpr std::size_t kLargeSize = 10u << 20;
constexpr std::size_t kSmallSize = 1024;
constexpr int kSmallGets = 1000;
constexpr int kReadPiece = 65536;

// startServer fills both variables, and url() reads the port at each call, so no address may be
// built before the server runs.
std::string serverFolder;
int serverPort = 0;

std::string url(const char* name) { return "http://127.0.0.1:" + std::to_string(serverPort) + "/" + name; }
std::string address(const char* name) { return url(name).substr(7); }

// Takes every byte and keeps none, as curl's -o /dev/null does.
class DiscardStream : public HDataStream {
 public:
  HString& name(HString& out) override { return out = HString("discard"); }
  int rewind() override { return 1; }
  int read(void*, int) override { return 0; }
  // Reports the full count as written, so the sender sees no short write, and adds it up for
  // LargeGetFetch to compare with the expected size.
  int write(const void*, int count) override {
    written += count;
    return count;
  }
  int close() override { return 1; }
  int size() override { return 0; }
  HString& errorText(HString& out) override { return out = HString(); }
  int isOpen() override { return 1; }

  std::int64_t written = 0;
};

// Runs a program to its end; its exit status, -1 when it did not start.
int runProgram(const std::vector<std::string>& arguments) {
  // The pointers refer to the strings in arguments, which stay alive and unchanged until the child
  // has ended. The closing null marks the end of the list for the spawned program.
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // The programs' own output would only come between the report's lines.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Only standard output is redirected; error messages of curl or the server script still appear.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // posix_spawnp searches PATH for the program and returns an error number directly instead of
  // setting errno, so anything but 0 means that no child has to be waited for.
  int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  int status = 0;
  // Waiting reaps the child and makes the caller's timing cover its whole run. A child ended by a
  // signal has no exit status and also gives -1.
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void LargeGetFetch(benchmark::State& state) {
  for (auto _ : state) {
    DiscardStream target;
    HUrlFetch fetch(url("large.bin").c_str(), &target);
    fetch.run();
    // The byte count is checked besides the state, so that a transfer cut short cannot pass as a
    // fast one.
    if (fetch.state() != HBackgroundProcess::kSucceeded || target.written != static_cast<std::int64_t>(kLargeSize)) {
      state.SkipWithError("the fetch failed");
      return;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kLargeSize));
}

void LargeGetStream(benchmark::State& state) {
  std::vector<char> buffer(kReadPiece);
  for (auto _ : state) {
    HHttpStream stream(address("large.bin").c_str());
    std::size_t total = 0;
    // A failed rewind leaves total at 0, and a read error ends the loop early. Both then show up
    // in the one size comparison below.
    if (stream.rewind()) {
      for (int n; (n = stream.read(buffer.data(), kReadPiece)) > 0;) total += static_cast<std::size_t>(n);
    }
    stream.close();
    if (total != kLargeSize) {
      state.SkipWithError("the stream failed");
      return;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kLargeSize));
}

void LargeGetCurl(benchmark::State& state) {
  for (auto _ : state) {
    // With -f curl exits with an error for an HTTP status of 400 or more; without it an error page
    // would count as a successful download.
    if (runProgram({"curl", "-s", "-f", "-o", "/dev/null", url("large.bin")}) != 0) {
      state.SkipWithError("curl failed");
      return;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kLargeSize));
}

void SmallGetsOurs(benchmark::State& state) {
  std::vector<char> buffer(kReadPiece);
  const std::string small = address("small.htm");
  for (auto _ : state) {
    for (int i = 0; i < kSmallGets; ++i) {
      // A new stream for every GET keeps the cost of connecting in the figure. The address and the
      // buffer are made once, outside the timed loop.
      HHttpStream stream(small.c_str());
      std::size_t total = 0;
      if (stream.rewind()) {
        for (int n; (n = stream.read(buffer.data(), kReadPiece)) > 0;) total += static_cast<std::size_t>(n);
      }
      stream.close();
      if (total != kSmallSize) {
        state.SkipWithError("a small GET failed");
        return;
      }
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kSmallGets);
}

void SmallGetsCurl(benchmark::State& state) {
  const std::string config = serverFolder + "/small-gets.curl";
  {
    // The config file lists 1,000 url and output pairs, so one curl process does all the GETs and
    // its start is paid once per iteration. The block closes the file, which flushes it before
    // curl reads it.
    std::ofstream out(config);
    for (int i = 0; i < kSmallGets; ++i) out << "url = \"" << url("small.htm") << "\"\noutput = \"/dev/null\"\n";
  }
  for (auto _ : state) {
    if (runProgram({"curl", "-s", "-f", "-K", config}) != 0) {
      state.SkipWithError("curl failed");
      return;
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kSmallGets);
}

void CurlStart(benchmark::State& state) {
  for (auto _ : state) {
    if (runProgram({"curl", "--version"}) != 0) {
      state.SkipWithError("curl did not start");
      return;
    }
  }
}

// Real time is needed because curl works in a child process, whose processor time is not counted
// as this one's. UseRealTime also adds "/real_time" to the names, on which the lookup in main
// depends.
BENCHMARK(LargeGetFetch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LargeGetStream)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LargeGetCurl)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SmallGetsOurs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SmallGetsCurl)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CurlStart)->Unit(benchmark::kMillisecond)->UseRealTime();

// Starts the server through the script, reads the port the script leaves in the folder, then fills
// the document root. The process id in the folder name keeps simultaneous runs apart.
bool startServer() {
  serverFolder =
      (std::filesystem::temp_directory_path() / ("morvanta-http-bench-" + std::to_string(getpid()))).string();
  if (runProgram({"bash", MORVANTA_HTTP_SERVER_SCRIPT, "start", serverFolder}) != 0) return false;
  std::ifstream portFile(serverFolder + "/port");
  if (!(portFile >> serverPort)) return false;
  std::string large(kLargeSize, '\0');
  std::uint32_t value = 1;
  for (char& c : large) {
    // A linear congruential generator with a fixed seed, so each run serves the same bytes; the
    // unsigned product wraps at 32 bits. The top byte is taken because the low bits repeat after
    // short periods. The first step gives 1015568748, whose top byte is 60.
    value = value * 1664525u + 1013904223u;
    c = static_cast<char>(value >> 24);
  }
  // The temporary streams close at the end of their statements, so both files are complete before
  // the first GET.
  std::ofstream(serverFolder + "/docroot/large.bin", std::ios::binary) << large;
  std::ofstream(serverFolder + "/docroot/small.htm", std::ios::binary) << std::string(kSmallSize, 'x');
  return true;
}

// Also called after a failed start, so it must cope with a server or folder that is not there: the
// script's result is ignored, and remove_all reports through error instead of throwing. The script
// gets the folder before it is removed.
void stopServer() {
  runProgram({"bash", MORVANTA_HTTP_SERVER_SCRIPT, "stop", serverFolder});
  std::error_code error;
  std::filesystem::remove_all(serverFolder, error);
}
}  // namespace

int main(int argc, char** argv) {
  // Initialize takes out the flags it knows, and what remains is reported. This comes before
  // startServer, so a mistyped flag leaves no server behind.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!startServer()) {
    std::fprintf(stderr, "http_bench: the local lighttpd did not start\n");
    stopServer();
    return 1;
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // With repetitions the medians are compared, else the single runs.
  std::vector<RatioReporter::Pair> pairs;
  for (const char* suffix : {"", "_median"}) {
    // Builds the name under which a run is reported, such as "LargeGetFetch/real_time" or
    // "LargeGetFetch/real_time_median".
    auto run = [suffix](const char* name) { return std::string(name) + "/real_time" + suffix; };
    pairs.push_back({run("LargeGetFetch"), run("LargeGetCurl"), "10 MB GET, URL fetch (1 KB blocks) / curl"});
    pairs.push_back({run("LargeGetStream"), run("LargeGetCurl"), "10 MB GET, HTTP stream (64 KB reads) / curl"});
    pairs.push_back({run("SmallGetsOurs"), run("SmallGetsCurl"), "1,000 small GETs / curl"});
  }
  reporter.printRatios(pairs, "curl", benchmark::kMillisecond);
  stopServer();
  benchmark::Shutdown();
  return 0;
}
