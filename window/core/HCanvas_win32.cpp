/*
 * Draws on a GDI device context held in an HDeviceContext record, which the canvas creates and
 * deletes. Shapes go through SelectedTools, which lends the context a pen and brush for one call
 * and then restores the previous ones. Text uses the font, origin and clip that earlier calls left
 * on the context, so those must be set before drawing. Pixel arrays travel in both directions
 * through a temporary bitmap and a memory DC. When the record could not be allocated, drawing
 * calls do nothing and queries return empty or zero values.
 */
#include "window/core/HCanvas.h"

#include <cstring>
#include <new>
#include <vector>

#include "foundation/containers/HPairArray.h"
#include "foundation/geometry/HArc.h"
#include "foundation/text/HWideText.h"
#include "window/core/HDeviceContext.h"
#include "window/core/HFont.h"
#include "window/core/HFontCache.h"
#include "window/core/HImage.h"
#include "window/core/canvasGeometry.h"
#include "window/core/penAndBrush.h"

static_assert(sizeof(HColor) == 4, "pixels go to GDI as 32-bit DIB words");

namespace {
constexpr int kFillModeWinding = WINDING;

// Selects a pen and, when given, a brush for one call; puts the previous
// ones back and deletes its own when it goes.
class SelectedTools {
 public:
  // A null pen or brush is not selected, so the one already on the context stays in use. The tools
  // belong to this object from here on and must not be shared or stock handles that others still
  // need.
  SelectedTools(HDC dc, HPEN pen, HBRUSH brush) : dc_(dc), pen_(pen), brush_(brush) {
    if (pen_) oldPen_ = SelectObject(dc_, pen_);
    if (brush_) oldBrush_ = SelectObject(dc_, brush_);
  }
  // Each old object is selected back before its replacement is deleted, because GDI does not
  // delete a pen or brush that is still selected into a device context.
  ~SelectedTools() {
    if (brush_) {
      SelectObject(dc_, oldBrush_);
      DeleteObject(brush_);
    }
    if (pen_) {
      SelectObject(dc_, oldPen_);
      DeleteObject(pen_);
    }
  }
  SelectedTools(const SelectedTools&) = delete;
  SelectedTools& operator=(const SelectedTools&) = delete;

 private:
  HDC dc_;
  HPEN pen_;
  HBRUSH brush_;
  HGDIOBJ oldPen_ = nullptr;
  HGDIOBJ oldBrush_ = nullptr;
};

// The outline and fill of a filled shape: the colour's pen (width 0) and
// brush; without a colour no outline and the brush already selected.
HPEN fillPen(const HColor* color) { return color ? makePen(color, 0) : CreatePen(PS_NULL, 0, 0); }
// Null here makes SelectedTools leave the context's brush alone, so the shape is filled with
// whatever brush the caller selected.
HBRUSH fillBrush(const HColor* color) { return color ? makeBrush(*color) : nullptr; }

// Gives GDI the contiguous POINT array it expects. An empty list gives an empty vector, so callers
// check the count before drawing.
std::vector<POINT> windowsPoints(const HPairArray& points) {
  std::vector<POINT> result(static_cast<std::size_t>(points.count()));
  for (int i = 0; i < points.count(); ++i) {
    result[static_cast<std::size_t>(i)].x = points.at(i)->first;
    result[static_cast<std::size_t>(i)].y = points.at(i)->second;
  }
  return result;
}

// At 32 bits a pixel, DIB rows need no padding, so a plain array of width times height HColor
// values has exactly this layout. The zeroed biSizeImage is allowed for BI_RGB.
void describePixels(BITMAPINFO& info, int width, int height) {
  std::memset(&info, 0, sizeof info);
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // Positive: rows bottom-up, as the pixels are stored.
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
}

// Makes an uninitialised bitmap in the device's own colour format, so it can be selected into a
// compatible memory DC. The caller deletes it, and must expect null when it cannot be made.
HBITMAP deviceBitmap(HDC dc, const BITMAPINFO& info) {
  return CreateDIBitmap(dc, &info.bmiHeader, 0, nullptr, nullptr, DIB_RGB_COLORS);
}
}  // namespace

HCanvas::HCanvas() : context_(new (std::nothrow) HDeviceContext) {
  if (context_) context_->clip = noClipBox();
}

// Only a DC the canvas is responsible for is given back, each kind by its matching call. A
// borrowed one is left alone, since its lender still has to end it.
HCanvas::~HCanvas() {
  if (!context_) return;
  if (context_->dc) {
    if (context_->kind == HDeviceContext::kWindowDc)
      ReleaseDC(context_->window, context_->dc);
    else if (context_->kind == HDeviceContext::kCreatedDc)
      DeleteDC(context_->dc);
  }
  delete context_;
}

// The origin is also remembered because setClip needs it. A clip region already selected is not
// recomputed here, so set the origin before the clip.
void HCanvas::setOrigin(int x, int y) {
  if (!context_) return;
  SetViewportOrgEx(context_->dc, x, y, nullptr);
  context_->origin = HPoint(x, y);
}

// The clip is stored in canvas coordinates, but SelectClipRgn works in device units, so the box is
// converted with the current origin. Null and the no-clip box both remove the region.
void HCanvas::setClip(const HBox* box) {
  if (!context_) return;
  if (box && isNoClipBox(*box)) box = nullptr;
  if (!box) {
    context_->clip = noClipBox();
    SelectClipRgn(context_->dc, nullptr);
    return;
  }
  context_->clip = *box;
  HBox device = deviceClipBox(*box, context_->origin);
  HRGN region = CreateRectRgn(device.left, device.top, device.right, device.bottom);
  // SelectClipRgn keeps a copy of the region, so this one can be deleted at once.
  SelectClipRgn(context_->dc, region);
  DeleteObject(region);
}

void HCanvas::setClip(const HRect* rect) {
  if (!rect) {
    // The cast picks the HBox overload; a bare nullptr would fit both pointer versions.
    setClip(static_cast<const HBox*>(nullptr));
    return;
  }
  HBox box(*rect);
  setClip(&box);
}

void HCanvas::setClipRect(int left, int top, int right, int bottom) {
  HBox box(left, top, right, bottom);
  setClip(&box);
}

HBox HCanvas::clip() const { return context_ ? context_->clip : noClipBox(); }

// Null means the default GUI font. If that has no handle either, the present font stays selected.
void HCanvas::selectFont(const HFont* font) {
  if (!context_) return;
  if (!font) font = defaultGuiFont();
  if (!font || !font->handle()) return;
  // Selecting a font realises it again, which costs microseconds on some
  // systems; pages select the same font for label after label. Asking the
  // device context keeps this right when someone else selected another.
  if (GetCurrentObject(context_->dc, OBJ_FONT) == font->handle()) return;
  SelectObject(context_->dc, font->handle());
}

void HCanvas::fillRect(int left, int top, int right, int bottom, const HColor* color) {
  if (!context_) return;
  SelectedTools tools(context_->dc, fillPen(color), fillBrush(color));
  Rectangle(context_->dc, left, top, right, bottom);
}

void HCanvas::fillRect(const HBox& box, const HColor* color) {
  fillRect(box.left, box.top, box.right, box.bottom, color);
}

// The brush made from colorNone replaces the selected one, so the interior does not depend on what
// the context held before.
void HCanvas::frameRect(int left, int top, int right, int bottom, const HColor* color, int penWidth) {
  if (!context_) return;
  SelectedTools tools(context_->dc, makePen(color, penWidth), makeBrush(colorNone));
  Rectangle(context_->dc, left, top, right, bottom);
}

void HCanvas::frameRect(const HBox& box) { frameRect(box.left, box.top, box.right, box.bottom, &colorBlack, 0); }

void HCanvas::frameRect(const HRect& rect, const HColor* color, int penWidth) {
  HBox box(rect);
  frameRect(box.left, box.top, box.right, box.bottom, color, penWidth);
}

void HCanvas::polygon(const HPairArray& points, const HColor* color) {
  if (!context_) return;
  std::vector<POINT> corners = windowsPoints(points);
  if (corners.empty()) return;
  // In winding mode, areas that an outline crosses twice in the same direction are still filled;
  // the alternate mode would leave them as holes.
  SetPolyFillMode(context_->dc, kFillModeWinding);
  SelectedTools tools(context_->dc, fillPen(color), fillBrush(color));
  Polygon(context_->dc, corners.data(), static_cast<int>(corners.size()));
}

void HCanvas::drawLine(int x1, int y1, int x2, int y2, const HColor* color, int penWidth) {
  if (!context_) return;
  SelectedTools tools(context_->dc, makePen(color, penWidth), nullptr);
  MoveToEx(context_->dc, x1, y1, nullptr);
  LineTo(context_->dc, x2, y2);
  // LineTo stops just before its end point. This extra one-pixel step down starts at (x2, y2) and
  // so paints it: a line from (0, 0) to (5, 0) covers x 0 to 4 first, then 5.
  LineTo(context_->dc, x2, y2 + 1);
}

void HCanvas::polyline(const HPairArray& points, const HColor* color, int penWidth) {
  // A line needs two points, and returning here also keeps an empty vector away from Polyline.
  if (!context_ || points.count() < 2) return;
  std::vector<POINT> corners = windowsPoints(points);
  SelectedTools tools(context_->dc, makePen(color, penWidth), nullptr);
  Polyline(context_->dc, corners.data(), static_cast<int>(corners.size()));
}

void HCanvas::arc(int left, int top, int right, int bottom, int startX, int startY, int endX, int endY,
                  const HColor* color, int penWidth) {
  if (!context_) return;
  SelectedTools tools(context_->dc, makePen(color, penWidth), nullptr);
  Arc(context_->dc, left, top, right, bottom, startX, startY, endX, endY);
}

// The circle becomes its bounding square: centre (50, 40) with radius 10 gives left 40, top 30,
// right 60, bottom 50. Start and end are passed on as they are, since GDI takes them as points
// that set the direction of the radial lines.
void HCanvas::arc(const HArc& geometry, const HColor* color, int penWidth) {
  arc(geometry.centre.x - geometry.radius, geometry.centre.y - geometry.radius, geometry.centre.x + geometry.radius,
      geometry.centre.y + geometry.radius, geometry.start.x, geometry.start.y, geometry.end.x, geometry.end.y, color,
      penWidth);
}

void HCanvas::ellipse(int left, int top, int right, int bottom, const HColor* color) {
  if (!context_) return;
  SelectedTools tools(context_->dc, fillPen(color), fillBrush(color));
  Ellipse(context_->dc, left, top, right, bottom);
}

void HCanvas::drawEdge(int left, int top, int right, int bottom, int style, bool thin) {
  if (!context_ || !edgeIsDrawn(left, top, right, bottom, thin)) return;
  RECT box = {left, top, right, bottom};
  DrawEdge(context_->dc, &box, edgeTypeForStyle(style), edgeFlags(thin));
}

// Draws with the font last chosen by selectFont. The text colour and transparent background mode
// stay set on the context afterwards.
void HCanvas::drawText(int x, int y, const char* text, const HColor* color) {
  if (!context_ || !text) return;
  SetTextColor(context_->dc, color ? color->colorRef() : colorBlack.colorRef());
  SetBkMode(context_->dc, TRANSPARENT);
  const HWideText wide(text);
  TextOutW(context_->dc, x, y, wide.text(), wide.length());
}

// Measures with the font selected now, so selectFont must come first for the size to match what
// drawText will draw. Null text or a failed measurement gives an empty size.
HSize HCanvas::textExtent(const char* text) const {
  if (!context_ || !text) return HSize();
  SIZE size = {};
  const HWideText wide(text);
  if (!GetTextExtentPoint32W(context_->dc, wide.text(), wide.length(), &size)) return HSize();
  return HSize(size.cx, size.cy);
}

void HCanvas::setPixel(int x, int y, const HColor* color) {
  if (!context_) return;
  SetPixel(context_->dc, x, y, color ? color->colorRef() : colorBlack.colorRef());
}

// Sends the pixels to a temporary bitmap and copies that to the canvas in one step. With a
// transparent colour, the canvas area is read first and merged with the image, so the final copy
// can still be a plain opaque one.
void HCanvas::drawPixels(int x, int y, int width, int height, const HColor* pixels, const HColor& transparent) {
  if (!context_ || !pixels || width <= 0 || height <= 0) return;
  HDC dc = context_->dc;
  HDC memory = CreateCompatibleDC(dc);
  BITMAPINFO info;
  describePixels(info, width, height);
  HBITMAP bitmap = deviceBitmap(dc, info);

  std::vector<HColor> part;
  if (!bitmap) {
    // Too big for one bitmap: draw the screen-sized part that can be seen.
    HImagePart visible = reducedImagePart(width, height, x, y, GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES));
    // From here the pointer, size and position all describe the smaller part, and the header must
    // be rebuilt to match before the second attempt. If nothing was reduced, the bitmap stays null
    // and nothing is drawn.
    if (visible.reduced) {
      part.resize(static_cast<std::size_t>(visible.width) * static_cast<std::size_t>(visible.height));
      copyImagePart(pixels, width, height, visible, part.data());
      pixels = part.data();
      width = visible.width;
      height = visible.height;
      x = visible.x;
      y = visible.y;
      describePixels(info, width, height);
      bitmap = deviceBitmap(dc, info);
    }
  }

  // Declared outside the block because pixels may point into it until SetDIBits has run; the same
  // holds for part above.
  std::vector<HColor> merged;
  if (bitmap && transparent.flag == HColor::kColor) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, dc, x, y, SRCCOPY);
    // GetDIBits and SetDIBits want the bitmap out of every DC.
    SelectObject(memory, old);
    merged.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), merged.data(), &info, DIB_RGB_COLORS);
    mergeOpaquePixels(pixels, merged.data(), width * height, transparent);
    pixels = merged.data();
  }

  // Without any bitmap the copy would paint the memory DC's empty default
  // bitmap over the canvas, so nothing is drawn.
  if (bitmap) {
    SetDIBits(dc, bitmap, 0, static_cast<UINT>(height), pixels, &info, DIB_RGB_COLORS);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(dc, x, y, width, height, memory, 0, 0, SRCCOPY);
    // The bitmap has to leave the memory DC before it can be deleted.
    SelectObject(memory, old);
    DeleteObject(bitmap);
  }
  DeleteDC(memory);
}

void HCanvas::drawImage(int x, int y, const HImage& image) {
  // An image with too few stored pixels is skipped, as GDI would read past the array: 10 by 10
  // needs 100, so 99 draws nothing.
  if (image.pixels().count() < image.width() * image.height()) return;
  drawPixels(x, y, image.width(), image.height(), image.pixels().data(), image.transparentColor());
}

// The image's own width and height decide how much is read, and its pixel count is the capacity
// that grabPixels checks.
void HCanvas::grabImage(int x, int y, HImage& image) {
  grabPixels(x, y, image.width(), image.height(), image.pixels().data(), image.pixels().count());
}

void HCanvas::grabPixels(int x, int y, int width, int height, HColor* pixels, int capacity) {
  if (!context_ || !pixels || width <= 0 || height <= 0) return;
  // The whole area must fit the caller's storage, or nothing is written.
  if (static_cast<long long>(width) * height > capacity) return;
  HDC dc = context_->dc;
  HDC memory = CreateCompatibleDC(dc);
  BITMAPINFO info;
  describePixels(info, width, height);
  HBITMAP bitmap = deviceBitmap(dc, info);
  if (bitmap) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, dc, x, y, SRCCOPY);
    SelectObject(memory, old);
    // Rows are written bottom-up, the same order drawPixels expects, so a grabbed area can be
    // drawn again unchanged. If no bitmap was made, the caller's pixels keep their old values.
    GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), pixels, &info, DIB_RGB_COLORS);
    DeleteObject(bitmap);
  }
  DeleteDC(memory);
}

int HCanvas::bitsPerPixel() const { return context_ ? GetDeviceCaps(context_->dc, BITSPIXEL) : 0; }

// Uses the vertical resolution, and pointsToPixelsX the horizontal one, because a device may have
// different values for the two.
int HCanvas::pointsToPixelsY(int points) const {
  return context_ ? pointsToPixels(points, GetDeviceCaps(context_->dc, LOGPIXELSY)) : 0;
}

int HCanvas::pointsToPixelsX(int points) const {
  return context_ ? pointsToPixels(points, GetDeviceCaps(context_->dc, LOGPIXELSX)) : 0;
}
