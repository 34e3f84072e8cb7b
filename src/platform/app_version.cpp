/*
 * Defines the one shared version string, empty until main assigns it.
 */
#include "platform/app_version.h"

QString AppVersion;
