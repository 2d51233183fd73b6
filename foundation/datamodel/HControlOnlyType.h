#pragma once

#include <cstdint>

#include "foundation/datamodel/HDataType.h"

class HCallback;

// A form row that shows a control and holds no value.
class HControlOnlyType : public HDataType {
 public:
  // Makes no control.
  HValueHolderBase* createEditor(HWindow* parent, int x, int y, int width, int height) const override;
  HValueHolderBase* createEditorDefault(HWindow* parent) const override;

  int columns() const override;
  int rows() const override;
  void copyValue(void* target, const void* source) const override;
  int compareValues(const void* a, const void* b) const override;
};

// A push button whose action is the callback.
class HButtonType : public HControlOnlyType {
 public:
  // Keeps a copy of the caption and takes over the callback.
  HButtonType(const char* caption, HCallback* callback);
  ~HButtonType() override;

  // A button has no grid cell.
  HGridCell* createCell(const void* block) const override;

  const char* caption() const { return caption_; }
  HCallback* callback() const { return callback_; }

  // Made by the installed type views.
  HValueHolderBase* createEditorDefault(HWindow* parent) const override;

 private:
  char* caption_;
  HCallback* callback_;
};

// A progress bar of the given width in characters.
class HProgressType : public HControlOnlyType {
 public:
  explicit HProgressType(std::int32_t width);

  int columns() const override;

  // Made by the installed type views.
  HValueHolderBase* createEditorDefault(HWindow* parent) const override;

 private:
  std::int32_t width_;
};
