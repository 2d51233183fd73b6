#pragma once

#include <cstdint>

class HFont;
class HRegistry;
class HRegistryKey;

// A font description: face, size in points, bold. Without a face name it
// stands for the default GUI font.
class HFontSpec {
 public:
  HFontSpec();
  // The face is copied; not bold.
  HFontSpec(const char* faceName, int size);
  HFontSpec(const HFontSpec& other);
  HFontSpec& operator=(const HFontSpec& other);
  virtual ~HFontSpec();

  void assign(const HFontSpec& other);

  // The string "name" and the integers "size" and "bold"; what is missing
  // keeps its current value.
  void load(HRegistry& registry, HRegistryKey* key);
  void save(HRegistry& registry, HRegistryKey* key) const;

  // The font of the current application's cache; the default GUI font when
  // there is no face name. The cache owns it.
  HFont* font() const;

  // The face copied (null: the default GUI font) and the size; bold stays.
  void set(const char* faceName, int size);
  const char* faceName() const { return faceName_; }
  void setFaceName(const char* faceName);
  int size() const { return size_; }
  void setSize(int size) { size_ = size; }
  bool bold() const { return bold_ != 0; }
  void setBold(bool bold) { bold_ = bold ? 1 : 0; }

 private:
  char* faceName_;
  std::int32_t size_;
  std::int32_t bold_;
};
