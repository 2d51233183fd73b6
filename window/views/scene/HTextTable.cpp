/*
 * Reads a character stream once, front to back, and builds a column box with one child per text
 * line. Both builders cut the text at newlines, stop at a null character and make their labels
 * through one helper, which also records where each label starts if there is a position index.
 * Building consumes the stream, so a second build reads on from where the first stopped.
 */
#include "window/views/scene/HTextTable.h"

#include "foundation/io/HCharStream.h"
#include "foundation/io/HFixedCharBuffer.h"
#include "foundation/text/charClasses.h"
#include "web/document/HDocument.h"
#include "window/views/scene/HColumnBox.h"
#include "window/views/scene/HFlowBox.h"
#include "window/views/scene/HLabelItem.h"
#include "window/views/scene/HRowBox.h"
#include "window/views/scene/HTextPositionIndex.h"

namespace {
constexpr int kModeMask = 0x0F;
// Texts are long: the root's child list grows in large steps.
constexpr int kRootGrowBy = 1000;
constexpr const char* kEmptyLine = " ";
}  // namespace

HTextTable::HTextTable(HCharStream* stream, int mode, const HFont* font) : stream_(stream), mode_(mode), font_(font) {}

void HTextTable::setDocument(HDocument* document) { stream_ = document ? document->textStream() : nullptr; }

HLabelItem* HTextTable::label(const char* text, int position) const {
  auto* item = new HLabelItem(text, font_);
  if (positionIndex()) positionIndex()->addEntry(item, position);
  return item;
}

HColumnBox* HTextTable::build() {
  auto* root = new HColumnBox(HLayoutItem::kAlignLeft);
  root->children().setGrowBy(kRootGrowBy);
  const int mode = mode_ & kModeMask;
  if (mode == kRowsOfRuns || mode == kFlowsOfRuns)
    buildRuns(root, mode);
  else
    buildLines(root);
  return root;
}

void HTextTable::buildRuns(HColumnBox* root, int mode) const {
  HFixedCharBuffer run(kMaxRunLength);
  for (;;) {
    HBoxGroup* line = mode == kRowsOfRuns ? static_cast<HBoxGroup*>(new HRowBox) : new HFlowBox;
    int runStart = 0;
    bool runIsBlank = false;
    char ch;
    int position;
    for (;;) {
      // Taken before nextChar moves the stream on, so that it is the position of ch itself.
      position = stream_ ? stream_->position() : 0;
      ch = stream_ ? stream_->nextChar() : '\0';
      const bool ends = ch == '\n' || ch == '\0';
      // A run ends where blank and non-blank meet: "ab  c" gives "ab", two blanks and "c",
      // starting at offsets 0, 2 and 4. The character that ends a run starts the next one below.
      if (run.length() > 0 && (ends || isSpace(ch) != runIsBlank)) {
        line->add(label(run.text(), runStart));
        run.clear();
      }
      if (ends) break;
      if (run.length() == 0) {
        runStart = position;
        runIsBlank = isSpace(ch);
      }
      run.push(ch);
    }
    // Here position is that of the newline or terminator, so an empty line still has an entry in
    // the index.
    if (line->children().count() == 0) line->add(label(kEmptyLine, position));
    root->add(line);
    if (ch == '\0') return;
  }
}

void HTextTable::buildLines(HColumnBox* root) const {
  HFixedCharBuffer text(kMaxRunLength);
  for (;;) {
    const int lineStart = stream_ ? stream_->position() : 0;
    char ch;
    while ((ch = stream_ ? stream_->nextChar() : '\0') != '\n' && ch != '\0') text.push(ch);
    root->add(label(text.length() > 0 ? text.text() : kEmptyLine, lineStart));
    text.clear();
    // Tested after the add, so a text that ends in a newline gets a last blank label, and an empty
    // text gets one label.
    if (ch == '\0') return;
  }
}
