/*
 * Draws the frame, then the picture or, without one, a sunken box with the alternative text. The
 * canvas clip is narrowed to the item's bounds meanwhile and put back at the end for whatever is
 * drawn next.
 */
#include "web/html/layout/HHtmlImageItem.h"

#include "window/core/HCanvas.h"
#include "window/core/HImage.h"

namespace {
// The alternative text stays off the sunken edge at the right and bottom.
constexpr int kEdgeInset = 2;
}  // namespace

void HHtmlImageItem::draw(HCanvas& canvas, const HRect&) {
  const HBox saved = canvas.clip();
  const HBox own = HBox(bounds).intersected(saved);
  canvas.setClip(&own);
  const int b = borderWidth_;
  // Half the border lies on each side: with a border of 4 at x 10, left is 12.
  const int left = bounds.x + b / 2;
  const int top = bounds.y + b / 2;
  const int right = bounds.x + bounds.cx - b / 2;
  const int bottom = bounds.y + bounds.cy - b / 2;
  if (b > 0) canvas.frameRect(left, top, right, bottom, &borderColor_, b);
  if (const HImage* picture = image()) {
    canvas.drawImage(left, top, *picture);
  } else {
    canvas.drawEdge(left, top, right, bottom, 2, true);
    const HBox inside(own.left, own.top, own.right - kEdgeInset, own.bottom - kEdgeInset);
    canvas.setClip(&inside);
    canvas.selectFont(nullptr);
    canvas.drawText(left + kEdgeInset, top + kEdgeInset, alternativeText_.text(), nullptr);
  }
  canvas.setClip(&saved);
}
