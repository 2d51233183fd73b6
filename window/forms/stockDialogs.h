#pragma once

#include "foundation/containers/HPtrArray.h"

class HDialogSize;
class HTableMapping;
class HTreeNode;
class HTreeSource;
class HWindow;

// Ready-made modal dialogs of one field, bound to a variable of the
// function and read back after the run. The bodies live in
// window/views/stockDialogs_win32.cpp: the list and tree choices are grid
// and tree views.

// One line of text of the given width, starting with the initial text (null
// starts empty), in a page dialog at (50, 50). The edited text as a new heap
// string the caller frees when the user pressed OK, else null.
char* inputTextDialog(const char* title, const char* initial, int columns, HWindow* owner);

// The text read-only in a field of 60 columns by 20 lines, in a dialog at
// (10, 10); the dialog's result.
int showTextDialog(const char* title, const char* text, HWindow* owner);

// One object of the list in the mapping's columns, 40 characters by 10
// lines, in a dialog without owner at the size's position, else at
// (200, 50). The variable's object starts chosen; on OK it receives the
// chosen one. The dialog's result, non-zero for OK; on cancel 0 and the
// variable unchanged.
int listChoiceDialog(const char* title, HTableMapping* mapping, HPtrArray<void>* objects, void** choice,
                     HDialogSize* size, const char* helpTopic);

// One node of the source's tree, shown 60 characters by 20 lines in a
// dialog without owner at (10, 10). The node chosen when the user pressed
// OK, else null.
HTreeNode* treeChoiceDialog(const char* title, HTreeSource* source);
