/*
 * Makes button cells for objects, asking the call factory on each createCell for the call that
 * belongs to the object. The object is passed in each time, so one factory can serve many rows.
 */
#include "window/views/grid/HButtonCellFactory.h"

#include "foundation/datamodel/HMemberBinding.h"
#include "foundation/notify/HCallFactory.h"
#include "foundation/text/heapStrings.h"
#include "window/views/grid/HGridCell.h"
#include "window/views/grid/HPictureButtonGridCell.h"

HButtonCellFactory::HButtonCellFactory(const char* label, HCallFactory* calls) : label_(strDup(label)), calls_(calls) {}

HButtonCellFactory::~HButtonCellFactory() {
  delete[] label_;
  delete calls_;
}

HGridCell* HButtonCellFactory::createCell(void* object) const {
  // Without a call factory the cell is still made, with a null call.
  return new HButtonGridCell(label_, calls_ ? calls_->makeCall(object) : nullptr);
}

HPictureButtonCellFactory::HPictureButtonCellFactory(const HMemberBinding* binding, HCallFactory* calls)
    : binding_(binding), calls_(calls) {}

// The binding is left alone, so its owner must keep it alive as long as createCell may be used.
HPictureButtonCellFactory::~HPictureButtonCellFactory() { delete calls_; }

HGridCell* HPictureButtonCellFactory::createCell(void* object) const {
  return new HPictureButtonGridCell(binding_ ? binding_->createCell(object) : nullptr,
                                    calls_ ? calls_->makeCall(object) : nullptr);
}
