/*
 * Supplies the defaults for holders without an owning control, chunked transfer, empty form or
 * null state.
 */
#include "foundation/datamodel/HValueHolder.h"

HValueHolderBase::~HValueHolderBase() = default;

HWindow* HValueHolderBase::owner() { return nullptr; }

int HValueHolder::transferChunk(int, int) { return 0; }

void HValueHolder::resetStream(int) {}

void HValueHolder::clear() {}

int HValueHolder::isNull() { return 0; }
