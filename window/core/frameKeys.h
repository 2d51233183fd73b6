#pragma once

// The key a framework window's onKey receives for a WM_KEYDOWN virtual-key
// code; 0 for keys the framework drops (everything above 123 and every key
// not in its table). The numeric-pad minus arrives as 108, so that it reads
// like the separator key rather than VK_SUBTRACT.
int frameKeyCode(int virtualKey);

// Key codes the framework itself acts on.
constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;
constexpr int kKeyLeft = 37;
constexpr int kKeyUp = 38;
constexpr int kKeyRight = 39;
constexpr int kKeyDown = 40;
constexpr int kKeyF1 = 112;
constexpr int kKeyF12 = 123;
