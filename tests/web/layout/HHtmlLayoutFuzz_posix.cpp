// Bounded random-input runs of the layout builder and the table layout over
// tag soup: pages cut together from the tags and attributes the builder
// knows, with page-sized numbers, from a fixed seed; built natively, where
// the sanitizers watch every read and write.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "tests/web/layout/htmlLayoutKit.h"

namespace {
// Each run makes one page and lays it out at five widths.
constexpr int kRuns = 300;

// Pieces ending in an equals sign get a value and a closing bracket when they are used. Cells,
// ends and rows are drawn without regard to nesting, so they also turn up outside any table.
const char* const kPieces[] = {"<table>",
                               "</table>",
                               "<tr>",
                               "</tr>",
                               "<td>",
                               "</td>",
                               "<td colspan=",
                               "<td rowspan=",
                               "<td width=",
                               "<td height=",
                               "<td nowrap>",
                               "<table width=",
                               "<table border=",
                               "<table cellspacing=",
                               "<b>",
                               "</b>",
                               "<font size=",
                               "<font color=",
                               "</font>",
                               "<center>",
                               "</center>",
                               "<p>",
                               "<br>",
                               "<hr>",
                               "<li>",
                               "<a href=x>",
                               "</a>",
                               "<img alt=",
                               "<img width=",
                               "<img height=",
                               "&nbsp;",
                               "word ",
                               "  ",
                               "\n",
                               "%>",
                               "<td align=right valign=bottom>",
                               "<tr bgcolor=navy>",
                               "<body bgcolor=#abc>",
                               "<img align=right alt=r>"};
// Mixes ordinary sizes with zero, negative and huge ones, percentages, a value that is no number,
// and none at all.
const char* const kValues[] = {"0", "1", "2", "-1", "3%", "100%", "0%", "65535", "99999999", "+4", "-20", "x", ""};

// Strings together 1 to 120 pieces. Since the generator and the remainders give the same numbers
// on every platform, a seed stands for the same pages everywhere, as long as the order of the
// draws and the lists above stay unchanged.
std::string randomPage(std::mt19937& random) {
  std::string page = "<body>";
  const int pieces = 1 + static_cast<int>(random() % 120);
  for (int i = 0; i < pieces; ++i) {
    std::string piece = kPieces[random() % (sizeof kPieces / sizeof kPieces[0])];
    // For example, "<td colspan=" with the value -1 becomes "<td colspan=-1>".
    if (!piece.empty() && piece.back() == '=')
      piece += std::string(kValues[random() % (sizeof kValues / sizeof kValues[0])]) + ">";
    page += piece;
  }
  return page;
}
}  // namespace

TEST(HHtmlLayoutBuilder, RandomTagSoup) {
  std::mt19937 random(2311);
  FixedMeasurer measurer(6, 10);
  for (int run = 0; run < kRuns; ++run) {
    const std::string html = randomPage(random);
    std::unique_ptr<HHtmlDocument> document = documentOf(html);
    std::unique_ptr<HHtmlPageBox> page = pageOf(*document);
    ASSERT_NE(page, nullptr) << html;
    // The same page is laid out again at each width, so anything left over from one layout meets
    // the next. Widths of 0 and 1 are narrower than a single character.
    for (int width : {0, 1, 37, 400, HPaintContext::kUnbounded}) {
      layOutPage(*page, width, measurer);
      // On failure the whole page is printed, so the case can be repeated without the generator.
      EXPECT_GE(page->bounds.cy, 0) << html;
    }
    // The result does not matter; the call is there to walk the finished tree.
    page->hitTest(HPoint(5, 5), 0);
  }
}
