#pragma once

#include "foundation/grammar/HToken.h"

// A token stream over a token array, which it does not own.
class HTokenArrayReader : public HTokenStream {
 public:
  explicit HTokenArrayReader(const HTokenArray* tokens) : tokens_(tokens) {}

  int position() const override { return position_; }
  int tell() const override { return position_; }
  bool seek(int position) override {
    position_ = position;
    return true;
  }
  void rewind() override;
  int toggleDirection() override;
  int direction() const override { return direction_; }
  int length() const override { return tokens_ ? tokens_->count() : 0; }
  // Past either end: an empty token.
  HToken nextToken() override;

 private:
  const HTokenArray* tokens_;
  int position_ = 0;
  int direction_ = 0;
};
