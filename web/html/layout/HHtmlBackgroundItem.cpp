/*
 * Starts without a picture and has the builder request one into its image slot.
 */
#include "web/html/layout/HHtmlBackgroundItem.h"

#include "web/html/layout/HHtmlLayoutBuilder.h"

HHtmlBackgroundItem::HHtmlBackgroundItem(HHtmlLayoutBuilder* builder, const char* url) : HTiledImageItem(nullptr, 0) {
  if (builder && url) builder->requestImage(&notifier_, imageSlot(), url);
}
