// The calls of the plug-in object's slots that plug-ins built from different descriptions of the
// interface answer differently: the yes/no slots, whose answer some plug-ins give as a bool (one
// byte) and others as a BOOL (four bytes), and the two slots that some plug-ins declare with an
// int argument and others without. The other slots are called through CKoPlgObject itself.
#pragma once

#include "resources/sdk/KoPlgSDK.h"

// The places of these slots in the object's table of virtual functions.
enum class KoPlgSlot : int {
    HasOwnWindow = 2,
    GetEvent = 10,
    WantsCursor = 13,
    WantsSounds = 14,
    WantsTooltip = 15,
    ExposesWindow = 16,
};

// A yes/no slot without arguments (HasOwnWindow, WantsTooltip, ExposesWindow): its answer's low
// byte, which is right for a bool and for a BOOL of TRUE or FALSE.
bool AskPlgObject(CKoPlgObject& object, KoPlgSlot slot);
// WantsCursor and WantsSounds: called with an int (0) and the stack pointer restored afterwards
// (CallKeepingStack), so a slot that takes the int and one that takes none both leave the stack
// right; the answer's low byte.
bool AskPlgObjectPassingInt(CKoPlgObject& object, KoPlgSlot slot);
// GetEvent: whether the record was filled, from the answer's low byte.
bool GetPlgObjectEvent(CKoPlgObject& object, int nIndex, KoPlgEventRecord* pRecord);
