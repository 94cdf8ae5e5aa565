// Registering a font file with the system for good: the font resource, the machine's Fonts
// registry value and the font-change notice to every top-level window (Windows only).
#pragma once

#include "platform/classlib/text.h"

class CKoRegisterFont {
public:
    virtual ~CKoRegisterFont() = default;

    // Results of Register and Unregister.
    enum Result {
        kDone = 0,
        kNoFile = 1,
        kNoFontName = 2,
        kResourceFailed = 3,  // not added, or not removed
        kValueFailed = 4,     // the registry value not written, or not deleted
    };

    // Adds the font resource and writes <font name> = <file path> under the Fonts key.
    int Register();
    // Removes the font resource and deletes the Fonts value.
    int Unregister();

    CString m_strFontPath;
    CString m_strFontName;
    // Notify every top-level window after a successful change (each window given at most
    // kBroadcastTimeout milliseconds).
    bool m_bBroadcast = true;

    static constexpr unsigned kBroadcastTimeout = 3000;

private:
    // The result after the registry change: kValueFailed when it failed, else kDone after the
    // notice (when enabled).
    int FinishChange(long nRegistryResult) const;
};

// Tells every top-level window that the fonts changed, giving each at most the time-out.
void BroadcastFontChange();

// The machine's Fonts key, below the local machine.
inline constexpr const char* kFontsKey = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
