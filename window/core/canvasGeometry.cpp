/*
 * Works out the numbers and pixels for drawing without touching a device context. For an image
 * that cannot be drawn whole, reducedImagePart chooses the columns and rows to show, with
 * placeSpan solving each direction on its own, and copyImagePart copies the pixels that the
 * resulting part describes. The other functions are small independent rules for clipping, edges,
 * colours and font sizes.
 */
#include "window/core/canvasGeometry.h"

#include <climits>

namespace {
constexpr std::uint32_t kEdgeRaised = 5;
constexpr std::uint32_t kEdgeSunken = 10;
constexpr std::uint32_t kRaisedInner = 4;
constexpr std::uint32_t kBorderRect = 15;
constexpr std::uint32_t kBorderAdjust = 0x2000;
constexpr int kThinEdgeMinimum = 3;
constexpr int kPointsPerInch = 72;

int distance(int a, int b) { return a > b ? a - b : b - a; }

bool samePixel(const HColor& a, const HColor& b) {
  return a.blue == b.blue && a.green == b.green && a.red == b.red && a.flag == b.flag;
}

// Where a visible span of count pixels starts inside size, and the drawing
// position: a negative position skips pixels; when too few remain the last
// count are taken, shifting the position back so pixels keep their places.
void placeSpan(int size, int position, int count, int* start, int* drawAt) {
  // In 64 bits: a position far off the canvas must not overflow on the way.
  long long first = 0;
  long long at = position;
  if (position < 0) {
    first = -static_cast<long long>(position);
    at = 0;
  }
  // With size 100, position -70 and count 50, only 30 pixels remain from 70. The span then starts
  // at 50 and is drawn at -20, so pixel 70 still lands on 0. The count must not exceed size, or
  // the start would be negative.
  if (size - first < count) {
    long long last = size - count;
    at -= first - last;
    first = last;
  }
  *start = static_cast<int>(first);
  *drawAt = static_cast<int>(at < INT_MIN ? INT_MIN : at);
}
}  // namespace

HBox noClipBox() { return HBox(-kNoClipEdge, -kNoClipEdge, kNoClipEdge, kNoClipEdge); }

bool isNoClipBox(const HBox& box) { return box.left == -kNoClipEdge; }

HBox deviceClipBox(const HBox& clip, const HPoint& origin) {
  HBox moved = clip;
  moved.offset(origin.x, origin.y);
  return moved;
}

std::uint32_t edgeTypeForStyle(int style) {
  switch (style) {
    case 1: return kEdgeRaised;
    case 2: return kEdgeSunken;
    case 3: return kRaisedInner;
    default: return 0;
  }
}

std::uint32_t edgeFlags(bool thin) { return thin ? kBorderRect | kBorderAdjust : kBorderRect; }

bool edgeIsDrawn(int left, int top, int right, int bottom, bool thin) {
  if (!thin) return true;
  return distance(left, right) >= kThinEdgeMinimum && distance(top, bottom) >= kThinEdgeMinimum;
}

bool colorPaints(const HColor& color) { return color.flag == HColor::kColor; }

std::uint32_t penColorRef(const HColor* color) { return color ? color->colorRef() : colorBlack.colorRef(); }

int pointsToPixels(int points, int dotsPerInch) {
  // Widened before the multiplication so that the product cannot overflow. 10 points at 96 dots
  // per inch give 960 / 72, which is 13.
  return static_cast<int>(static_cast<long long>(points) * dotsPerInch / kPointsPerInch);
}

void mergeOpaquePixels(const HColor* image, HColor* background, int count, const HColor& transparent) {
  for (int i = 0; i < count; ++i) {
    if (!samePixel(image[i], transparent)) background[i] = image[i];
  }
}

HImagePart reducedImagePart(int imageWidth, int imageHeight, int x, int y, int screenWidth, int screenHeight) {
  HImagePart part;
  part.width = imageWidth;
  part.height = imageHeight;
  part.x = x;
  part.y = y;
  // Past this test both image sides exceed the screen's, which is what placeSpan needs of its
  // count.
  if (imageWidth <= screenWidth || imageHeight <= screenHeight || screenWidth <= 0 || screenHeight <= 0) return part;
  part.reduced = true;
  part.width = screenWidth;
  part.height = screenHeight;
  placeSpan(imageWidth, x, screenWidth, &part.column, &part.x);
  placeSpan(imageHeight, y, screenHeight, &part.row, &part.y);
  return part;
}

void copyImagePart(const HColor* image, int imageWidth, int imageHeight, const HImagePart& part, HColor* out) {
  for (int partRow = 0; partRow < part.height; ++partRow) {
    // Both are stored bottom-up; part rows count from the top of the picture.
    int topRow = part.row + part.height - 1 - partRow;
    // For an image 10 rows high and a part of 3 rows from row 2, part row 0 is picture row 4 and
    // so stored row 5. The offset is computed in 64 bits because rows times width can exceed an
    // int.
    const HColor* source = image + static_cast<long long>(imageHeight - 1 - topRow) * imageWidth + part.column;
    HColor* target = out + static_cast<long long>(partRow) * part.width;
    for (int column = 0; column < part.width; ++column) target[column] = source[column];
  }
}
