// The button skins that Button objects show, shared by file: the Buttons that show one file hold
// one loaded skin, which goes with the last of them. User-interface thread only; Windows build only.
#pragma once

#include <memory>

#include "controls/KoButton.h"
#include "platform/classlib/text.h"

// The loaded skin of the file; null when it cannot be loaded (each call then tries again). A file
// whose size or last-write time changed since its skin was loaded is loaded again.
std::shared_ptr<const CKoButton> LoadSharedButtonSkin(const CString& strPath);
