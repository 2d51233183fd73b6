#pragma once

// The block tables of the six carried files. The build makes one source per
// file from the file itself (payloadMaker embed); a table has one entry per
// 4096 bytes, the last block used only up to the file's size.

constexpr int kPayloadBlockSize = 4096;

// Every all-zero block of every table points here.
extern const unsigned char payloadZeroBlock[kPayloadBlockSize];

extern const unsigned char* const uninstallerExeBlocks[];
extern const unsigned char* const htmltagMvdBlocks[];
extern const unsigned char* const licenseTxtBlocks[];
extern const unsigned char* const morvantaExeBlocks[];
extern const unsigned char* const morvantaChmBlocks[];
extern const unsigned char* const morvantaMvqBlocks[];
