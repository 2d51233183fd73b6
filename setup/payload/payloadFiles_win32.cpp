#include "setup/payload/payloadFiles.h"

#include "setup/payload/payloadBlocks.h"

const unsigned char payloadZeroBlock[kPayloadBlockSize] = {};

// One translation unit, so the objects are made in this order (C++ orders
// only the statics of one unit). The application object of the setup
// program comes between the licence and the main program.
HEmbeddedFile payloadUninstaller("uninstaller.exe", uninstallerExeBlocks, 696320, kPayloadBlockSize,
                                 HDateTime(2005, 1, 8, 23, 30, 0, 0));
HEmbeddedFile payloadDictionary("htmltag.mvd", htmltagMvdBlocks, 49152, kPayloadBlockSize,
                                HDateTime(2005, 1, 8, 23, 0, 0, 0));
HEmbeddedFile payloadLicense("license.txt", licenseTxtBlocks, 2999, kPayloadBlockSize,
                             HDateTime(2005, 1, 9, 0, 42, 0, 0));
HEmbeddedFile payloadMainProgram("morvanta.exe", morvantaExeBlocks, 1220608, kPayloadBlockSize,
                                 HDateTime(2005, 1, 9, 0, 50, 0, 0));
HEmbeddedFile payloadHelp("morvanta.chm", morvantaChmBlocks, 27194, kPayloadBlockSize,
                          HDateTime(2005, 1, 5, 22, 2, 0, 0));
HEmbeddedFile payloadProject("morvanta.mvq", morvantaMvqBlocks, 268288, kPayloadBlockSize,
                             HDateTime(2005, 1, 8, 0, 4, 0, 0));
