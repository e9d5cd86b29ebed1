#pragma once
// Where the app finds its asset pack when no --assets option names one.
#include <string>

namespace host {

/// $VELMORA_ASSETS, else the pack installed beside the executable (../share/velmora/assets), else the
/// source tree's assets/ (a developer build), else the install prefix's.
std::string defaultAssetDir(const char* argv0);

} // namespace host
