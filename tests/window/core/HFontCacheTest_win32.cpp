/*
 * Checks that a font cache hands back one HFont per distinct request, answers a spec without a
 * face with the stock GUI font, and serves the free functions through whichever cache is current.
 * Results are read back from GDI: describe() fetches the LOGFONT behind a handle, and MemoryCanvas
 * supplies a device context to select into. Scope matters in these tests, because a cache deletes
 * the fonts it created when it goes and stops being the current one.
 */
#include "window/core/HFontCache.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "window/core/HCanvas.h"
#include "window/core/HDeviceContext.h"
#include "window/core/HFont.h"
#include "window/core/HFontSpec.h"
#include "window/core/HScreenCanvas.h"
#include "window/core/windowText.h"

namespace {
LOGFONTA describe(HFONT font) {
  LOGFONTA description = {};
  GetObjectA(font, sizeof description, &description);
  return description;
}

// A canvas on a memory DC whose resolution is the screen's.
struct MemoryCanvas {
  // Members are initialised before the constructor body runs, so dc already exists when the canvas
  // is given it.
  MemoryCanvas() { canvas.context()->dc = dc; }
  ~MemoryCanvas() { DeleteDC(dc); }
  HDC dc = CreateCompatibleDC(nullptr);
  HCanvas canvas;
};
}  // namespace

TEST(HFontCache, SameRequestSameFontAndBoldMakesASecond) {
  HFontCache cache;
  HFontSpec plain("Tahoma", 10);
  HFontSpec bold("Tahoma", 10);
  bold.setBold(true);
  HFont* first = cache.font(plain, nullptr);
  EXPECT_EQ(cache.font(plain, nullptr), first);
  MemoryCanvas memory;
  EXPECT_EQ(cache.font(plain, &memory.canvas), first) << "same resolution, same font";
  HFont* second = cache.font(bold, nullptr);
  EXPECT_NE(second, first);
  EXPECT_NE(cache.font(HFontSpec("Tahoma", 12), nullptr), first);
  // Faces compare case-sensitively.
  EXPECT_NE(cache.font(HFontSpec("tahoma", 10), nullptr), first);
  // Plain, bold, 12 point and lower-case "tahoma" make four; the two repeated plain requests added
  // nothing.
  EXPECT_EQ(cache.fonts().count(), 4);
  EXPECT_EQ(cache.fonts().at(0), first);
  EXPECT_EQ(cache.fonts().at(1), second);

  // 10 points at 96 dpi; created as a character height in the Cyrillic set.
  EXPECT_EQ(first->pixelHeight(), 13);
  // 10 * 96 / 72 is 13.33, kept as 13. A negative lfHeight asks GDI for a character height, a
  // positive one for a cell height. The numbers hold only on a 96 dpi screen.
  LOGFONTA plainFont = describe(first->handle());
  EXPECT_EQ(plainFont.lfHeight, -13);
  EXPECT_EQ(plainFont.lfCharSet, RUSSIAN_CHARSET);
  EXPECT_EQ(plainFont.lfWeight, 0);
  EXPECT_STREQ(plainFont.lfFaceName, "Tahoma");
  EXPECT_EQ(describe(second->handle()).lfWeight, FW_BOLD);
  EXPECT_TRUE(first->ownsHandle());
  EXPECT_STREQ(first->spec().faceName(), "Tahoma");
}

TEST(HFontCache, SpecWithoutFaceGivesTheStockGuiFontWhichIsNeverDeleted) {
  HFontCache* cache = new HFontCache;
  HFont* stock = cache->font(HFontSpec(), nullptr);
  EXPECT_EQ(stock, cache->defaultFont());
  EXPECT_EQ(stock->handle(), GetStockObject(DEFAULT_GUI_FONT));
  EXPECT_FALSE(stock->ownsHandle());
  // The default font is kept out of the list, which holds only fonts made for a request.
  EXPECT_EQ(cache->fonts().count(), 0);
  HFont* owned = cache->font(HFontSpec("Tahoma", 9), nullptr);
  // Copied now, because the HFont itself cannot be read once the cache is deleted.
  HFONT ownedHandle = owned->handle();
  ASSERT_NE(ownedHandle, nullptr);
  delete cache;
  // GetObjectType returns 0 for a handle that no longer names a GDI object.
  EXPECT_EQ(GetObjectType(ownedHandle), 0u) << "owned fonts go with the cache";
  EXPECT_EQ(GetObjectType(GetStockObject(DEFAULT_GUI_FONT)), static_cast<DWORD>(OBJ_FONT));
}

TEST(HFontCache, FreeFunctionsUseTheCurrentCache) {
  // Before any cache is made the process-wide one serves; the first cache
  // made then becomes the current one until it goes.
  HFont* fallback = fontCache("Tahoma", 11, nullptr);
  {
    HFontCache application;
    EXPECT_EQ(&HFontCache::current(), &application);
    HFontCache second;
    EXPECT_EQ(&HFontCache::current(), &application);
    HFont* font = fontCache("Tahoma", 11, nullptr);
    EXPECT_NE(font, fallback);
    EXPECT_EQ(application.fonts().count(), 1);
    EXPECT_EQ(defaultGuiFont(), application.defaultFont());
    HFontSpec spec("Tahoma", 11);
    EXPECT_EQ(spec.font(), font);
    EXPECT_EQ(HFontSpec().font(), application.defaultFont());
  }
  // The process-wide cache outlived the block with its font list intact, so the same request finds
  // the same object.
  EXPECT_EQ(fontCache("Tahoma", 11, nullptr), fallback);
}

TEST(HFontCache, FailedFontIsNotSelected) {
  HFont broken(HFontSpec(), 12);
  EXPECT_EQ(broken.handle(), nullptr);
  MemoryCanvas memory;
  HGDIOBJ before = GetCurrentObject(memory.dc, OBJ_FONT);
  memory.canvas.selectFont(&broken);
  EXPECT_EQ(GetCurrentObject(memory.dc, OBJ_FONT), before);
  // Null differs from a font without a handle: it selects the stock GUI font instead of leaving
  // the selection alone.
  memory.canvas.selectFont(nullptr);
  EXPECT_EQ(GetCurrentObject(memory.dc, OBJ_FONT), GetStockObject(DEFAULT_GUI_FONT));
}

TEST(HFontCache, RussianCaptionKeepsItsLettersInACyrillicFont) {
  HFontCache cache;
  const char* caption = "Установка программы";
  HWND label = CreateWindowExW(0, L"STATIC", nullptr, WS_POPUP, 0, 0, 200, 30, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(label, nullptr);
  // The local cache is the current one here. WM_SETFONT does not pass ownership to the label, so
  // the cache has to outlive the label's use of the font.
  HFont* font = fontCache("Tahoma", 10, nullptr);
  SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font->handle()), TRUE);
  ASSERT_TRUE(setWindowText(label, caption));
  // The window holds the letters, whatever the system's code page; read
  // back, they are the program's Windows-1251 bytes again.
  wchar_t shown[64] = {};
  GetWindowTextW(label, shown, 64);
  EXPECT_EQ(std::wstring(shown), L"Установка программы");
  EXPECT_STREQ(windowTextOf(label).text(), caption);
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)), font->handle());
  DestroyWindow(label);
}
