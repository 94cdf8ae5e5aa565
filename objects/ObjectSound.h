// The highlight and click sounds of the objects that have them.
#pragma once

#include "platform/classlib/text.h"

// Sound kinds of an object's sound.
enum : int { kSoundNone = 0, kSoundProjectDefault = 1, kSoundOwnFile = 2 };

// The file a sound of the kind plays: the project's default file, the object's own file, or
// none (empty) for any other kind.
CString SelectObjectSound(int nSoundKind, const CString& strOwnFile, const CString& strProjectDefault);

#ifdef _WIN32
class CKivoraBaseObject;
// Plays the object's highlight (or click) sound of the kind once on audio channel 0: the chosen
// file is resolved against the project folder and handed to the player of the object's container.
void PlayObjectSound(const CKivoraBaseObject& object, int nSoundKind, const CString& strOwnFile, bool bClick);
#endif
