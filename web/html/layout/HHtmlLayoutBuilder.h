#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/geometry/HColor.h"
#include "window/core/HFontSpec.h"
#include "window/views/scene/HBoxBuilder.h"
#include "window/views/scene/HTextStyle.h"

class HBoxGroup;
class HCallback;
class HHtmlBoxContext;
class HHtmlDocument;
class HHtmlPageBox;
class HHtmlTableContext;
class HHtmlTag;
class HHtmlTokenStream;
class HImage;
class HNotifier;

// What every page starts from: the colour of links and the base font.
struct HHtmlBaseStyle {
  HColor linkColor{0, 0, 127};
  const char* faceName = "Times New Roman";
  int fontSize = 12;
};

// Turns the body tokens of a page into a page box of paragraphs of word
// labels, rules, list bullets, images, links and tables. It knows a fixed
// set of tags; the text of every other tag still flows. Images are asked
// for from the page's document and reach their items later.
class HHtmlLayoutBuilder : public HBoxBuilder {
 public:
  static constexpr HColor kLinkColor{0, 0, 127};

  // Reads the document's body tokens from their start and asks it for the
  // images. The document is not owned; the builder takes the change call
  // (null for none), which every page it builds gets a clone of.
  HHtmlLayoutBuilder(HHtmlDocument* document, HCallback* changeCall);
  ~HHtmlLayoutBuilder() override;

  // A new HHtmlPageBox, owned by the caller.
  HLayoutItem* build() override;
  // The body of an HTML document is read from now on, and its images asked
  // for; any other document gives empty pages.
  void setDocument(HDocument* document) override;
  // Pages choose their own fonts.
  void setFont(const HFont*) override {}

  // Bits 0x3 from "LEFT", "CENTER"/"MIDDLE" or "RIGHT", or with vertical
  // set bits 0x30 from "TOP", "CENTER"/"MIDDLE" or "BOTTOM", in any case;
  // any other text keeps bits, and the other bits always stay.
  static std::uint32_t parseAlignment(const char* text, std::uint32_t bits, bool vertical);
  // "#" and hexadecimal digits, or one of the sixteen HTML colour names in
  // any case; anything else is colorNone.
  static HColor parseColor(const char* text);

  // Asks the document for the image at the URL; when it arrives it goes
  // into *slot unless the target has been destroyed, and the page learns of
  // it unless it has been destroyed.
  void requestImage(HNotifier* target, HImage** slot, const char* url);

  // The steps of a build, in the order the tokens call them.
  void addChar(char c);
  void flushText(bool keepRow);
  void breakLine();

 private:
  void handleTag(const HHtmlTag& tag);
  // kind: the tag's place in the builder's tag table.
  void applyTag(const HHtmlTag& tag, int kind);
  void startTable(const HHtmlTag& tag);
  void endTable();
  void startRow(const HHtmlTag* tag);
  void endRow();
  void startCell(const HHtmlTag& tag);
  void endCell();
  void setFontAttributes(const HHtmlTag& tag);
  // Creates the paragraph when there is none.
  HBoxGroup* currentParagraph();
  HHtmlBoxContext* topBox() const { return boxStack_.back().get(); }
  HHtmlTableContext* topTable() const { return tableStack_.empty() ? nullptr : tableStack_.back().get(); }

  HHtmlTokenStream* tokens_;
  HDocument* document_;
  HHtmlPageBox* page_ = nullptr;
  std::vector<std::unique_ptr<HHtmlBoxContext>> boxStack_;
  std::vector<std::unique_ptr<HHtmlTableContext>> tableStack_;
  HBoxGroup* paragraph_ = nullptr;
  HBoxGroup* row_ = nullptr;
  std::string text_;
  HTextStyle rootStyle_;
  HCallback* changeCall_;
  HHtmlBaseStyle baseStyle_;
  // Styles change only at tags: the font and colour of the labels between
  // two tags are resolved once.
  int styleVersion_ = 0;
  int resolvedVersion_ = -1;
  const HFont* resolvedFont_ = nullptr;
  HColor resolvedColor_;
  // Every font a build has looked up: a page uses a handful, and looking one
  // up in the application's cache costs a screen device context.
  struct KnownFont {
    std::string face;
    int size;
    bool bold;
    const HFont* font;
  };
  std::vector<KnownFont> knownFonts_;
  const HFont* fontFor(const HFontSpec& spec);
};
