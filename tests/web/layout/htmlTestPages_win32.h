#pragma once

#include <windows.h>

#include <string>

#include "tests/web/layout/htmlLayoutKit.h"

// The six pages that the view tests show and picture, written beside the
// test program into html-pages, where a browser takes its own pictures of
// them for comparison (tools/browser-pictures). The style sheet brings the
// browser's defaults near the view's (no margins, a 12-point serif); the
// view does not read it.
namespace htmlTestPages {
constexpr int kWidth = 520;
constexpr int kHeight = 400;
constexpr int kLongScroll = 600;

inline std::string programFolder() {
  char path[MAX_PATH];
  std::string program(path, GetModuleFileNameA(nullptr, path, MAX_PATH));
  return program.substr(0, program.find_last_of('\\') + 1);
}

inline std::string folder() { return programFolder() + "html-pages\\"; }

inline std::string pagePath(const char* name) { return folder() + name + ".html"; }

inline std::string page(const char* title, const std::string& body, const std::string& style = "") {
  return std::string("<html><head><meta charset=windows-1251><title>") + title +
         "</title><style>body{margin:0;font-family:'Times New Roman',serif;font-size:16px}"
         "p,ul,h1{margin:0}ul{padding:0;list-style-position:inside}table{border-collapse:separate}" +
         style + "</style></head><body>" + body + "</body></html>";
}

inline void writeAll() {
  CreateDirectoryA(folder().c_str(), nullptr);
  writeBmp(folder() + "blue.bmp", 60, 40, 40, 80, 220);
  writeBmp(folder() + "green.bmp", 30, 30, 20, 160, 60);
  writePage(pagePath("text"),
            page("Text and fonts",
                 "<p>Plain text in the base font, <b>bold</b> words, then after them plain again.</p>"
                 "<p><font size=+4>larger</font> and <font size=-2>smaller</font> type, <font color=red>red</font>, "
                 "<font color=#008000>green</font> and <font color=navy>navy</font> text.</p>"
                 "<center>A centred line</center><hr>"
                 "<p>A long paragraph that runs on for more than one line, so that the view breaks it between "
                 "its words at the width of the window, and the browser does the same at the same width.</p>"));
  writePage(pagePath("lists"), page("Lists",
                                    "<p>Fruit to buy:</p><ul><li>Apples from the market<li>Pears<li>Plums, see the "
                                    "<a href=plums.html>page about plums</a> for more</ul><p>After the list.</p>"));
  writePage(pagePath("tables"),
            page("Nested tables",
                 "<table border=2 cellpadding=4 width=100%>"
                 "<tr><td colspan=2 bgcolor=silver align=center><b>Header across two columns</b>"
                 "<tr><td>Left cell with some words<td bgcolor=yellow>shaded"
                 "<tr><td><table border=1><tr><td>inner<td>table<tr><td colspan=2>spanning row</table>"
                 "<td valign=top>Right</table><p>Text after the table.</p>"));
  writePage(pagePath("images"),
            page("Images",
                 "<p>Framed: <img src=blue.bmp width=120 border=4> and plain <img src=green.bmp></p>"
                 "<p><img src=blue.bmp align=right>Text beside a picture that floats at the right edge of the "
                 "page, running on for a while so that it wraps beside it.</p>"
                 "<p>Missing: <img src=missing.bmp alt=\"no picture\"></p>"));
  std::string paragraphs;
  for (int i = 1; i <= 60; ++i)
    paragraphs += "<p>Paragraph " + std::to_string(i) + " of a long page that is scrolled.</p>";
  // The view is scrolled by kLongScroll; a headless browser's screenshot
  // shows the top of a page whatever its scroll position, so there the page
  // itself moves up by as much.
  writePage(pagePath("long"),
            page("A long page", paragraphs, "body{position:relative;top:-" + std::to_string(kLongScroll) + "px}"));
  writePage(pagePath("russian"), page("Русский текст",
                                      "<p>Привет мир! Это страница на русском языке.</p>"
                                      "<p><b>Жирный текст</b> и <font color=red>красный</font> цвет.</p>"
                                      "<table border=1><tr><td>Ячейка<td>Таблица</table>"));
}
}  // namespace htmlTestPages
