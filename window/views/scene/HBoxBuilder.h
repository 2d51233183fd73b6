#pragma once

class HDocument;
class HFont;
class HLayoutItem;
class HTextPositionIndex;

// What turns a document's text into a tree of boxes: the text table here,
// the HTML layout builder of the documents part.
class HBoxBuilder {
 public:
  HBoxBuilder() = default;
  virtual ~HBoxBuilder() = default;
  HBoxBuilder(const HBoxBuilder&) = delete;
  HBoxBuilder& operator=(const HBoxBuilder&) = delete;

  // A new box tree, owned by the caller.
  virtual HLayoutItem* build() = 0;
  virtual void setDocument(HDocument* document) = 0;
  // The font of the items built afterwards; null is the default GUI font.
  virtual void setFont(const HFont* font) = 0;

  // Not owned; null records nothing.
  HTextPositionIndex* positionIndex() const { return positionIndex_; }
  void setPositionIndex(HTextPositionIndex* index) { positionIndex_ = index; }

 private:
  HTextPositionIndex* positionIndex_ = nullptr;
};
