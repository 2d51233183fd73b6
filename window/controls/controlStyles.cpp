/*
 * Turns the framework's style flags into Windows style bits by plain arithmetic. Each function
 * starts from a base style and adds or clears bits by flag. Alignment and border are fields of
 * more than one bit, so they are masked and compared as a whole.
 */
#include "window/controls/controlStyles.h"

namespace {
constexpr std::uint32_t kWsBorder = 0x800000;
constexpr std::uint32_t kWsExClientEdge = 0x200;
// WS_CHILD, WS_VISIBLE, WS_VSCROLL, WS_HSCROLL, WS_TABSTOP, ES_MULTILINE,
// ES_AUTOVSCROLL, ES_AUTOHSCROLL, ES_WANTRETURN.
constexpr std::uint32_t kMultiLineEditStyle = 0x503110C4;
// WS_CHILD, WS_VISIBLE, WS_TABSTOP, ES_AUTOHSCROLL.
constexpr std::uint32_t kSingleLineEditStyle = 0x50010080;
constexpr std::uint32_t kEsCentre = 1;
constexpr std::uint32_t kEsRight = 2;
constexpr std::uint32_t kEsPassword = 0x20;
constexpr std::uint32_t kEsAutoHScroll = 0x80;
constexpr std::uint32_t kEsReadOnly = 0x800;
// WS_CHILD, WS_VISIBLE, SS_NOTIFY, SS_LEFT.
constexpr std::uint32_t kStaticStyle = 0x50000100;
constexpr std::uint32_t kSsCentre = 1;
constexpr std::uint32_t kSsRight = 2;
// WS_CHILD, WS_VISIBLE, WS_BORDER, WS_VSCROLL, WS_TABSTOP,
// CBS_NOINTEGRALHEIGHT, CBS_AUTOHSCROLL.
constexpr std::uint32_t kComboStyle = 0x50A10440;
constexpr std::uint32_t kCbsSort = 0x100;
constexpr std::uint32_t kCbsDropDown = 2;
constexpr std::uint32_t kCbsDropDownList = 3;
}  // namespace

// Flags 0x51 mean multi-line, centred, with a plain border: 0x503110C4 | 1 | 0x800000 gives
// 0x50B110C5, and extended becomes 0.
std::uint32_t textEditorStyle(std::uint32_t flags, std::uint32_t& extended) {
  std::uint32_t style = (flags & kEditorMultiLine) ? kMultiLineEditStyle : kSingleLineEditStyle;
  if (flags & kEditorPassword) style |= kEsPassword;
  if (flags & kEditorReadOnly) style |= kEsReadOnly;
  // Both base styles carry this bit, so the flag has to clear it.
  if (flags & kEditorNoHorizontalScroll) style &= ~kEsAutoHScroll;
  if ((flags & kEditorAlignMask) == kEditorCentre) style |= kEsCentre;
  if ((flags & kEditorAlignMask) == kEditorRight) style |= kEsRight;
  std::uint32_t border = flags & kEditorBorderMask;
  // The sunken edge is the default here: it appears when no border bit is set, and any border
  // value turns it off.
  extended = border == 0 ? kWsExClientEdge : 0;
  if (border == kEditorPlainBorder) style |= kWsBorder;
  return style;
}

std::uint32_t labelStyle(std::uint32_t flags, std::uint32_t& extended) {
  std::uint32_t style = kStaticStyle;
  // The flag numbers are not the Windows ones: kLabelCentre is 2 but SS_CENTER is 1, so each is
  // translated.
  if ((flags & kLabelAlignMask) == kLabelCentre) style |= kSsCentre;
  if ((flags & kLabelAlignMask) == kLabelRight) style |= kSsRight;
  std::uint32_t border = flags & kLabelBorderMask;
  if (border == kLabelPlainBorder) style |= kWsBorder;
  // Unlike an editor, a label has no edge unless its flags ask for one.
  extended = border == kLabelSunken ? kWsExClientEdge : 0;
  return style;
}

std::uint32_t selectionListStyle(std::uint32_t flags) {
  std::uint32_t style = kComboStyle;
  if (flags & kListSorted) style |= kCbsSort;
  // The two values share bits: 2 | 3 is 3, so adding both would always give the list without
  // typing.
  style |= (flags & kListEditable) ? kCbsDropDown : kCbsDropDownList;
  return style;
}
