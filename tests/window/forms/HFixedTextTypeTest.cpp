/*
 * Checks the size and flags a fixed text reports for ordinary, empty and null text.
 */
#include "window/forms/HFixedTextType.h"

#include <gtest/gtest.h>

TEST(HFixedTextType, AsWideAsItsTextAndTwoMoreAndReadOnly) {
  struct Case {
    const char* text;
    int columns;
  };
  // Eleven characters and two more make 13; empty and null text both leave just the two.
  const Case cases[] = {{"Version 1.0", 13}, {"", 2}, {nullptr, 2}};
  for (const Case& c : cases) {
    HFixedTextType type(c.text);
    EXPECT_EQ(type.columns(), c.columns) << (c.text ? c.text : "(null)");
    EXPECT_EQ(type.rows(), 1);
    // Single line and read-only.
    EXPECT_EQ(type.flags(), 4);
  }
}
