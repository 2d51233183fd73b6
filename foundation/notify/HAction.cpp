/*
 * Defines the virtual destructor through which commands can be deleted as HAction.
 */
#include "foundation/notify/HAction.h"

HAction::~HAction() = default;
