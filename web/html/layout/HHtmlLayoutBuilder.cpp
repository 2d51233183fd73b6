/*
 * Turns a page's tokens into a tree of layout boxes. build() walks the token stream once:
 * characters gather in text_ until a word or a run of blanks ends, and tags change styles, open
 * and close tables and cells, or add items. The top of boxStack_ receives the items and supplies
 * the text style, while tableStack_ tracks the open tables. paragraph_ and row_ point into a box,
 * so opening a cell or ending a table resets them. Tags such as B and FONT flush the pending text
 * first, so that it keeps the style it was read under.
 */
#include "web/html/layout/HHtmlLayoutBuilder.h"

#include <algorithm>
#include <cstring>

#include "foundation/math/numbers.h"
#include "foundation/notify/HCallback.h"
#include "foundation/text/charClasses.h"
#include "web/document/HDocument.h"
#include "web/html/HHtmlDocument.h"
#include "web/html/HHtmlTag.h"
#include "web/html/HHtmlToken.h"
#include "web/html/HHtmlTokenStream.h"
#include "web/html/layout/HHtmlBackgroundItem.h"
#include "web/html/layout/HHtmlBoxContext.h"
#include "web/html/layout/HHtmlBulletItem.h"
#include "web/html/layout/HHtmlCellBox.h"
#include "web/html/layout/HHtmlColorItem.h"
#include "web/html/layout/HHtmlImageItem.h"
#include "web/html/layout/HHtmlLinkItem.h"
#include "web/html/layout/HHtmlPageBox.h"
#include "web/html/layout/HHtmlRuleItem.h"
#include "web/html/layout/HHtmlTableContext.h"
#include "web/html/layout/HHtmlTableLayout.h"
#include "web/html/layout/HImageLoadCallFactory.h"
#include "web/html/layout/htmlLabelFont.h"
#include "window/views/scene/HFlowBox.h"
#include "window/views/scene/HLabelItem.h"
#include "window/views/scene/HRowBox.h"

namespace {
constexpr std::uint32_t kHorizontal = HLayoutItem::kHorizontalMask;
constexpr std::uint32_t kVertical = HLayoutItem::kVerticalMask;

// Ignores the case of the first text only; the second must be upper-case. Both must end together:
// "red" matches "RED", but "redd" does not.
bool sameText(const char* text, const char* upper) {
  if (!text) return false;
  for (; *text && *upper; ++text, ++upper)
    if (toUpperAscii(*text) != *upper) return false;
  return *text == *upper;
}

struct NamedColor {
  const char* name;
  std::uint32_t value;
};
constexpr NamedColor kColorNames[] = {
    {"BLACK", 0x000000},  {"SILVER", 0xC0C0C0}, {"GRAY", 0x808080},   {"WHITE", 0xFFFFFF},
    {"MAROON", 0x800000}, {"RED", 0xFF0000},    {"PURPLE", 0x800080}, {"FUCHSIA", 0xFF00FF},
    {"GREEN", 0x008000},  {"LIME", 0x00FF00},   {"OLIVE", 0x808000},  {"YELLOW", 0xFFFF00},
    {"NAVY", 0x000080},   {"BLUE", 0x0000FF},   {"TEAL", 0x008080},   {"AQUA", 0x00FFFF},
};

// Splits the value from the high byte down: 0xC08040 gives 0xC0, 0x80 and 0x40.
HColor fromRgb(std::uint32_t value) {
  return HColor(static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                static_cast<std::uint8_t>(value));
}

// Needed for bare attributes such as NOWRAP: they have no value, so attribute() gives null for
// them just as for a missing one.
bool hasAttribute(const HHtmlTag& tag, const char* name) {
  const HPtrArray<HHtmlAttribute>& attributes = tag.attributes();
  for (int i = 0; i < attributes.count(); ++i)
    if (attributes.at(i)->name() && std::strcmp(attributes.at(i)->name(), name) == 0) return true;
  return false;
}

// Decimal attribute values; what is not a number reads as 0.
int decimal(const char* text) { return text ? strToInt(text, 10) : 0; }

// The tags the builder knows, in the order they are looked for.
enum class Tag {
  kLineBreak,
  kBody,
  kRule,
  kNbsp,
  kTable,
  kEndTable,
  kRow,
  kEndRow,
  kCell,
  kEndCell,
  kCenter,
  kEndCenter,
  kImage,
  kLink,
  kEndLink,
  kBold,
  kEndBold,
  kFont,
  kEndFont,
  kListItem,
  kUnknown
};
struct TagName {
  const char* name;
  Tag tag;
};
// Both the start and end tags of P and DIV count as plain line breaks, as BR does.
constexpr TagName kTags[] = {
    {"P", Tag::kLineBreak},    {"/P", Tag::kLineBreak},    {"BR", Tag::kLineBreak},  {"DIV", Tag::kLineBreak},
    {"/DIV", Tag::kLineBreak}, {"BODY", Tag::kBody},       {"HR", Tag::kRule},       {"&nbsp;", Tag::kNbsp},
    {"TABLE", Tag::kTable},    {"/TABLE", Tag::kEndTable}, {"TR", Tag::kRow},        {"/TR", Tag::kEndRow},
    {"TD", Tag::kCell},        {"/TD", Tag::kEndCell},     {"CENTER", Tag::kCenter}, {"/CENTER", Tag::kEndCenter},
    {"IMG", Tag::kImage},      {"A", Tag::kLink},          {"/A", Tag::kEndLink},    {"B", Tag::kBold},
    {"/B", Tag::kEndBold},     {"FONT", Tag::kFont},       {"/FONT", Tag::kEndFont}, {"LI", Tag::kListItem},
};

// The comparison is exact, so tag names must arrive upper-cased, apart from "&nbsp;".
Tag tagOf(const char* name) {
  if (!name) return Tag::kUnknown;
  for (const TagName& t : kTags)
    if (std::strcmp(t.name, name) == 0) return t.tag;
  return Tag::kUnknown;
}

// Replaces one alignment axis and leaves the other alone. Bits of 0 clear the axis, so that it
// comes from the parent styles again.
void setBits(HTextStyle& style, std::uint32_t mask, std::uint32_t bits) {
  style.alignment = (style.alignment & ~mask) | (bits & mask);
}
}  // namespace

HHtmlLayoutBuilder::HHtmlLayoutBuilder(HHtmlDocument* document, HCallback* changeCall)
    : tokens_(nullptr), document_(nullptr), changeCall_(changeCall) {
  setDocument(document);
}

HHtmlLayoutBuilder::~HHtmlLayoutBuilder() {
  // Table contexts go first, as their openCell points to a context that boxStack_ owns.
  tableStack_.clear();
  boxStack_.clear();
  delete changeCall_;
}

// Only an HTML document has tokens to read. With any other document, or none, tokens_ is null and
// build() returns a page without content.
void HHtmlLayoutBuilder::setDocument(HDocument* document) {
  document_ = document;
  tokens_ = document && document->typeCode() == HHtmlDocument::kTypeCode
                ? &static_cast<HHtmlDocument*>(document)->bodyLexer()
                : nullptr;
}

// Changes only the bits of the axis asked for. A null or unknown name returns the bits as they
// came, so callers can pass the current value as the default.
std::uint32_t HHtmlLayoutBuilder::parseAlignment(const char* text, std::uint32_t bits, bool vertical) {
  if (!vertical) {
    if (sameText(text, "LEFT")) return (bits & ~kHorizontal) | HLayoutItem::kAlignLeft;
    if (sameText(text, "RIGHT")) return (bits & ~kHorizontal) | HLayoutItem::kAlignRight;
    if (sameText(text, "CENTER") || sameText(text, "MIDDLE")) return (bits & ~kHorizontal) | HLayoutItem::kAlignCentre;
    return bits;
  }
  if (sameText(text, "TOP")) return (bits & ~kVertical) | HLayoutItem::kAlignTop;
  if (sameText(text, "BOTTOM")) return (bits & ~kVertical) | HLayoutItem::kAlignBottom;
  if (sameText(text, "CENTER") || sameText(text, "MIDDLE")) return (bits & ~kVertical) | HLayoutItem::kAlignMiddle;
  return bits;
}

// "#FF8000" is read as hexadecimal after the '#'; other text is looked up by name. Null and
// unknown names give colorNone, as do hexadecimal digits without the '#'.
HColor HHtmlLayoutBuilder::parseColor(const char* text) {
  if (!text) return colorNone;
  if (text[0] == '#') return fromRgb(static_cast<std::uint32_t>(strToInt(text + 1, 16)));
  for (const NamedColor& named : kColorNames)
    if (sameText(text, named.name)) return fromRgb(named.value);
  return colorNone;
}

void HHtmlLayoutBuilder::requestImage(HNotifier* target, HImage** slot, const char* url) {
  if (!document_ || !url) return;
  // The load call is given the page being built, which is why build() sets page_ before it handles
  // a tag.
  document_->openLinked(url, new HImageLoadCallFactory(target, slot, page_));
}

// May be called again: the stream is rewound and the state of the last run cleared. The caller
// owns the page returned.
HLayoutItem* HHtmlLayoutBuilder::build() {
  if (tokens_) tokens_->rewind();
  rootStyle_.reset();
  rootStyle_.fontSpec.set(baseStyle_.faceName, baseStyle_.fontSize);
  rootStyle_.textColor = colorBlack;
  tableStack_.clear();
  boxStack_.clear();
  text_.clear();
  paragraph_ = row_ = nullptr;
  // The page gets a clone, because the builder keeps changeCall_ for later pages and deletes it
  // itself.
  page_ = new HHtmlPageBox(changeCall_ ? changeCall_->clone() : nullptr);
  boxStack_.push_back(std::make_unique<HHtmlBoxContext>(page_));
  topBox()->style.parent = &rootStyle_;

  if (tokens_) {
    HHtmlToken token;
    for (tokens_->nextToken(token); !token.isEnd(); tokens_->nextToken(token)) {
      if (token.isTag())
        handleTag(*token.tag());
      else
        addChar(token.character());
    }
  }
  // The last word has no character or tag after it to flush it.
  flushText(false);
  HHtmlPageBox* page = page_;
  // Contexts still open point into the page, which is the caller's now.
  tableStack_.clear();
  boxStack_.clear();
  page_ = nullptr;
  paragraph_ = row_ = nullptr;
  return page;
}

// Splits text into words and runs of blanks. For "ab", two blanks and "cd", the first blank
// flushes "ab", both blanks gather, and 'c' flushes them before it starts the next word.
void HHtmlLayoutBuilder::addChar(char c) {
  const bool blank = isSpace(c);
  // Only blanks that meet an empty buffer go: those after a word end the
  // word and start a blank run of their own.
  if (text_.empty()) {
    if (!blank) text_.push_back(c);
    return;
  }
  if (isSpace(text_.back()) != blank) flushText(false);
  text_.push_back(c);
}

// Made only when something needs a paragraph, so breaks alone leave no empty ones. addItem settles
// the alignment at that moment; later style changes affect only later paragraphs.
HBoxGroup* HHtmlLayoutBuilder::currentParagraph() {
  if (!paragraph_) {
    paragraph_ = new HFlowBox;
    topBox()->addItem(paragraph_);
  }
  return paragraph_;
}

// Turns the pending text into one label. With keepRow the label goes into a row box that stays
// open, so a word cut by a tag stays together: for "ab", a B tag and "cd", the flush at the tag
// puts "ab" in the row and "cd" joins it. A flush of text without keepRow ends the row.
void HHtmlLayoutBuilder::flushText(bool keepRow) {
  if (text_.empty()) return;
  HBoxGroup* paragraph = currentParagraph();
  // addChar never mixes blanks and other characters, so a blank in front means the whole text is
  // blank; the run shrinks to one space.
  if (isSpace(text_.front())) text_.assign(1, ' ');
  // Font and colour are resolved again only after a tag has raised styleVersion_, not for every
  // word.
  if (resolvedVersion_ != styleVersion_) {
    const HTextStyle& style = topBox()->style;
    HFontSpec font;
    style.resolveFont(font);
    resolvedFont_ = fontFor(font);
    style.resolveTextColor(resolvedColor_);
    resolvedVersion_ = styleVersion_;
  }
  HLabelItem* label = new HLabelItem(text_.c_str(), resolvedFont_);
  label->setColor(nullptr, &resolvedColor_);
  // The label also joins the open link of its box, besides being placed in the row or paragraph.
  if (HHtmlLinkItem* link = topBox()->link) link->addLabel(label);
  text_.clear();
  if (keepRow && !row_) {
    row_ = new HRowBox;
    paragraph->add(row_);
  }
  if (row_)
    row_->add(label);
  else
    paragraph->add(label);
  if (!keepRow) row_ = nullptr;
}

// Looks the font up by face, size and bold, so htmlLabelFont is asked once per combination. The
// list outlives a build, and the builder never deletes the fonts in it.
const HFont* HHtmlLayoutBuilder::fontFor(const HFontSpec& spec) {
  const std::string face = spec.faceName() ? spec.faceName() : "";
  for (const KnownFont& known : knownFonts_)
    if (known.size == spec.size() && known.bold == spec.bold() && known.face == face) return known.font;
  const HFont* font = htmlLabelFont(spec);
  knownFonts_.push_back({face, spec.size(), spec.bold(), font});
  return font;
}

// Repeated breaks add nothing, since the next paragraph is made only when there is something to
// put in it.
void HHtmlLayoutBuilder::breakLine() {
  flushText(false);
  paragraph_ = row_ = nullptr;
}

void HHtmlLayoutBuilder::handleTag(const HHtmlTag& tag) {
  const int kind = static_cast<int>(tagOf(tag.name()));
  // An unknown tag leaves text_ untouched, so it does not split a word it stands in.
  if (kind == static_cast<int>(Tag::kUnknown)) return;
  applyTag(tag, kind);
  // What a tag changed (a style, the open box) holds for the labels after
  // it; the text before it was flushed with the old style.
  ++styleVersion_;
}

// The kind travels as an int because Tag is private to this source file.
void HHtmlLayoutBuilder::applyTag(const HHtmlTag& tag, int kind) {
  switch (static_cast<Tag>(kind)) {
    case Tag::kLineBreak: breakLine(); break;
    case Tag::kBody:
      // The background goes to the page itself, whichever box is open.
      if (const char* url = tag.attribute("BACKGROUND")) page_->setBackgroundItem(new HHtmlBackgroundItem(this, url));
      if (const char* color = tag.attribute("BGCOLOR")) page_->setColorItem(new HHtmlColorItem(parseColor(color)));
      break;
    case Tag::kRule:
      flushText(false);
      topBox()->addItem(new HHtmlRuleItem);
      // The rule sits in the column and not in a paragraph, so the text after it must start a new
      // paragraph below.
      paragraph_ = row_ = nullptr;
      break;
    case Tag::kNbsp:
      flushText(false);
      // Put into the buffer directly, as addChar would drop a blank that meets an empty buffer.
      // The flush right after keeps it from merging with blanks that follow.
      text_.push_back(' ');
      flushText(false);
      break;
    case Tag::kTable: startTable(tag); break;
    case Tag::kEndTable: endTable(); break;
    case Tag::kRow: startRow(&tag); break;
    case Tag::kEndRow: endRow(); break;
    case Tag::kCell: startCell(tag); break;
    case Tag::kEndCell: endCell(); break;
    case Tag::kCenter:
      // The line ends first, because a paragraph takes its alignment when it is made.
      breakLine();
      setBits(topBox()->style, kHorizontal, HLayoutItem::kAlignCentre);
      break;
    case Tag::kEndCenter:
      breakLine();
      setBits(topBox()->style, kHorizontal, 0);
      break;
    case Tag::kImage:
      flushText(false);
      currentParagraph()->add(new HHtmlImageItem(tag, this));
      break;
    case Tag::kLink: {
      const char* href = nullptr;
      const HPtrArray<HHtmlAttribute>& attributes = tag.attributes();
      // The loop runs to the end, so the last HREF counts. Without one the tag is ignored and any
      // link already open stays open.
      for (int i = 0; i < attributes.count(); ++i)
        if (attributes.at(i)->name() && std::strcmp(attributes.at(i)->name(), "HREF") == 0)
          href = attributes.at(i)->value();
      if (!href) break;
      HHtmlLinkItem* link = new HHtmlLinkItem(baseStyle_.linkColor);
      // The link belongs to the open box: flushText adds labels to it until the end tag, and text
      // in other cells stays out of it.
      topBox()->link = link;
      page_->addLink(link);
      break;
    }
    case Tag::kEndLink:
      flushText(false);
      topBox()->link = nullptr;
      break;
    case Tag::kBold:
    case Tag::kEndBold:
      flushText(true);
      topBox()->style.bold = 1;
      topBox()->style.fontSpec.setBold(static_cast<Tag>(kind) == Tag::kBold);
      break;
    case Tag::kFont:
      flushText(true);
      setFontAttributes(tag);
      break;
    case Tag::kEndFont:
      flushText(true);
      // FONT tags are not stacked: the end tag clears the box's own size and colour and does not
      // bring back those of an outer FONT.
      topBox()->style.fontSpec.setSize(0);
      topBox()->style.textColor = colorNone;
      break;
    case Tag::kListItem: {
      breakLine();
      // The paragraph is made at once to hold the bullet, which takes the text colour in force
      // now.
      paragraph_ = new HFlowBox;
      topBox()->addItem(paragraph_);
      HColor color;
      topBox()->style.resolveTextColor(color);
      paragraph_->add(new HHtmlBulletItem(color));
      break;
    }
    case Tag::kUnknown: break;
  }
}

void HHtmlLayoutBuilder::setFontAttributes(const HHtmlTag& tag) {
  HTextStyle& style = topBox()->style;
  if (const char* color = tag.attribute("COLOR")) style.textColor = parseColor(color);
  const char* size = tag.attribute("SIZE");
  if (!size) return;
  HFontSpec resolved;
  // Relative sizes start from the resolved size, which may come from a parent style: at 10, "+2"
  // gives 12 and "-3" gives 7, while a plain "14" is set as it is.
  style.resolveFont(resolved);
  const int current = resolved.size();
  if (size[0] == '+' || size[0] == '-') {
    const int amount = decimal(size + 1);
    style.fontSpec.setSize(current == 0 ? 0 : size[0] == '+' ? current + amount : current - amount);
  } else {
    style.fontSpec.setSize(decimal(size));
  }
}

void HHtmlLayoutBuilder::startTable(const HHtmlTag& tag) {
  HHtmlTableLayout* table = new HHtmlTableLayout;
  tableStack_.push_back(std::make_unique<HHtmlTableContext>(table));
  HHtmlTableContext* context = topTable();
  // The chain runs from cell to row to table to root, so a nested table takes nothing from the
  // style of the cell around it.
  context->tableStyle.parent = &rootStyle_;
  context->rowStyle.parent = &context->tableStyle;
  table->width.parse(tag.attribute("WIDTH"));
  // Spacing and padding become one distance: 2 and 3 give 5. Each is clamped first, so huge or
  // negative values cannot upset the sum.
  const int spacing = std::clamp(decimal(tag.attribute("CELLSPACING")), 0, HHtmlTableLayout::kMaxLength) +
                      std::clamp(decimal(tag.attribute("CELLPADDING")), 0, HHtmlTableLayout::kMaxLength);
  table->hSpacing = table->vSpacing = spacing;
  table->borderWidth = std::clamp(decimal(tag.attribute("BORDER")), 0, HHtmlTableLayout::kMaxLength);
  table->cellFrames = table->borderWidth != 0;
  if (const char* align = tag.attribute("ALIGN")) table->flags = parseAlignment(align, table->flags, false);
  if (const char* color = tag.attribute("BGCOLOR")) context->tableStyle.backColor = parseColor(color);
  // Text read before the table must reach the box first to stand above it.
  flushText(false);
  topBox()->addItem(table);
}

void HHtmlLayoutBuilder::endTable() {
  if (!topTable()) return;
  // Ends the last row and cell while the table is still on the stack, as both act on the top
  // table.
  endRow();
  tableStack_.pop_back();
  paragraph_ = row_ = nullptr;
}

// The tag is null when a cell comes without a row. endRow has reset the row style, so attributes
// of the previous row do not carry over.
void HHtmlLayoutBuilder::startRow(const HHtmlTag* tag) {
  HHtmlTableContext* table = topTable();
  if (!table) return;
  endRow();
  if (tag) {
    if (const char* align = tag->attribute("ALIGN"))
      table->rowStyle.alignment = parseAlignment(align, table->rowStyle.alignment, false);
    if (const char* valign = tag->attribute("VALIGN"))
      table->rowStyle.alignment = parseAlignment(valign, table->rowStyle.alignment, true);
    if (const char* color = tag->attribute("BGCOLOR")) table->rowStyle.backColor = parseColor(color);
  }
  ++table->row;
  // startCell raises the column before using it, so the first cell lands in column 0.
  table->column = -1;
  table->advanceRowSpans();
}

void HHtmlLayoutBuilder::endRow() {
  HHtmlTableContext* table = topTable();
  if (!table) return;
  const HTextStyle* parent = table->rowStyle.parent;
  table->rowStyle.reset();
  // The parent is kept across the reset so that the row still inherits from its table.
  table->rowStyle.parent = parent;
  endCell();
}

void HHtmlLayoutBuilder::startCell(const HHtmlTag& tag) {
  HHtmlTableContext* table = topTable();
  if (!table) return;
  if (table->row < 0) startRow(nullptr);
  // Closes a cell that had no end tag, and flushes its text before the new box opens.
  endCell();
  ++table->column;
  while (table->spannedByEarlierRow(table->column)) ++table->column;
  // Columns that the table refuses hold no cell: their text flows on in
  // the box around the table.
  if (table->column >= HHtmlTableLayout::kMaxColumns) {
    paragraph_ = row_ = nullptr;
    return;
  }

  HHtmlCellBox* cell = new HHtmlCellBox;
  boxStack_.push_back(std::make_unique<HHtmlBoxContext>(cell));
  HHtmlBoxContext* context = topBox();
  HTextStyle& style = context->style;
  style.parent = &table->rowStyle;
  // Cells sit in the middle unless the row or table style names a vertical alignment; the cell's
  // own VALIGN below can still change it.
  if ((table->rowStyle.resolveAlignment(0) & kVertical) == 0) setBits(style, kVertical, HLayoutItem::kAlignMiddle);
  HColor rowColor;
  table->rowStyle.resolveBackColor(rowColor);
  // A row or table colour is painted per cell. The cell's own BGCOLOR, read later, replaces this
  // item.
  if (rowColor.flag != HColor::kNoColor) cell->setColorItem(new HHtmlColorItem(rowColor));

  const bool noWrap = hasAttribute(tag, "NOWRAP");
  // A missing or unreadable span reads as 0 and is raised to 1.
  const int colspan = std::clamp(decimal(tag.attribute("COLSPAN")), 1, HHtmlTableLayout::kMaxColSpan);
  const int rowspan = std::clamp(decimal(tag.attribute("ROWSPAN")), 1, HHtmlTableLayout::kMaxRowSpan);
  const char* width = tag.attribute("WIDTH");
  const char* height = tag.attribute("HEIGHT");
  if (const char* align = tag.attribute("ALIGN")) style.alignment = parseAlignment(align, style.alignment, false);
  if (const char* valign = tag.attribute("VALIGN")) style.alignment = parseAlignment(valign, style.alignment, true);
  if (const char* url = tag.attribute("BACKGROUND")) cell->setBackgroundItem(new HHtmlBackgroundItem(this, url));
  if (const char* color = tag.attribute("BGCOLOR")) cell->setColorItem(new HHtmlColorItem(parseColor(color)));
  cell->flags = style.resolveAlignment(0);

  // What follows belongs in the new cell, not in the paragraph open before it.
  paragraph_ = row_ = nullptr;
  table->table->setCell(table->row, table->column, cell);
  table->table->setSpans(table->row, table->column, rowspan, colspan);
  table->openCell = context;
  // The width of a cell over several columns says nothing about any one of them, so it is not
  // used.
  if (colspan == 1) table->table->setColumnWidth(table->column, width);
  table->table->setRowHeight(table->row, height);
  if (rowspan > 1) table->rowSpans.emplace_back(table->column, rowspan);
  // Leaves the column at the last one covered: a cell in column 2 with a span of 3 gives 4, and
  // the next cell starts at 5. The limit keeps the number bounded.
  table->column = std::min(table->column + colspan - 1, HHtmlTableLayout::kMaxColumns);
  if (noWrap) {
    // A row box stands in for the flowing paragraph, so the labels added to it stay on one line.
    paragraph_ = new HRowBox;
    context->addItem(paragraph_);
  }
}

// Acts on the innermost table, so inside a nested table it closes that table's cell and leaves the
// outer one open. Pending text is flushed even when no cell is open.
void HHtmlLayoutBuilder::endCell() {
  HHtmlTableContext* table = topTable();
  if (!table) return;
  flushText(false);
  if (!table->openCell) return;
  if (topBox() == table->openCell) boxStack_.pop_back();
  table->openCell = nullptr;
}
