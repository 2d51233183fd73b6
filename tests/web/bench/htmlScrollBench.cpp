// Times the HTML view under Windows (Wine): the 1 MB benchmark page is
// built and laid out in a window, then scrolled one screen at a time with
// Page Down, each screen painted at once. Prints the milliseconds of the
// first layout and the mean per screen.
//
//   tools/wine-exec build/win32/bin/htmlScrollBench.exe [screens]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "foundation/notify/HDeferredCalls.h"
#include "tests/web/bench/benchPage.h"
#include "tests/window/core/testFrame.h"
#include "web/document/HMemorySource.h"
#include "web/html/HHtmlDocument.h"
#include "web/html/HHtmlToken.h"
#include "web/html/view/HHtmlWindow.h"
#include "web/net/HUrl.h"
#include "window/core/HScrollBar.h"
#include "window/views/scene/HLayoutItem.h"

namespace {
// Converts counter ticks to milliseconds: with a frequency of 10,000,000 ticks a second, a
// difference of 25,000 ticks comes out as 2.5. The zero point is arbitrary, so main uses only
// differences between two calls.
double now() {
  LARGE_INTEGER frequency;
  LARGE_INTEGER counter;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}
}  // namespace

int main(int argc, char** argv) {
  const int screens = argc > 1 ? std::atoi(argv[1]) : 200;
  auto* source = new HMemorySource(HUrl("file://bench.html"), 65536);
  source->memoryStream().write(benchPage().data(), static_cast<int>(benchPage().size()));
  HHtmlDocument document(source, nullptr);

  TestFrame frame(0, 0, 820, 620);
  HHtmlWindow* window = new HHtmlWindow(&frame, nullptr, 0, 0, 800, 600);
  window->viewFlags = HHtmlWindow::kOwnsContent | HHtmlWindow::kRelayoutOnSize;
  {
    // Times the lexer on its own, apart from the layout figures. The end token stops the loop
    // before it is counted.
    const double lexStart = now();
    HHtmlBodyLexer& lexer = document.bodyLexer();
    lexer.rewind();
    HHtmlToken token;
    int tokens = 0;
    for (lexer.nextToken(token); !token.isEnd(); lexer.nextToken(token)) ++tokens;
    std::printf("lexed %d tokens in %.1f ms\n", tokens, now() - lexStart);
  }
  // start to built covers createLayout, built to laidOut covers setContent, and again to relaidOut
  // a second layout. The deferred calls run between laidOut and again, so their time enters none
  // of the printed figures.
  const double start = now();
  HLayoutItem* page = document.createLayout();
  const double built = now();
  window->setContent(page);
  const double laidOut = now();
  HDeferredCalls::instance().runAll();
  const double again = now();
  window->layoutContent();
  const double relaidOut = now();

  int painted = 0;
  const double scrollStart = now();
  for (int i = 0; i < screens; ++i) {
    // SendMessageA returns only after the window has handled the key, so repaint comes after the
    // scroll. A posted message would need a message loop to deliver it, and main has none.
    SendMessageA(window->hwnd(), WM_KEYDOWN, VK_NEXT, 0);
    window->repaint(nullptr);
    ++painted;
  }
  const double scrollEnd = now();
  std::printf("page of %zu bytes, %d pixels high: built in %.1f ms, laid out in %.1f ms\n", benchPage().size(),
              window->content()->bounds.cy, built - start, laidOut - built);
  std::printf("one more layout at the same width: %.1f ms\n", relaidOut - again);
  std::printf("%d screens scrolled and painted: %.3f ms per screen (position %d)\n", painted,
              (scrollEnd - scrollStart) / painted, window->verticalScroll()->position());
  // The window goes first, while the document and the frame still live; they end with main.
  delete window;
  HDeferredCalls::instance().runAll();
  return 0;
}
