#pragma once

#include <cstdint>

#include "dbengine/storage/HAllocManager.h"

// A logical page or an element held locked for one scope, so that every
// early return of the storage operations lets go of what it locked.
class HLockedPage {
 public:
  HLockedPage(HAllocManager& manager, std::uint32_t page) : manager_(&manager), page_(page) {
    bytes_ = manager.lockPage(page);
  }
  // Takes over a lock the caller already holds.
  HLockedPage(HAllocManager& manager, std::uint32_t page, std::uint8_t* lockedBytes)
      : manager_(&manager), page_(page), bytes_(lockedBytes) {}
  ~HLockedPage() { release(); }
  HLockedPage(const HLockedPage&) = delete;
  HLockedPage& operator=(const HLockedPage&) = delete;

  std::uint8_t* bytes() const { return bytes_; }
  explicit operator bool() const { return bytes_ != nullptr; }
  bool markDirty() { return manager_->setPageDirty(page_) != 0; }
  void release() {
    if (bytes_ != nullptr) manager_->unlockPage(page_);
    bytes_ = nullptr;
  }

 private:
  HAllocManager* manager_;
  std::uint32_t page_;
  std::uint8_t* bytes_;
};

class HLockedElement {
 public:
  HLockedElement(HAllocManager& manager, std::uint32_t element) : manager_(&manager), element_(element) {
    bytes_ = element != 0 ? manager.lock(element, &size_) : nullptr;
  }
  ~HLockedElement() { release(); }
  HLockedElement(const HLockedElement&) = delete;
  HLockedElement& operator=(const HLockedElement&) = delete;

  std::uint8_t* bytes() const { return bytes_; }
  // The element's size class: what a reader may read of it.
  int size() const { return bytes_ != nullptr ? size_ : 0; }
  explicit operator bool() const { return bytes_ != nullptr; }
  bool markDirty() { return manager_->setDirty(element_) != 0; }
  void release() {
    if (bytes_ != nullptr) manager_->unlock(element_);
    bytes_ = nullptr;
  }

 private:
  HAllocManager* manager_;
  std::uint32_t element_;
  std::uint8_t* bytes_;
  int size_ = 0;
};
