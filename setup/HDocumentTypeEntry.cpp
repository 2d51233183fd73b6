/*
 * Holds what describes one document type until registerWith hands it to the shell.
 */
#include "setup/HDocumentTypeEntry.h"

HDocumentTypeEntry::HDocumentTypeEntry(const char* extension, const char* typeKey, const char* description,
                                       int iconIndex)
    : extension_(extension), typeKey_(typeKey), description_(description), iconIndex_(iconIndex) {}
