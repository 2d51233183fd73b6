#pragma once

// A result set of a statement, delivered row by row into mapped objects.
class HCursor {
 public:
  HCursor() = default;
  HCursor(const HCursor&) = delete;
  HCursor& operator=(const HCursor&) = delete;
  virtual ~HCursor();

  // 1 when a row was fetched into the object, 0 at the end or on failure.
  virtual int fetch(void* object) = 0;
  // 1 once the cursor has passed the last row.
  virtual int isEof() = 0;
};
