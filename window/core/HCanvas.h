#pragma once

#include "foundation/geometry/HBox.h"
#include "foundation/geometry/HColor.h"
#include "foundation/geometry/HPoint.h"
#include "foundation/geometry/HRect.h"
#include "foundation/geometry/HSize.h"
#include "window/core/HTextMeasurer.h"

class HArc;
class HFont;
class HImage;
class HPairArray;
struct HDeviceContext;

// The drawing interface of every paint operation: one device context, pixel
// coordinates relative to the origin, a clip box in the same coordinates.
//
// Colours are pointers: a null colour is "no colour given" (black pens, the
// brush already selected), while a colour whose flag is set paints nothing
// (null pen, hollow brush). Pens and brushes are made and deleted in every
// call; fonts, text colour, background mode, origin and clip stay set on the
// device context after the call and after the canvas.
//
// Without a context record (its allocation failed) every operation does
// nothing and value operations give 0, (0, 0) or the no-clip box.
class HCanvas : public HTextMeasurer {
 public:
  // A canvas without a device context; whoever draws on a borrowed DC (the
  // window procedure on WM_PAINT) stores it into context().
  HCanvas();
  // Releases what the context's kind says; a borrowed DC is left alone.
  virtual ~HCanvas();
  HCanvas(const HCanvas&) = delete;
  HCanvas& operator=(const HCanvas&) = delete;

  HDeviceContext* context() const { return context_; }

  // The viewport origin; a clip region already selected stays where it is.
  void setOrigin(int x, int y);
  // A null box, or one whose left edge is -1000000000, removes clipping.
  void setClip(const HBox* box);
  void setClip(const HRect* rect);
  void setClipRect(int left, int top, int right, int bottom);
  // The clip box last set, in canvas coordinates.
  HBox clip() const;
  // A null font selects the default GUI font; a font without a GDI handle
  // is not selected.
  void selectFont(const HFont* font) override;

  // Filled and outlined (width 0) in the colour; a null colour outlines
  // nothing and fills with the brush already selected.
  void fillRect(int left, int top, int right, int bottom, const HColor* color);
  void fillRect(const HBox& box, const HColor* color);
  void frameRect(int left, int top, int right, int bottom, const HColor* color, int penWidth);
  // Black, width 0.
  void frameRect(const HBox& box);
  void frameRect(const HRect& rect, const HColor* color, int penWidth);
  // Points as (x, y) pairs; winding fill; filled and outlined as fillRect.
  void polygon(const HPairArray& points, const HColor* color);
  // Also sets the end pixel, which LineTo leaves out.
  void drawLine(int x1, int y1, int x2, int y2, const HColor* color, int penWidth);
  // Fewer than two points draw nothing.
  void polyline(const HPairArray& points, const HColor* color, int penWidth);
  void arc(int left, int top, int right, int bottom, int startX, int startY, int endX, int endY, const HColor* color,
           int penWidth);
  // In the square of the arc's centre plus and minus its radius.
  void arc(const HArc& geometry, const HColor* color, int penWidth);
  void ellipse(int left, int top, int right, int bottom, const HColor* color);
  // Style 1 raised, 2 sunken, 3 raised inner, else edge type 0; a thin edge
  // adjusts the box and needs at least 3 pixels each way.
  void drawEdge(int left, int top, int right, int bottom, int style, bool thin);
  // Top-left at (x, y), transparent background, the font last selected.
  void drawText(int x, int y, const char* text, const HColor* color);
  // (0, 0) for a null text or when the measure fails.
  HSize textExtent(const char* text) const override;
  void setPixel(int x, int y, const HColor* color);

  // The image's pixels at (x, y); pixels equal to a real transparent colour
  // keep the background.
  void drawImage(int x, int y, const HImage& image);
  // Reads the canvas area at (x, y) of the image's size into its pixels;
  // nothing is read when they do not hold width x height colours.
  void grabImage(int x, int y, HImage& image);
  // The same on bare pixels: width x height colours stored bottom-up, as a 32-bit device-independent
  // bitmap holds them, drawn at (x, y); pixels equal to a real transparent
  // colour keep the background.
  void drawPixels(int x, int y, int width, int height, const HColor* pixels, const HColor& transparent);
  // Writes nothing unless width x height fits the capacity (in colours).
  void grabPixels(int x, int y, int width, int height, HColor* pixels, int capacity);

  int bitsPerPixel() const;
  // points * LOGPIXELSY / 72, truncated.
  int pointsToPixelsY(int points) const;
  int pointsToPixelsX(int points) const;

 protected:
  HDeviceContext* context_;
};
