/*
 * Loads the library at run time and forwards to the entry points it finds. The destructor only
 * frees the library, so unregisterLook must be called before it.
 */
#include "window/core/HCtl3d.h"

namespace {
// Null when the library lacks the name, which is why each call tests its own pointer.
template <typename T>
T procedure(HMODULE library, const char* name) {
  return reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}
}  // namespace

HCtl3d::HCtl3d() : library_(LoadLibraryA("ctl3d32.dll")) {
  if (!library_) return;
  register_ = procedure<InstanceCall>(library_, "Ctl3dRegister");
  autoSubclass_ = procedure<InstanceCall>(library_, "Ctl3dAutoSubclass");
  unregister_ = procedure<InstanceCall>(library_, "Ctl3dUnregister");
}

HCtl3d::~HCtl3d() {
  if (library_) FreeLibrary(library_);
}

void HCtl3d::registerLook(HINSTANCE instance) {
  if (register_) register_(instance);
  if (autoSubclass_) autoSubclass_(instance);
}

void HCtl3d::unregisterLook(HINSTANCE instance) {
  if (unregister_) unregister_(instance);
}
