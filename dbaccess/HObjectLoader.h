#pragma once

#include <cstdint>
#include <vector>

class HDatabase;
class HSqlTableMapping;

// Where an object loader finds the identifier of the object a key names.
class HObjectKeySource {
 public:
  virtual ~HObjectKeySource() = default;
  // A pointer to the key's identifier, or null; released after use.
  virtual const std::int32_t* acquire(const void* key) = 0;
  virtual void release(const std::int32_t* identifier) = 0;
};

// Where an object loader registers the objects it loads.
class HObjectRegistry {
 public:
  virtual ~HObjectRegistry() = default;
  // A handle for the object, not 0.
  virtual std::intptr_t registerObject(void* object) = 0;
  virtual void unregisterObject(std::intptr_t handle) = 0;
};

// Loads mapped objects on demand by their identifier and keeps them until
// they are unloaded. None of the parts is owned.
class HObjectLoader {
 public:
  // A null identifier column is "object_id".
  HObjectLoader(HDatabase* database, HObjectKeySource* keys, HObjectRegistry* registry, HSqlTableMapping* mapping,
                const char* identifierColumn = nullptr);
  HObjectLoader(const HObjectLoader&) = delete;
  HObjectLoader& operator=(const HObjectLoader&) = delete;
  // Objects still loaded are unregistered and deleted through the mapping.
  ~HObjectLoader();

  // The handle of the key's object, selected by its identifier; 0 when the
  // flag is set, the key has no identifier or no row matches.
  std::intptr_t load(const void* key, int flag);
  void unload(std::intptr_t handle);

  int loadedCount() const { return static_cast<int>(loaded_.size()); }

 private:
  struct Loaded {
    void* object;
    std::intptr_t handle;
  };

  HDatabase* database_;
  HObjectKeySource* keys_;
  HObjectRegistry* registry_;
  HSqlTableMapping* mapping_;
  const char* identifierColumn_;
  std::vector<Loaded> loaded_;
};
