/*
 * Keeps one changeable set of defaults, created on the first call.
 */
#include "dbengine/sql/HEngineSettings.h"

HEngineSettings& defaultEngineSettings() {
  static HEngineSettings settings;
  return settings;
}
