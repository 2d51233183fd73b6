/*
 * Holds the virtual destructor that lets sources be deleted through the base class.
 */
#include "web/document/HDocumentSource.h"

HDocumentSource::~HDocumentSource() = default;
