/*
 * Gives layout tests a short route from HTML text to something that can be compared. A test makes
 * a document from a string, takes its page, lays it out at a given width with fixed text sizes and
 * reads the positions, or turns the tree into one line of text. That text is built from the kinds
 * and nesting of the items and uses no positions. A small writer of bitmap files supplies pictures
 * for pages that load them.
 */
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "tests/web/html/htmlPages.h"
#include "tests/web/layout/layoutTestItems.h"
#include "web/html/HHtmlDocument.h"
#include "web/html/layout/HHtmlBulletItem.h"
#include "web/html/layout/HHtmlCellBox.h"
#include "web/html/layout/HHtmlImageItem.h"
#include "web/html/layout/HHtmlPageBox.h"
#include "web/html/layout/HHtmlRuleItem.h"
#include "web/html/layout/HHtmlTableLayout.h"
#include "window/views/scene/HColumnBox.h"
#include "window/views/scene/HFlowBox.h"
#include "window/views/scene/HLabelItem.h"
#include "window/views/scene/HRowBox.h"

// The structure of a layout tree as text: P{..} a paragraph, R{..} a row,
// C{..} a cell's or page's column, T{..} a table with "/" between rows,
// labels as their text, * a bullet, hr a rule, img an image; children
// separated by "|".
inline std::string structure(const HLayoutItem* item) {
  const auto children = [](const HBoxGroup* group) {
    std::string out;
    for (int i = 0; i < group->children().count(); ++i) out += (i ? "|" : "") + structure(group->children().at(i));
    return out;
  };
  // The first matching type decides, so a class derived from another one listed here has to be
  // tested before it.
  if (const auto* label = dynamic_cast<const HLabelItem*>(item)) return label->text();
  if (dynamic_cast<const HHtmlBulletItem*>(item)) return "*";
  if (dynamic_cast<const HHtmlRuleItem*>(item)) return "hr";
  if (dynamic_cast<const HHtmlImageItem*>(item)) return "img";
  if (const auto* cell = dynamic_cast<const HHtmlCellBox*>(item)) return structure(cell->content());
  if (const auto* flow = dynamic_cast<const HFlowBox*>(item)) return "P{" + children(flow) + "}";
  if (const auto* row = dynamic_cast<const HRowBox*>(item)) return "R{" + children(row) + "}";
  if (const auto* column = dynamic_cast<const HColumnBox*>(item)) return "C{" + children(column) + "}";
  if (const auto* table = dynamic_cast<const HHtmlTableLayout*>(item)) {
    std::string out = "T{";
    for (int r = 0; r < table->rowCount(); ++r) {
      if (r) out += "/";
      // A row ends at the first null cell, so rows may differ in length; a cell without an item is
      // shown as "-". Two cells with the labels a and b above one empty cell give T{a|b/-}.
      for (int c = 0;; ++c) {
        const HHtmlTableLayout::Cell* cell = table->cell(r, c);
        if (!cell) break;
        out += (c ? "|" : "") + (cell->item ? structure(cell->item) : std::string("-"));
      }
    }
    return out + "}";
  }
  // Reached for a type not listed above and for a null item.
  return "?";
}

// The page of a document held in memory.
inline std::unique_ptr<HHtmlPageBox> pageOf(HHtmlDocument& document) {
  // The caller owns the page. The unchecked cast relies on an HTML document making a page box.
  return std::unique_ptr<HHtmlPageBox>(static_cast<HHtmlPageBox*>(document.createLayout()));
}

inline std::unique_ptr<HHtmlDocument> documentOf(const std::string& html) {
  return std::make_unique<HHtmlDocument>(pageSource("file://p.html", html), nullptr);
}

// The page laid out at the width with texts 6 pixels a character and 10
// high and a standard cell of 8 x 16.
inline void layOutPage(HLayoutItem& page, int width, FixedMeasurer& measurer) {
  HPaintContext context = contextAt(0, 0, width, &measurer);
  context.cell = HSize(8, 16);
  page.layout(context);
  // Comes after layout, which sets the bounds used here.
  page.setArea(HBox(page.bounds));
}

// Appends the lowest byte first: 0x0102 in 2 bytes becomes 02 01. Ask for at most 4 bytes, as a
// 32-bit value cannot be shifted further.
inline void putLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A 24-bit BMP of one colour.
inline void writeBmp(const std::string& path, int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  // Rows are rounded up to a multiple of 4 bytes: 5 pixels are 15 bytes and take 16, while 8
  // pixels are 24 and need no padding.
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  const std::uint32_t pixelBytes = static_cast<std::uint32_t>(rowBytes * height);
  std::string file = "BM";
  // The header written here is 54 bytes long and the pixels follow it, so an 8 x 8 picture makes
  // 54 + 192 = 246 bytes. A field added or removed would make the size and the pixel offset wrong.
  putLittleEndian(file, 54 + pixelBytes, 4);
  putLittleEndian(file, 0, 4);
  putLittleEndian(file, 54, 4);
  putLittleEndian(file, 40, 4);
  putLittleEndian(file, static_cast<std::uint32_t>(width), 4);
  putLittleEndian(file, static_cast<std::uint32_t>(height), 4);
  putLittleEndian(file, 1, 2);
  putLittleEndian(file, 24, 2);
  putLittleEndian(file, 0, 4);
  putLittleEndian(file, pixelBytes, 4);
  putLittleEndian(file, 2835, 4);
  putLittleEndian(file, 2835, 4);
  putLittleEndian(file, 0, 4);
  putLittleEndian(file, 0, 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      file.push_back(static_cast<char>(b));
      file.push_back(static_cast<char>(g));
      file.push_back(static_cast<char>(r));
    }
    file.append(static_cast<std::size_t>(rowBytes - width * 3), '\0');
  }
  // Binary mode keeps a byte of value 10 from growing into a two-byte line end. The temporary
  // stream closes the file at the end of the statement, so it can be read once this returns.
  std::ofstream(path, std::ios::binary) << file;
}
