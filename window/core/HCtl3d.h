#pragma once

#include <windows.h>

// The 3-D look of dialog controls, from the platform's CTL3D library when it
// is there. It is loaded at run time; without it the calls do nothing.
class HCtl3d {
 public:
  HCtl3d();
  ~HCtl3d();
  HCtl3d(const HCtl3d&) = delete;
  HCtl3d& operator=(const HCtl3d&) = delete;

  bool isAvailable() const { return library_ != nullptr; }
  void registerLook(HINSTANCE instance);
  void unregisterLook(HINSTANCE instance);

 private:
  using InstanceCall = BOOL(WINAPI*)(HINSTANCE);
  HMODULE library_ = nullptr;
  InstanceCall register_ = nullptr;
  InstanceCall autoSubclass_ = nullptr;
  InstanceCall unregister_ = nullptr;
};
