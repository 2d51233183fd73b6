#pragma once

class HDatabase;

// Hands out databases of one driver.
class HDatabaseDesktop {
 public:
  HDatabaseDesktop() = default;
  HDatabaseDesktop(const HDatabaseDesktop&) = delete;
  HDatabaseDesktop& operator=(const HDatabaseDesktop&) = delete;
  virtual ~HDatabaseDesktop();

  // A new database, or null with the reason in errorText.
  virtual HDatabase* open(const char* user, const char* password, const char* database) = 0;
  // Opens what a connection text "driver:user/password@database" names.
  HDatabase* openByConnectionText(const char* text);

  // The reason of the last failed open, or null.
  const char* errorText() const { return errorText_; }

 protected:
  // Takes a copy; null clears it.
  void setErrorText(const char* text);

 private:
  char* errorText_ = nullptr;
};
