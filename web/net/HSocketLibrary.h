#pragma once

// The process's sockets library: started once, on the first socket, and
// stopped at exit.
class HSocketLibrary {
 public:
  // 0 when started now or before; otherwise the start's error code.
  static int start();
  static bool started();

 private:
  HSocketLibrary() = default;
  ~HSocketLibrary();

  static HSocketLibrary& instance();
  // The platform seam: HSocketLibrary_win32.cpp and HSocketLibrary_posix.cpp.
  static int platformStart();
  static void platformCleanup();

  bool started_ = false;
};
