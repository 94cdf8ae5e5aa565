// The default events of the kinds that the mouse clicks directly: Button, Hotspot, Image and
// CheckBox.
#pragma once

#include "objects/KoEvent.h"

inline constexpr KoDefaultEvent kClickObjectEvents[] = {
    {"On Click", ""},
    {"On Right-Click", ""},
    {"On Enter", ""},
    {"On Leave", ""},
};
inline constexpr int kClickObjectEventCount = static_cast<int>(sizeof kClickObjectEvents / sizeof kClickObjectEvents[0]);
