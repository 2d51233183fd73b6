#pragma once

#include "window/views/scene/HBoxBuilder.h"
#include "window/views/scene/HColumnBox.h"

class HCharStream;
class HFixedCharBuffer;
class HLabelItem;

// Plain text as a column of labels: by mode, one row or one flowing line
// box per text line with a label per run of blank or non-blank
// characters, or one label per line. Runs and lines keep their first 500
// characters.
class HTextTable : public HBoxBuilder {
 public:
  static constexpr int kRowsOfRuns = 1;
  static constexpr int kFlowsOfRuns = 2;
  static constexpr int kMaxRunLength = 500;

  // The stream is not owned and may be null (an empty text); only the low
  // four bits of mode count.
  HTextTable(HCharStream* stream, int mode, const HFont* font);

  HColumnBox* build() override;
  // The document's text becomes the stream.
  void setDocument(HDocument* document) override;
  void setFont(const HFont* font) override { font_ = font; }

 private:
  void buildLines(HColumnBox* root) const;
  void buildRuns(HColumnBox* root, int mode) const;
  HLabelItem* label(const char* text, int position) const;

  HCharStream* stream_;
  int mode_;
  const HFont* font_;
};
