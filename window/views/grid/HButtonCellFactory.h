#pragma once

class HCallFactory;
class HGridCell;
class HMemberBinding;

// Makes a labelled button cell for an object, whose click runs a call made
// for that object.
class HButtonCellFactory {
 public:
  // Copies the label; takes over the call factory.
  HButtonCellFactory(const char* label, HCallFactory* calls);
  ~HButtonCellFactory();
  HButtonCellFactory(const HButtonCellFactory&) = delete;
  HButtonCellFactory& operator=(const HButtonCellFactory&) = delete;

  // A new cell owned by the caller.
  HGridCell* createCell(void* object) const;

 private:
  char* label_;
  HCallFactory* calls_;
};

// Makes a picture-button cell for an object: the binding's cell of the
// object beside the arrow, whose click runs a call made for the object.
class HPictureButtonCellFactory {
 public:
  // The binding is not owned; the call factory is taken over.
  HPictureButtonCellFactory(const HMemberBinding* binding, HCallFactory* calls);
  ~HPictureButtonCellFactory();
  HPictureButtonCellFactory(const HPictureButtonCellFactory&) = delete;
  HPictureButtonCellFactory& operator=(const HPictureButtonCellFactory&) = delete;

  HGridCell* createCell(void* object) const;

 private:
  const HMemberBinding* binding_;
  HCallFactory* calls_;
};
