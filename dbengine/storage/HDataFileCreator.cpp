/*
 * Lays out a new data file page by page through one handle, which the constructor opens and close
 * gives up.
 */
#include "dbengine/storage/HDataFileCreator.h"

#include <cstdint>
#include <vector>

#include "dbengine/storage/dataFileFormat.h"
#include "foundation/io/HFile.h"

HDataFileCreator::HDataFileCreator(const char* path)
    : file_(std::make_unique<HFile>(path, HFile::kRead | HFile::kWrite | HFile::kCreateAlways)) {}

HDataFileCreator::~HDataFileCreator() = default;

int HDataFileCreator::create(int exponent) {
  // After close the pointer is null, so create then gives 0.
  if (!file_ || !file_->isOpen()) return 0;
  const int bytes = dataFile::pageBytes(exponent);
  std::vector<std::uint8_t> page(static_cast<std::size_t>(bytes));
  // The header goes last: until it is written the file is not a database.
  static constexpr std::uint32_t order[] = {1, 2, 5, 3, 4, 0};
  for (std::uint32_t diskPage : order) {
    dataFile::newFilePage(exponent, diskPage, page.data());
    // Each page lands at its own offset whatever the order: with 4096-byte pages, page 5 starts at
    // byte 20480.
    if (file_->writeAt(static_cast<int>(diskPage) * bytes, page.data(), bytes) != bytes) {
      file_->closeAndDelete();
      return 0;
    }
  }
  return 1;
}

void HDataFileCreator::close() { file_.reset(); }
