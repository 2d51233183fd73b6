/*
 * Hands out shared GDI fonts: a linear search looks for the same pixel height, face and bold flag,
 * and a miss creates a font and adds it. The free functions at the end go through current(), which
 * picks the registered cache or the process-wide one. The cache owns what it returns, so callers
 * must not delete it.
 */
#include "window/core/HFontCache.h"

#include <cstring>

#include "window/core/HCanvas.h"
#include "window/core/HFont.h"
#include "window/core/HScreenCanvas.h"

namespace {
HFontCache* registeredCache = nullptr;

// Two null names match, a null and a real one do not. Case matters: "Arial" and "arial" get
// separate fonts.
bool sameFace(const char* a, const char* b) {
  if (!a || !b) return a == b;
  return std::strcmp(a, b) == 0;
}
}  // namespace

HFontCache::HFontCache() : fonts_(HPtrArrayBase::kOwning, 10, 10), defaultFont_(nullptr) {
  if (!registeredCache) registeredCache = this;
}

HFontCache::HFontCache(Unregistered) : fonts_(HPtrArrayBase::kOwning, 10, 10), defaultFont_(nullptr) {}

HFontCache::~HFontCache() {
  if (registeredCache == this) registeredCache = nullptr;
  delete defaultFont_;
  fonts_.clear();
}

HFontCache& HFontCache::current() {
  if (registeredCache) return *registeredCache;
  // Made with the unregistered constructor, so that a cache constructed later can still become the
  // current one.
  static HFontCache* processCache = new HFontCache(Unregistered{});
  return *processCache;
}

HFont* HFontCache::font(const HFontSpec& spec, HCanvas* canvas) {
  if (!spec.faceName()) return defaultFont();
  int pixelHeight;
  if (canvas) {
    pixelHeight = canvas->pointsToPixelsY(spec.size());
  } else {
    HScreenCanvas screen;
    pixelHeight = screen.pointsToPixelsY(spec.size());
  }
  for (int i = 0; i < fonts_.count(); ++i) {
    HFont* cached = fonts_.at(i);
    // Heights are compared in pixels, so one point size can give separate fonts on canvases of
    // different resolution.
    if (cached->pixelHeight() == pixelHeight && sameFace(cached->spec().faceName(), spec.faceName()) &&
        cached->spec().bold() == spec.bold())
      return cached;
  }
  HFont* made = new HFont(spec, pixelHeight);
  fonts_.add(made);
  return made;
}

HFont* HFontCache::defaultFont() {
  if (!defaultFont_) {
    // The empty description makes the HFont constructor skip creating a font, leaving the handle
    // free for the stock one.
    defaultFont_ = new HFont(HFontSpec(), 0);
    defaultFont_->setHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), false);
  }
  return defaultFont_;
}

HFont* fontCache(const HFontSpec& spec, HCanvas* canvas) { return HFontCache::current().font(spec, canvas); }

HFont* fontCache(const char* faceName, int size, HCanvas* canvas) {
  return HFontCache::current().font(HFontSpec(faceName, size), canvas);
}

HFont* defaultGuiFont() { return HFontCache::current().defaultFont(); }
