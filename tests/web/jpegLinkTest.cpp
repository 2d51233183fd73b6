#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>

extern "C" {
#include <jpeglib.h>
}

// The image loader decodes JPEG through the version-62 API of libjpeg.
TEST(Jpeg, LibraryLinksWithVersion62Api) {
  EXPECT_EQ(JPEG_LIB_VERSION, 62);
  jpeg_error_mgr errors;
  EXPECT_EQ(jpeg_std_error(&errors), &errors);
  EXPECT_NE(errors.error_exit, nullptr);
}
