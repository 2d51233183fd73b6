#pragma once

#include <memory>

// Where a scanner puts the characters it collects.
class HCharSink {
 public:
  virtual ~HCharSink() = default;
  virtual void push(char ch) = 0;
};

// Collects up to a fixed number of characters; the rest are dropped.
class HFixedCharBuffer : public HCharSink {
 public:
  // A negative capacity is taken as 0.
  explicit HFixedCharBuffer(int capacity);

  void push(char ch) override;
  // NUL-terminated; valid until the next push or destruction.
  const char* text();
  int length() const { return count_; }
  // Empty again, to collect the next run.
  void clear() { count_ = 0; }

 private:
  std::unique_ptr<char[]> storage_;
  int capacity_;
  int count_ = 0;
};
