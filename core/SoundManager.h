// The player's one front to audio: seven numbered channels, each holding at most one sound file
// opened as a stream of the audio kit. Channel 0 plays the objects' sounds, channel 5 the
// background music; scripts reach every channel through the Audio library. State changes of
// channels 1 to 6 become notices to the page or dialog shown; the end of a stream reaches the main
// window from the kit's thread.
#pragma once

#include <cstdint>

#include "objects/AudioBGMusic.h"
#include "platform/audio/AkStreamKit.h"
#include "platform/classlib/collections.h"
#include "platform/classlib/object.h"
#include "platform/classlib/text.h"

// What the manager needs of the running player.
class CSoundManagerHost {
public:
    // Notices are posted only while a page is current.
    virtual bool HasCurrentPage() const = 0;
    // Posts the state notice (0 "Finish", 1 "Pause", 2 "Play", 3 "Stop") of the channel to the
    // window that shows the page or dialog.
    virtual void PostAudioState(int nState, int nChannel) = 0;
    // The end-of-stream callback and the window it reports to (the main window at the load).
    virtual AkEndCallback GetEndCallback() const = 0;
    virtual uintptr_t GetEndNoticeWindow() const = 0;
    // The project's effects volume, given to channel 0 at its first load.
    virtual int GetEffectsVolume() const = 0;
    virtual bool FileExists(const CString& strPath) const = 0;

protected:
    ~CSoundManagerHost() = default;
};

// One channel's stream.
class CFMODSound : public CObject {
public:
    explicit CFMODSound(CAkStreamKit* pKit, int nChannel) : m_pKit(pKit), m_nChannel(nChannel) {}
    ~CFMODSound() override { Close(); }
    // Stops the stream when its channel plays, closes it and forgets it.
    void Close();

    CAkStreamKit* m_pKit;
    AkStream m_hStream = 0;
    int m_nChannel = -1;
};

// A tag of a sound file: its name and value.
class COggTag : public CObject {
public:
    COggTag() = default;
    COggTag(const CString& strName, const CString& strValue) : m_strName(strName), m_strValue(strValue) {}
    CString m_strName;
    CString m_strValue;
};

class CFMODSoundManager : public CMusicChannels {
public:
    static constexpr int kChannelCount = 7;
    static constexpr int kAllChannels = -3;
    // Results of the operations.
    enum : int {
        kDone = 0,
        kBadChannel = 1,
        kNothingLoaded = 2,
        kRefused = 3,  // no sound, or the kit refused
        kAllNotAllowed = 4,
        kNoTagsLoaded = 5,
    };
    // Stream modes.
    static constexpr uint32_t kOpenMode = kAk16Bits | kAkMono | kAkSigned | kAk2D;  // 0x2130
    static constexpr uint32_t kOpenLoopMode = kOpenMode | kAkLoopNormal;            // 0x2132
    static constexpr uint32_t kLoopOffMode = kOpenMode | kAkMpegAccurate | kAkLoopOff;     // 0x22131
    static constexpr uint32_t kLoopOnMode = kOpenMode | kAkMpegAccurate | kAkLoopNormal;   // 0x22132

    // Sound is available when the kit started (pKit not null) and bSoundAvailable is set.
    CFMODSoundManager(CAkStreamKit* pKit, bool bSoundAvailable, CSoundManagerHost& host);
    // The kit once it has started (the player's starts while the document is made): the same rule.
    // Only a manager without sound takes one.
    void Attach(CAkStreamKit* pKit, bool bSoundAvailable);
    virtual ~CFMODSoundManager();
    CFMODSoundManager(const CFMODSoundManager&) = delete;
    CFMODSoundManager& operator=(const CFMODSoundManager&) = delete;

    bool IsSoundAvailable() const { return m_bSoundAvailable; }
    BOOL IsValidChannel(int nChannel, BOOL bAllowAll) const;
    int Load(const CString& strPath, BOOL bLoop, int nChannel) override;
    int Play(int nChannel) override;
    int Stop(int nChannel);
    int Pause(int nChannel, BOOL bPaused, BOOL bNotify);
    int GetLength(int nChannel);
    int GetCurrentPos(int nChannel, int& nMs);
    int SetCurrentPos(int nChannel, int nMs);
    int SetVolume(int nChannel, int nVolume) override;
    int GetVolume(int nChannel, int& nVolume);
    BOOL SetLooping(int nChannel, BOOL bLoop);
    CString GetFilename(int nChannel) const;
    BOOL IsLooping(int nChannel) const;
    int ToggleMute(int nChannel);
    int TogglePlay(int nChannel);
    // Fills the list with new COggTag objects that the caller deletes.
    int GetOggTags(int nChannel, CObList& tags);
    void Unload(int nChannel) override;
    void UnloadAll();
    // Whether the channel still holds the stream (an end-of-stream notice posted for a stream that a
    // later load replaced no longer applies). Kit handles are never reused.
    bool HoldsStream(int nChannel, AkStream stream) const { return stream != 0 && StreamOf(nChannel) == stream; }
    // Posts the state word's notice for channels other than 0 while a page is current.
    void NotifyState(int nChannel, const CString& strState);

private:
    struct Channel {
        CFMODSound* pSound = nullptr;
        CString strFile;
        BOOL bLoop = FALSE;
        int nVolume = 255;
        BOOL bMute = FALSE;
    };

    static bool IsOneChannel(int nChannel) { return nChannel >= 0 && nChannel < kChannelCount; }
    AkStream StreamOf(int nChannel) const;
    // Sets the kit channel's volume to the record's.
    void ApplyVolume(int nChannel);
    // Mutes the channel again after a start that reset its volume.
    void ReapplyMute(int nChannel);
    int TogglePlayOne(int nChannel);

    CAkStreamKit* m_pKit;
    bool m_bSoundAvailable;
    CSoundManagerHost& m_host;
    Channel m_channels[kChannelCount];
};
