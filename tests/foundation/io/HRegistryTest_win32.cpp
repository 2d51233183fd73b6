/*
 * Checks HRegistry against Windows itself, in both directions. What the library writes is read
 * with the registry API and with the output of reg.exe, and what the API writes is read with the
 * library. This fixes the stored types and bytes, which a test that writes and reads through
 * HRegistry alone could not do. The helpers report failure by an empty or not-found result, and
 * the tests turn that into a failed expectation.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/io/HRegistry.h"
#include "tests/support/registryTestArea.h"

namespace {
struct Stored {
  DWORD type = 0;
  std::vector<unsigned char> data;
  // Tells a value with no data from one that could not be read.
  bool found = false;
};

// Asks twice: without a buffer Windows reports type and size, then the second call fills a buffer
// of that size. If the key or value is absent, found stays false.
Stored queryDirectly(const char* name) {
  Stored result;
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, RegistryTestArea::kTestKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return result;
  DWORD size = 0;
  if (RegQueryValueExA(key, name, nullptr, &result.type, nullptr, &size) == ERROR_SUCCESS) {
    result.data.resize(size);
    result.found = RegQueryValueExA(key, name, nullptr, &result.type, result.data.data(), &size) == ERROR_SUCCESS;
  }
  RegCloseKey(key);
  return result;
}

std::vector<unsigned char> bytesOf(const void* p, std::size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  return std::vector<unsigned char>(b, b + n);
}

// What "reg query" prints for the test key: one line per value, its words
// separated by blanks.
std::vector<std::vector<std::string>> regQuery() {
  // The child can only write to the pipe if its handle is inheritable, which is what TRUE asks
  // for.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readEnd, writeEnd;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return {};
  // The child has no use for the reading end, so it is taken out of the inheritance again.
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION process{};
  // CreateProcessA may write to its command line, so it has to be a modifiable string and not a
  // literal.
  std::string command = std::string("reg.exe query HKCU\\") + RegistryTestArea::kTestKey;
  BOOL started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                                &startup, &process);
  // Must happen before reading: while this process holds a writing end open, ReadFile would wait
  // for more instead of reporting the end.
  CloseHandle(writeEnd);
  std::string output;
  if (started) {
    char chunk[4096];
    DWORD n;
    while (ReadFile(readEnd, chunk, sizeof chunk, &n, nullptr) && n > 0) output.append(chunk, n);
    // The wait comes after the pipe is drained. In the other order a child blocked on a full pipe
    // would never end.
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  }
  CloseHandle(readEnd);
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::vector<std::string> fields;
    // Splits at any white space, so a text value containing blanks would fill several fields.
    for (std::string word; words >> word;) fields.push_back(word);
    if (!fields.empty()) lines.push_back(fields);
  }
  return lines;
}
}  // namespace

TEST(HRegistry, WindowsSeesTheStoredFormats) {
  RegistryTestArea area;
  HRegistry registry;
  HRegistryKey* key = registry.openKey(registry.openRoot(HRegistry::kCurrentUser, true), RegistryTestArea::kTestKey);
  ASSERT_NE(key, nullptr);
  const double ratio = 1.5;
  registry.setInt(key, "count", 42);
  registry.setDouble(key, "ratio", ratio);
  registry.setString(key, "name", "hello");
  registry.setString(key, "empty", nullptr);
  registry.setColor(key, "color", HColor(0x11, 0x22, 0x33));
  registry.setColor(key, "none", colorNone);

  const unsigned char count[] = {42, 0, 0, 0};
  // Red comes first in memory, then green, blue and a zero byte. Read as a little-endian number
  // this is 0x332211, the form reg.exe prints below.
  const unsigned char color[] = {0x11, 0x22, 0x33, 0};
  const unsigned char zero[] = {0, 0, 0, 0};
  struct Case {
    const char* name;
    DWORD type;
    std::vector<unsigned char> data;
  };
  const Case cases[] = {
      {"count", REG_DWORD, bytesOf(count, 4)}, {"ratio", REG_BINARY, bytesOf(&ratio, 8)},
      {"name", REG_SZ, bytesOf("hello", 6)},   {"empty", REG_SZ, bytesOf("", 1)},
      {"color", REG_DWORD, bytesOf(color, 4)}, {"none", REG_DWORD, bytesOf(zero, 4)},
  };
  for (const Case& c : cases) {
    // The sizes are compared too: "hello" takes six bytes with its NUL, and a null text is stored
    // as a single NUL byte.
    Stored stored = queryDirectly(c.name);
    ASSERT_TRUE(stored.found) << c.name;
    EXPECT_EQ(stored.type, c.type) << c.name;
    EXPECT_EQ(stored.data, c.data) << c.name;
  }

  std::vector<std::vector<std::string>> lines = regQuery();
  // Finds a line by its first word. Without a match it returns an empty list, which then fails the
  // comparison.
  auto line = [&](const char* name) {
    for (const auto& fields : lines)
      if (!fields.empty() && fields[0] == name) return fields;
    return std::vector<std::string>();
  };
  EXPECT_EQ(line("count"), (std::vector<std::string>{"count", "REG_DWORD", "0x2a"}));
  EXPECT_EQ(line("name"), (std::vector<std::string>{"name", "REG_SZ", "hello"}));
  // The double 1.5 has the bit pattern 3FF8000000000000; reg.exe shows the bytes in memory order,
  // lowest first.
  EXPECT_EQ(line("ratio"), (std::vector<std::string>{"ratio", "REG_BINARY", "000000000000F83F"}));
  EXPECT_EQ(line("color"), (std::vector<std::string>{"color", "REG_DWORD", "0x332211"}));
}

TEST(HRegistry, ReadsWhatWindowsWrote) {
  RegistryTestArea area;
  HKEY raw;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, RegistryTestArea::kTestKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &raw,
                            nullptr),
            ERROR_SUCCESS);
  const DWORD number = 0x01020304;
  RegSetValueExA(raw, "number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
  // The size includes the NUL: six characters and one more.
  RegSetValueExA(raw, "expand", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>("%TEMP%"), 7);
  RegSetValueExA(raw, "text", 0, REG_SZ, reinterpret_cast<const BYTE*>("written"), 8);
  RegCloseKey(raw);

  HRegistry registry;
  HRegistryKey* key = registry.openKey(registry.openRoot(HRegistry::kCurrentUser, true), RegistryTestArea::kTestKey);
  EXPECT_EQ(registry.getInt(key, "number", 0), 0x01020304);
  EXPECT_EQ(registry.getStringTo(key, "text", nullptr).text(), std::string("written"));
  // Only REG_SZ is a text to the library.
  EXPECT_EQ(registry.getStringTo(key, "expand", "dflt").text(), std::string("dflt"));
  // An unsupported type is refused by the number reader as well, not just by the text reader.
  EXPECT_EQ(registry.getInt(key, "expand", -1), -1);
}
