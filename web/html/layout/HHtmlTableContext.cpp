/*
 * Counts down the row spans of an open table: a span entered with 2 still covers its column after
 * one advance and is removed by the second.
 */
#include "web/html/layout/HHtmlTableContext.h"

#include <algorithm>

void HHtmlTableContext::advanceRowSpans() {
  for (std::pair<int, int>& span : rowSpans) --span.second;
  rowSpans.erase(std::remove_if(rowSpans.begin(), rowSpans.end(),
                                [](const std::pair<int, int>& span) { return span.second <= 0; }),
                 rowSpans.end());
}

bool HHtmlTableContext::spannedByEarlierRow(int c) const {
  return std::any_of(rowSpans.begin(), rowSpans.end(),
                     [c](const std::pair<int, int>& span) { return span.first == c; });
}
