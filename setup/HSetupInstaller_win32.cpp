/*
 * Passes the product's texts to the base and switches autostart on.
 */
#include "setup/HSetupInstaller.h"

HSetupInstaller::HSetupInstaller() : HAppInstaller("Morvanta", "mvq", "mvd") { setAutostart(1); }

HSetupInstaller::~HSetupInstaller() = default;
