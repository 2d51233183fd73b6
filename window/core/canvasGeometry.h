#pragma once

#include <cstdint>

#include "foundation/geometry/HBox.h"
#include "foundation/geometry/HColor.h"
#include "foundation/geometry/HPoint.h"

// The canvas's rules that need no device context: the clip box, edge styles,
// colours for pens and brushes, point sizes and the image parts it draws.

// Edges of the box that means "no clip"; a left edge of -kNoClipEdge alone
// already means it.
constexpr int kNoClipEdge = 1000000000;

HBox noClipBox();
bool isNoClipBox(const HBox& box);
// The clip box in device pixels: moved by the viewport origin, since the
// clip region is not moved with the origin.
HBox deviceClipBox(const HBox& clip, const HPoint& origin);

// DrawEdge's edge type: style 1 raised, 2 sunken, 3 raised inner, else 0.
std::uint32_t edgeTypeForStyle(int style);
// BF_RECT, with BF_ADJUST when thin.
std::uint32_t edgeFlags(bool thin);
// A thin edge needs at least 3 pixels each way.
bool edgeIsDrawn(int left, int top, int right, int bottom, bool thin);

// A pen or brush from a colour: a flagged colour paints nothing.
bool colorPaints(const HColor& color);
// The pen's COLORREF: black for a missing colour.
std::uint32_t penColorRef(const HColor* color);

// points * dotsPerInch / 72, truncated.
int pointsToPixels(int points, int dotsPerInch);

// Puts every image pixel that differs from the transparent colour in all
// four bytes into background; the others keep the background.
void mergeOpaquePixels(const HColor* image, HColor* background, int count, const HColor& transparent);

// The part of an image that is drawn when a bitmap of its full size cannot
// be made: at most screenWidth x screenHeight pixels, starting at the first
// column and row visible at the canvas's left and top edge, or the last
// ones when too few remain from there. Columns count from the left, rows
// from the top of the picture.
struct HImagePart {
  int column = 0;
  int row = 0;
  int width = 0;
  int height = 0;
  // Where the part is drawn.
  int x = 0;
  int y = 0;
  bool reduced = false;
};
HImagePart reducedImagePart(int imageWidth, int imageHeight, int x, int y, int screenWidth, int screenHeight);
// Copies the part out of bottom-up image pixels into bottom-up part pixels
// (part.width x part.height of them).
void copyImagePart(const HColor* image, int imageWidth, int imageHeight, const HImagePart& part, HColor* out);
