#pragma once

// Holds one heap block (made with new char[]) for as long as the holder
// lives, so that early returns cannot leak a temporary buffer.
class HPointerHolder {
 public:
  explicit HPointerHolder(char* block) : block_(block) {}
  ~HPointerHolder() { delete[] block_; }
  HPointerHolder(const HPointerHolder&) = delete;
  HPointerHolder& operator=(const HPointerHolder&) = delete;

  char* block() const { return block_; }

 private:
  char* block_;
};
