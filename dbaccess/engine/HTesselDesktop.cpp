/*
 * Keeps the process-wide list of open database files and hands out connections to them. An open
 * looks for the file by its full path and adds a connection to it, or opens the file and lists it
 * once a first connection exists. A close detaches the connection and drops the file with its last
 * one. Both work under the desktop mutex.
 */
#include "dbaccess/engine/HTesselDesktop.h"

#include <cstring>
#include <memory>

#include "dbaccess/engine/HDesktopLock.h"
#include "dbaccess/engine/HOpenDatabase.h"
#include "dbaccess/engine/HTesselDatabase.h"
#include "foundation/containers/HPtrArray.h"
#include "foundation/text/HStringBuilder.h"
#include "foundation/text/heapStrings.h"
#include "foundation/text/langText.h"

// Read when a file is opened, so changes must be made before that open to affect it.
HTesselSettings& HTesselDesktop::settings() {
  static HTesselSettings values = [] {
    HTesselSettings made;
    made.engine = defaultEngineSettings();
    return made;
  }();
  return values;
}

HPtrArray<HOpenDatabase>& HTesselDesktop::openDatabases() {
  // The mutex is made first so that it outlives the list: deleting an open
  // database at exit waits for it.
  HDesktopLock::mutex();
  static HPtrArray<HOpenDatabase> list(HPtrArrayBase::kOwning, 10, 10);
  return list;
}

HDatabase* HTesselDesktop::open(const char* user, const char* /*password*/, const char* database) {
  HPtrArray<HOpenDatabase>& list = openDatabases();
  HDesktopGuard guard(nullptr);
  if (!guard.held()) return nullptr;
  const HString path = HOpenDatabase::fullPathOf(database);
  for (int i = 0; i < list.count(); ++i) {
    HOpenDatabase* file = list.at(i);
    if (HOpenDatabase::samePath(file->path().text(), path.text())) return HTesselDatabase::newConnection(*file);
  }
  char* mode = strUpper(strDup(user ? user : "usual"));
  // "readonly" is raised to "READONLY" and matches; a null user becomes "usual" and opens for
  // writing.
  const bool readOnly = mode && std::strcmp(mode, "READONLY") == 0;
  delete[] mode;
  auto file = std::make_unique<HOpenDatabase>(path, readOnly ? 1 : 0);
  HTesselDatabase* connection = file->isOpen() ? HTesselDatabase::newConnection(*file) : nullptr;
  if (connection) {
    // Listed only with a connection, because close() removes a file when its last connection
    // leaves. Until then the unique_ptr closes it on failure.
    list.add(file.release());
    return connection;
  }
  if (file->engine()) {
    setErrorText(file->engine()->errorText());
  } else {
    HStringBuilder text;
    text.printf(langText("File %s not found", "Файл %s не найден"), database ? database : "");
    setErrorText(text.text());
  }
  return nullptr;
}

// Does nothing for a connection already detached, so the closing notice and the destructor may
// both lead here.
void HTesselDesktop::close(HTesselDatabase* connection) {
  HPtrArray<HOpenDatabase>& list = openDatabases();
  HDesktopGuard guard;
  HOpenDatabase* file = connection->openDatabase();
  if (!file) return;
  if (file->engine()) connection->detach(*file->engine());
  // Removed, not deleted: the connection may be running its own destructor.
  file->connections().removeAt(file->connections().indexOf(connection));
  // The file's destructor locks the mutex again, which works because it is recursive.
  if (file->connections().count() == 0) list.deleteAt(list.indexOf(file));
}
