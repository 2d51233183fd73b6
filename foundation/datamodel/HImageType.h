#pragma once

#include "foundation/datamodel/HDataType.h"

class HImage;

// A field that shows a picture and holds no value.
class HImageType : public HDataType {
 public:
  // The image is not owned.
  explicit HImageType(HImage* image);

  HValueHolderBase* createEditor(HWindow* parent, int x, int y, int width, int height) const override;

  void copyValue(void* target, const void* source) const override;
  int compareValues(const void* a, const void* b) const override;

  HImage* image() const { return image_; }

  // Made by the installed type views.
  HGridCell* createCell(const void* block) const override;

 private:
  HImage* image_;
};
