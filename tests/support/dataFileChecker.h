#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Checks a data file image from its byte layout alone, without the engine:
// every disk page below the next disk page is owned exactly once (header,
// index-page copies, log pages, store pages, free-list entries), the free
// list is disjoint from pages in use, every chain ends without a cycle, and
// the free page-table slots form one chain. Gives the store pages in use.
struct CheckedDataFile {
  std::string problem;  // empty when the file is sound
  int exponent = 0;
  std::uint32_t userWord = 0;
  std::uint32_t nextDiskPage = 0;
  std::uint32_t freeCount = 0;
  std::uint32_t logStatus = 0;
  std::vector<std::uint32_t> logPages;
  std::map<std::uint32_t, std::uint32_t> storePages;  // store page -> disk page

  bool ok() const { return problem.empty(); }
  // The bytes of a store page in the checked image.
  std::vector<std::uint8_t> pageBytes(const std::vector<std::uint8_t>& image, std::uint32_t storePage) const;
};

CheckedDataFile checkDataFile(const std::vector<std::uint8_t>& image);
