#pragma once

#include "foundation/containers/HPtrArray.h"
#include "foundation/notify/HNotifier.h"
#include "web/html/layout/HHtmlCellBox.h"
#include "web/html/layout/HHtmlLinkItem.h"

class HCallback;

// The root of an HTML layout: the page's column with its background and
// its links' underlines. Images that arrive after a layout ask the page's
// owner, through the change call, to lay it out again.
class HHtmlPageBox : public HHtmlCellBox {
 public:
  // Takes the call (null for none).
  explicit HHtmlPageBox(HCallback* changeCall);
  ~HHtmlPageBox() override;

  void draw(HCanvas& canvas, const HRect& clip) override;
  void layout(HPaintContext& context) override;
  // The backgrounds cover everything; the content is not told.
  void setArea(const HBox& box) override;

  // Runs from the deferred calls after an image arrived: invokes the change
  // call once for every layout, however many images arrive after it.
  void imageArrived();

  // Takes the link.
  void addLink(HHtmlLinkItem* link) { links_.add(link); }
  const HPtrArray<HHtmlLinkItem>& links() const { return links_; }
  // What queued calls watch: it reports the page's destruction.
  HNotifier& notifier() { return notifier_; }
  int laidOut() const { return laidOut_; }

 private:
  HNotifier notifier_;
  int laidOut_ = 0;
  HCallback* changeCall_;
  HPtrArray<HHtmlLinkItem> links_;
};
