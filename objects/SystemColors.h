// The system colours that new objects take as defaults, read when the object is made: from the
// system on Windows, the standard scheme's values elsewhere (the project builder, host tests).
#pragma once

#include "platform/classlib/types.h"

enum class KoSysColor {
    WindowText,
    Window,
    ButtonFace,
    ButtonShadow,
    ButtonText,
    InfoBackground,  // tool tips
    InfoText,
};

// 0x00BBGGRR.
DWORD GetSystemColor(KoSysColor color);
