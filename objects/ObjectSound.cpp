/*
 * Maps a sound kind to its file; kSoundNone and unknown kinds give an empty string.
 */
#include "objects/ObjectSound.h"

CString SelectObjectSound(int nSoundKind, const CString& strOwnFile, const CString& strProjectDefault)
{
    switch (nSoundKind) {
    case kSoundProjectDefault:
        return strProjectDefault;
    case kSoundOwnFile:
        return strOwnFile;
    default:
        return CString();
    }
}
