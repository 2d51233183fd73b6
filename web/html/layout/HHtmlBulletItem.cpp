/*
 * Sets the bullet's colour and its middle alignment in the line.
 */
#include "web/html/layout/HHtmlBulletItem.h"

HHtmlBulletItem::HHtmlBulletItem(const HColor& color) : color_(color) { flags = kAlignMiddle; }
