#pragma once

// The walk every parser of the library reads its input through: the next
// character in the current direction, positions a scanner can return to, and
// a direction that can be reversed so one scanner walks a text backwards.
// There is no peek: a caller gives a character back with seek(tell() - 1).
class HCharStreamBase {
 public:
  virtual ~HCharStreamBase() = default;

  virtual int position() const = 0;
  // The position to seek to when giving characters back. Filters that add
  // an offset to their source's position report the source's position here.
  virtual int tell() const { return position(); }
  // Streams without random access cannot move and say so.
  virtual bool seek(int /*position*/) { return false; }
  // Back to the start of the current direction.
  virtual void rewind() = 0;
  // Returns the new direction.
  virtual int toggleDirection() = 0;
  // kForwards or kBackwards.
  virtual int direction() const = 0;
  virtual int length() const { return 0; }

  static constexpr int kForwards = 0;
  static constexpr int kBackwards = 1;

 protected:
  HCharStreamBase() = default;
  HCharStreamBase(const HCharStreamBase&) = default;
  HCharStreamBase& operator=(const HCharStreamBase&) = default;
};

class HCharStream : public HCharStreamBase {
 public:
  // The next byte in the current direction; 0 at the end. A NUL in the
  // source therefore reads as the end.
  virtual char nextChar() = 0;
  // The bytes the next forward reads would give, as one run in memory that
  // a scanner may read in place: null (n 0) when there is none, as when
  // reading backwards or at the end. Reading the run does not move the
  // stream; skipForward then moves past the bytes used of that run (at most
  // n), as that many nextChar calls would.
  virtual const char* forwardRun(int& n) {
    n = 0;
    return nullptr;
  }
  virtual void skipForward(int n) {
    for (; n > 0; --n) nextChar();
  }
};
