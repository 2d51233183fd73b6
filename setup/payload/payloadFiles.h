#pragma once

#include "setup/HEmbeddedFile.h"

// The six files the setup program installs, static objects made before the
// program's start operation runs and destroyed at exit in reverse order.
// Lists that refer to them never own them.
extern HEmbeddedFile payloadUninstaller;  // "uninstaller.exe"
extern HEmbeddedFile payloadDictionary;   // "htmltag.mvd"
extern HEmbeddedFile payloadLicense;      // "license.txt"
extern HEmbeddedFile payloadMainProgram;  // "morvanta.exe"
extern HEmbeddedFile payloadHelp;         // "morvanta.chm"
extern HEmbeddedFile payloadProject;      // "morvanta.mvq"
