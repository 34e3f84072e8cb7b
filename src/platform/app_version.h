// The program's version, set once at program start from the build's project version; part of
// the settings' path and shown by the information window.
#pragma once

#include <QString>

extern QString AppVersion;
