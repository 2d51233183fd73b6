#pragma once

#include "foundation/io/HFilterStream.h"
#include "foundation/text/HString.h"

// Reads a file delivering every TAB as eight blanks, whatever the column,
// and dropping CR; the position counts delivered characters. The HTML lexer
// reads files through it.
class HTabExpandingReader : public HFilterStream {
 public:
  explicit HTabExpandingReader(const char* path);
  explicit HTabExpandingReader(const HString& path);

  void rewind() override;
  int toggleDirection() override;
  char nextChar() override;

 private:
  static constexpr int kNormal = 0;
  static constexpr int kExpanding = 1;
  static constexpr int kReversed = 3;

  bool forwards() const { return source()->direction() == kForwards; }
  char handle(char c);
  bool notYetRead() const;

  int state_ = kNormal;
  // Forwards: blanks still to come; backwards: blanks delivered so far.
  int count_ = 0;
  // The source's position when the direction was last reversed.
  int reversedAt_ = 0;
};
