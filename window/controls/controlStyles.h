#pragma once

#include <cstdint>

// The window styles of the native controls, from their style flags. The
// numbers are Windows' own (WS_CHILD | WS_VISIBLE and so on), spelled out so
// that the choice is made and tested without a window.

constexpr std::uint32_t kPushButtonStyle = 0x50810000;    // WS_CHILD, WS_VISIBLE, WS_BORDER, WS_TABSTOP
constexpr std::uint32_t kPushButtonExStyle = 0x100;       // WS_EX_WINDOWEDGE
constexpr std::uint32_t kCheckControlStyle = 0x50010003;  // ... WS_TABSTOP, BS_AUTOCHECKBOX

// Text editor flags.
constexpr std::uint32_t kEditorMultiLine = 0x1;
constexpr std::uint32_t kEditorPassword = 0x2;
constexpr std::uint32_t kEditorReadOnly = 0x4;
constexpr std::uint32_t kEditorNoHorizontalScroll = 0x8;
constexpr std::uint32_t kEditorAlignMask = 0x30;
constexpr std::uint32_t kEditorCentre = 0x10;
constexpr std::uint32_t kEditorRight = 0x20;
constexpr std::uint32_t kEditorBorderMask = 0xC0;
constexpr std::uint32_t kEditorPlainBorder = 0x40;
constexpr std::uint32_t kEditorWantsAllKeys = 0x100;

// Label flags.
constexpr std::uint32_t kLabelAlignMask = 0x3;
constexpr std::uint32_t kLabelCentre = 2;
constexpr std::uint32_t kLabelRight = 3;
constexpr std::uint32_t kLabelFixedSize = 0x10;
constexpr std::uint32_t kLabelBorderMask = 0xC0;
constexpr std::uint32_t kLabelPlainBorder = 0x40;
constexpr std::uint32_t kLabelSunken = 0x80;

// Selection list flags.
constexpr std::uint32_t kListSorted = 0x1;
constexpr std::uint32_t kListEditable = 0x2;

// The EDIT window's style; extended receives its extended style.
std::uint32_t textEditorStyle(std::uint32_t flags, std::uint32_t& extended);
// The STATIC window's style; extended receives its extended style.
std::uint32_t labelStyle(std::uint32_t flags, std::uint32_t& extended);
// The COMBOBOX window's style (its extended style is 0).
std::uint32_t selectionListStyle(std::uint32_t flags);
