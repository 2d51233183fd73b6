#pragma once

#include <string>

// A page of about 1 MB as the HTML benchmarks read it: paragraphs with bold
// words, links and coloured text, a list, and every third block a table of
// four columns with a nested table and spanning cells.
inline const std::string& benchPage() {
  static const std::string text = [] {
    constexpr std::size_t kPageBytes = 1 << 20;
    std::string out = "<html><head><title>Bench</title></head><body>";
    for (int block = 0; out.size() < kPageBytes; ++block) {
      out += "<p>Block " + std::to_string(block) +
             " of the page: plain words that flow over lines, <b>bold words</b>, a "
             "<a href=\"page" +
             std::to_string(block) +
             ".html\">link to another page</a> and "
             "<font color=red size=+2>coloured larger text</font> before the end of the paragraph.</p>";
      out += "<ul><li>first item<li>second item with more words</ul>";
      if (block % 3 == 0) {
        out += "<table border=1 cellpadding=2 width=100%><tr><td>name<td>value<td>kind<td>note";
        for (int row = 0; row < 4; ++row)
          out += "<tr><td>row " + std::to_string(row) + "<td>" + std::to_string(block * row) +
                 "<td bgcolor=silver>text<td>a longer cell that has to wrap in its column";
        out += "<tr><td colspan=2><table border=1><tr><td>nested<td>table</table><td colspan=2>spanning</table>";
      }
    }
    return out + "</body></html>";
  }();
  return text;
}
