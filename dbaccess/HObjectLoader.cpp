/*
 * Turns a key into a registered object in one pass: the key source lends the identifier, the
 * mapping makes an empty object, the database fills it from one row, and the registry gives the
 * handle. The list of loaded objects ties each handle to its object, so that unload and the
 * destructor can unregister the handle and then delete the object through the same mapping.
 */
#include "dbaccess/HObjectLoader.h"

#include "dbaccess/HDatabase.h"

HObjectLoader::HObjectLoader(HDatabase* database, HObjectKeySource* keys, HObjectRegistry* registry,
                             HSqlTableMapping* mapping, const char* identifierColumn)
    : database_(database),
      keys_(keys),
      registry_(registry),
      mapping_(mapping),
      identifierColumn_(identifierColumn ? identifierColumn : "object_id") {}

HObjectLoader::~HObjectLoader() {
  for (const Loaded& entry : loaded_) {
    registry_->unregisterObject(entry.handle);
    mapping_->deleteObject(entry.object);
  }
}

std::intptr_t HObjectLoader::load(const void* key, int flag) {
  if (flag) return 0;
  const std::int32_t* identifier = keys_->acquire(key);
  if (!identifier) return 0;
  void* object = mapping_->newObject();
  if (object && database_->selectOne(mapping_, object, nullptr, "WHERE %s = %d", identifierColumn_, *identifier)) {
    const std::intptr_t handle = registry_->registerObject(object);
    loaded_.push_back({object, handle});
    keys_->release(identifier);
    return handle;
  }
  // An object that no row filled was never registered, so it goes straight back to the mapping.
  if (object) mapping_->deleteObject(object);
  keys_->release(identifier);
  return 0;
}

void HObjectLoader::unload(std::intptr_t handle) {
  registry_->unregisterObject(handle);
  for (auto entry = loaded_.begin(); entry != loaded_.end(); ++entry) {
    if (entry->handle != handle) continue;
    mapping_->deleteObject(entry->object);
    loaded_.erase(entry);
    return;
  }
}
