/*
 * Owns an exchangeable painter and runs it after the base window's own painting.
 */
#include "window/views/scene/HPaintedView.h"

#include "window/core/HCanvas.h"

HPaintedView::~HPaintedView() { delete painter_; }

void HPaintedView::setPainter(HPainter* painter) {
  // Setting the current painter again has to stop here, or it would be deleted and then kept.
  if (painter == painter_) return;
  delete painter_;
  painter_ = painter;
  if (painter_) painter_->background = background();
  invalidate();
}

void HPaintedView::paint(HCanvas& canvas) {
  HChildWindow::paint(canvas);
  if (painter_) painter_->paint(canvas, client());
}
