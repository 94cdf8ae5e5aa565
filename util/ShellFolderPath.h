// The paths of the shell's special folders.
#pragma once

#include "platform/classlib/text.h"

// The path of the shell folder with that CSIDL number, without a trailing backslash; empty when
// the shell gives none. Windows only.
CString GetSpecialFolderPath(int nFolder);
