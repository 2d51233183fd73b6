// The build's tool for the setup program's payload: it brings each carried
// file to its exact size, byte for byte the same on every build, and turns
// it into the block table that the setup program embeds.
//
//   payloadMaker text IN SIZE OUT        LF line ends to CR LF
//   payloadMaker pad IN SIZE OUT         a Windows program with a zero overlay
//   payloadMaker chm IN SIZE OUT         a compiled help file, its build times fixed
//   payloadMaker database PAGE SIZE OUT  an empty page store with zero pages
//   payloadMaker database PAGE STATEMENTS SIZE OUT
//                                        a database file made by the engine
//                                        from its statements, with zero pages
//   payloadMaker embed IN SIZE SYMBOL OUT.cpp
//
// Every command fails (exit code 1, a message on standard error) when the
// result would not have the size asked for; the build must not carry a file
// of another size than the one the setup program announces.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dbengine/sql/HEngineDatabase.h"
#include "dbengine/sql/HEngineOptions.h"
#include "dbengine/storage/HDataFileCreator.h"
#include "dbengine/storage/HRelationManager.h"
#include "dbengine/storage/HSessionRecord.h"
#include "dbengine/storage/dataFileFormat.h"
#include "foundation/text/HStringBuilder.h"
#include "foundation/time/storedWords.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

constexpr int kBlockSize = 4096;

bool fail(const std::string& message) {
  std::fprintf(stderr, "payloadMaker: %s\n", message.c_str());
  return false;
}

bool readFile(const char* path, Bytes& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(std::string("cannot read ") + path);
  out.assign(std::istreambuf_iterator<char>(in), {});
  return true;
}

bool writeFile(const char* path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  return out ? true : fail(std::string("cannot write ") + path);
}

bool writeFile(const char* path, const Bytes& bytes) {
  return writeFile(path, std::string(bytes.begin(), bytes.end()));
}

bool parseSize(const char* text, std::size_t& out) {
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (!*text || *end || value <= 0) return fail(std::string("not a size: ") + text);
  out = static_cast<std::size_t>(value);
  return true;
}

bool checkSize(const Bytes& bytes, std::size_t size, const char* what) {
  if (bytes.size() == size) return true;
  return fail(std::string(what) + " has " + std::to_string(bytes.size()) + " bytes, not " + std::to_string(size));
}

// Zero bytes after the program image: the loader maps only the sections the
// headers name, so an overlay changes nothing of how the program runs.
bool padTo(Bytes& bytes, std::size_t size, const char* what) {
  if (bytes.size() > size)
    return fail(std::string(what) + " is " + std::to_string(bytes.size()) + " bytes, more than " +
                std::to_string(size));
  bytes.resize(size, 0);
  return true;
}

bool makeText(const char* in, std::size_t size, const char* out) {
  Bytes source;
  if (!readFile(in, source)) return false;
  Bytes text;
  for (std::uint8_t c : source) {
    if (c == '\r') continue;  // a checkout with CR LF gives the same file
    if (c == '\n') text.push_back('\r');
    text.push_back(c);
  }
  return checkSize(text, size, in) && writeFile(out, text);
}

bool makePadded(const char* in, std::size_t size, const char* out) {
  Bytes bytes;
  return readFile(in, bytes) && padTo(bytes, size, in) && writeFile(out, bytes);
}

// Compiled help files (ITSF) as the help compiler writes them: a header,
// header section 0 with the file's length, the directory (ITSP with PMGL
// chunks) and content section 0, which holds the uncompressed system files.
// The compiler stamps its run's time into the header and into #SYSTEM.
constexpr std::size_t kItsfTimestamp = 0x10;
constexpr std::size_t kItsfSection0Offset = 0x38;
constexpr std::size_t kItsfDirectoryOffset = 0x48;
constexpr std::size_t kItsfContentOffset = 0x58;
constexpr std::size_t kItsfHeaderSize = 0x60;
constexpr std::size_t kSection0FileLength = 0x08;
constexpr std::size_t kItspHeaderLength = 0x08;
constexpr std::size_t kItspChunkSize = 0x10;
constexpr std::size_t kItspChunkCount = 0x2C;
constexpr std::size_t kPmglHeaderSize = 0x14;
constexpr std::size_t kPmglFreeSpace = 0x04;
constexpr std::uint16_t kSystemCodeTimestamp = 10;  // one 32-bit word

std::uint64_t load64(const Bytes& b, std::size_t at) {
  return std::uint64_t{loadLittleEndian32(&b[at])} | std::uint64_t{loadLittleEndian32(&b[at + 4])} << 32;
}

void store64(Bytes& b, std::size_t at, std::uint64_t value) {
  storeLittleEndian32(static_cast<std::uint32_t>(value), &b[at]);
  storeLittleEndian32(static_cast<std::uint32_t>(value >> 32), &b[at + 4]);
}

// The directory's variable-length numbers: 7 bits a byte, high bit = more.
bool readEncInt(const Bytes& b, std::size_t& at, std::size_t end, std::uint64_t& out) {
  out = 0;
  for (int i = 0; i < 9 && at < end; ++i) {
    std::uint8_t c = b[at++];
    out = out << 7 | (c & 0x7F);
    if (!(c & 0x80)) return true;
  }
  return false;
}

// Where the content of a section-0 file lies; false when it is not listed.
bool findSection0File(const Bytes& b, const std::string& wanted, std::size_t& offset, std::size_t& length) {
  std::size_t directory = static_cast<std::size_t>(load64(b, kItsfDirectoryOffset));
  if (directory + kItspChunkCount + 4 > b.size()) return false;
  std::size_t chunkSize = loadLittleEndian32(&b[directory + kItspChunkSize]);
  std::size_t chunks = loadLittleEndian32(&b[directory + kItspChunkCount]);
  std::size_t first = directory + loadLittleEndian32(&b[directory + kItspHeaderLength]);
  std::size_t content = static_cast<std::size_t>(load64(b, kItsfContentOffset));
  for (std::size_t c = 0; c < chunks; ++c) {
    std::size_t chunk = first + c * chunkSize;
    if (chunk + chunkSize > b.size() || std::memcmp(&b[chunk], "PMGL", 4) != 0) continue;
    std::size_t end = chunk + chunkSize - loadLittleEndian32(&b[chunk + kPmglFreeSpace]);
    std::size_t at = chunk + kPmglHeaderSize;
    while (at < end) {
      std::uint64_t nameLength, section, entryOffset, entryLength;
      if (!readEncInt(b, at, end, nameLength) || at + nameLength > end) return false;
      std::string name(b.begin() + static_cast<std::ptrdiff_t>(at),
                       b.begin() + static_cast<std::ptrdiff_t>(at + nameLength));
      at += nameLength;
      if (!readEncInt(b, at, end, section) || !readEncInt(b, at, end, entryOffset) ||
          !readEncInt(b, at, end, entryLength))
        return false;
      if (name == wanted && section == 0) {
        offset = content + static_cast<std::size_t>(entryOffset);
        length = static_cast<std::size_t>(entryLength);
        return offset + length <= b.size();
      }
    }
  }
  return false;
}

bool makeHelp(const char* in, std::size_t size, const char* out) {
  Bytes b;
  if (!readFile(in, b)) return false;
  if (b.size() < kItsfHeaderSize || std::memcmp(b.data(), "ITSF", 4) != 0) return fail(std::string(in) + ": not ITSF");
  std::size_t section0 = static_cast<std::size_t>(load64(b, kItsfSection0Offset));
  if (section0 + kSection0FileLength + 8 > b.size()) return fail(std::string(in) + ": no header section 0");
  if (load64(b, section0 + kSection0FileLength) != b.size()) return fail(std::string(in) + ": length field differs");

  std::size_t system = 0, systemLength = 0;
  if (!findSection0File(b, "/#SYSTEM", system, systemLength)) return fail(std::string(in) + ": no #SYSTEM");
  bool stamped = false;
  // #SYSTEM: a version word, then entries {16-bit code, 16-bit length, data}.
  for (std::size_t at = system + 4; at + 4 <= system + systemLength;) {
    std::uint16_t code = static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
    std::size_t length = static_cast<std::size_t>(b[at + 2] | b[at + 3] << 8);
    if (code == kSystemCodeTimestamp && length == 4) {
      storeLittleEndian32(0, &b[at + 4]);
      stamped = true;
    }
    at += 4 + length;
  }
  if (!stamped) return fail(std::string(in) + ": #SYSTEM has no time stamp");
  storeLittleEndian32(0, &b[kItsfTimestamp]);

  // Readers take the length from header section 0: it must name the padded
  // size, or the bytes after the content would count as damage.
  if (!padTo(b, size, in)) return false;
  store64(b, section0 + kSection0FileLength, b.size());
  return writeFile(out, b);
}

bool pageExponent(const char* pageText, std::size_t size, int& exponent) {
  std::size_t pageSize = 0;
  if (!parseSize(pageText, pageSize)) return false;
  exponent = 0;
  while (exponent <= dataFile::kMaxExponent && (std::size_t{1} << exponent) < pageSize) ++exponent;
  if ((std::size_t{1} << exponent) != pageSize || !dataFile::isValidExponent(exponent))
    return fail(std::string("not a page size of the engine: ") + pageText);
  if (size % pageSize) return fail("the size is not a whole number of pages");
  return true;
}

// The page store's own new file, then zero pages up to the size: the file's
// root record names the first of them as its next disk page, so the engine
// counts them free and grows into them before it extends the file. (With
// 256-byte pages the engine's catalog alone fills 49,152 bytes.)
bool makeEmptyDatabase(const char* pageText, std::size_t size, const char* out) {
  int exponent = 0;
  if (!pageExponent(pageText, size, exponent)) return false;
  {
    HDataFileCreator creator(out);
    if (!creator.create(exponent)) return fail(std::string("cannot create the database ") + out);
    creator.close();
  }
  Bytes bytes;
  return readFile(out, bytes) && padTo(bytes, size, out) && writeFile(out, bytes);
}

// A new database file made by the engine with its catalog, the statements
// run one per line of the statements file, then zero pages up to the size
// as above.
bool makeDatabase(const char* pageText, std::size_t size, const char* out, const char* statementsPath) {
  int exponent = 0;
  if (!pageExponent(pageText, size, exponent)) return false;
  Bytes statements;
  if (!readFile(statementsPath, statements)) return false;
  std::remove(out);
  HEngineOptions options;
  // The file grows a few pages at a time, so that it stays within its size.
  options.pageFile.growthPages = 4;
  options.pageFile.growthPauseMilliseconds = 0;
  options.pageFile.commitPauseMilliseconds = 0;
  {
    HStringBuilder messages;
    HStorage storage(&messages);
    if (!createDatabase(storage, out, exponent, options.pageFile))
      return fail(std::string("cannot create the database ") + out + ": " + messages.text());
  }
  {
    HEngineDatabase engine(out, options);
    HSessionRecord* session = engine.beginSession();
    if (!session) return fail(std::string("cannot open the database ") + out + ": " + engine.errorText());
    std::string text(statements.begin(), statements.end());
    std::size_t at = 0;
    bool ok = true;
    while (ok && at < text.size()) {
      std::size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(at, end - at);
      at = end + 1;
      if (line.empty()) continue;
      if (engine.execute(session, line.c_str(), nullptr) != 1)
        ok = fail(std::string(statementsPath) + ": " + line + ": " + engine.errorText());
    }
    engine.endSession(session);
    if (!ok) return false;
  }
  Bytes bytes;
  return readFile(out, bytes) && padTo(bytes, size, out) && writeFile(out, bytes);
}

bool isZeroBlock(const Bytes& b, std::size_t from) {
  for (std::size_t i = from; i < from + kBlockSize && i < b.size(); ++i)
    if (b[i]) return false;
  return true;
}

// One array per block that holds a non-zero byte; all-zero blocks point at
// the one shared zero block.
bool embed(const char* in, std::size_t size, const char* symbol, const char* out) {
  Bytes b;
  if (!readFile(in, b) || !checkSize(b, size, in)) return false;
  std::size_t blocks = (size + kBlockSize - 1) / kBlockSize;
  std::string text = "// Made by payloadMaker from " + std::string(in) + "; the build remakes it.\n";
  text += "#include \"setup/payload/payloadBlocks.h\"\n\nnamespace {\n";
  std::string table = "}  // namespace\n\nconst unsigned char* const " + std::string(symbol) + "[] = {\n";
  for (std::size_t i = 0; i < blocks; ++i) {
    std::size_t from = i * kBlockSize;
    if (isZeroBlock(b, from)) {
      table += "    payloadZeroBlock,\n";
      continue;
    }
    std::string name = "block" + std::to_string(i);
    text += "const unsigned char " + name + "[kPayloadBlockSize] = {";
    std::size_t end = from + kBlockSize < b.size() ? from + kBlockSize : b.size();
    for (std::size_t j = from; j < end; ++j) {
      if ((j - from) % 32 == 0) text += "\n   ";
      text += " " + std::to_string(b[j]) + ",";
    }
    text += "\n};\n";
    table += "    " + name + ",\n";
  }
  text += table + "};\n";
  return writeFile(out, text);
}

int usage() {
  std::fprintf(stderr,
               "usage: payloadMaker text|pad|chm IN SIZE OUT\n"
               "       payloadMaker database PAGE [STATEMENTS] SIZE OUT\n"
               "       payloadMaker embed IN SIZE SYMBOL OUT\n");
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  std::string command = argv[1];
  std::size_t size = 0;
  if ((command == "text" || command == "pad" || command == "chm") && argc == 5) {
    if (!parseSize(argv[3], size)) return 1;
    bool done = command == "text"  ? makeText(argv[2], size, argv[4])
                : command == "pad" ? makePadded(argv[2], size, argv[4])
                                   : makeHelp(argv[2], size, argv[4]);
    return done ? 0 : 1;
  }
  if (command == "database" && argc == 5) {
    if (!parseSize(argv[3], size)) return 1;
    return makeEmptyDatabase(argv[2], size, argv[4]) ? 0 : 1;
  }
  if (command == "database" && argc == 6) {
    if (!parseSize(argv[4], size)) return 1;
    return makeDatabase(argv[2], size, argv[5], argv[3]) ? 0 : 1;
  }
  if (command == "embed" && argc == 6) {
    if (!parseSize(argv[3], size)) return 1;
    return embed(argv[2], size, argv[4], argv[5]) ? 0 : 1;
  }
  return usage();
}
