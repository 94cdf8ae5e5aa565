// The marketing name of a Windows version, from the extended version answer. No Win32.
#pragma once

// Platform 1 (the 9x family) or 2 (NT), the version and the product type (1 workstation, 2 domain
// controller, 3 server). The name, or "" for a platform or version without one.
const char* OSProductName(int nPlatform, int nMajor, int nMinor, int nProductType);
