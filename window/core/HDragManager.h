#pragma once

#include <cstdint>
#include <memory>

#include "foundation/geometry/HPoint.h"

class HChildWindow;
class HDragOffer;
class HMouseCursor;
class HWindow;

// Moves objects between the framework's child windows with the left mouse
// button. The window procedure reports presses, moves and releases; the
// manager asks the window under the press (or its child-window ancestors)
// for an offer, tracks the child window under the mouse, shows the drop or
// no-drop cursor and, on a release over a window that takes the offer,
// posts an HDragData to the source window's subscribers.
//
// Windows may go away at any moment of a drag, even from inside one of
// their own drag operations: a child window tells the manager as it is
// destroyed, and the manager checks again after every call into a window.
class HDragManager {
 public:
  // Made on first use; lives until the program ends.
  static HDragManager& instance();
  // The manager when one was made, else null.
  static HDragManager* existing();
  ~HDragManager();
  HDragManager(const HDragManager&) = delete;
  HDragManager& operator=(const HDragManager&) = delete;

  // A left-button press at a point in the window's client coordinates.
  void beginDrag(HChildWindow* window, const HPoint& point);
  // A mouse move or release at a point in the client coordinates of the
  // window that received it (null: the source's).
  void dragMove(const HWindow* receiver, const HPoint& point);
  void drop(const HWindow* receiver, const HPoint& point);
  // Deletes the offer, gives the source back its mouse capture and arrow,
  // tells the target that the drag left it and forgets both.
  void endDrag();
  // The window is being destroyed: a target is forgotten, a source ends
  // the drag. No operation of the window itself is called.
  void windowGone(const HWindow* window);

  HChildWindow* source() const { return source_; }
  HChildWindow* target() const { return target_; }
  HDragOffer* offer() const { return offer_.get(); }
  bool moved() const { return moved_ != 0; }
  HMouseCursor* dropCursor() const { return dropCursor_; }
  HMouseCursor* noDropCursor() const { return noDropCursor_; }

 private:
  HDragManager();
  // The point mapped from the receiver's (or the source's) client
  // coordinates to the target's; the screen's for a null target.
  HPoint mapped(const HWindow* receiver, const HPoint& point, const HWindow* target) const;

  HMouseCursor* dropCursor_;
  HMouseCursor* noDropCursor_;
  // Shared so that a call into a window that ends the drag meanwhile still
  // sees the offer it was handed, and so that the drop's announcement
  // keeps it past the end of the drag.
  std::shared_ptr<HDragOffer> offer_;
  HChildWindow* source_ = nullptr;
  HChildWindow* target_ = nullptr;
  HPoint start_;
  std::int32_t moved_ = 0;
};
