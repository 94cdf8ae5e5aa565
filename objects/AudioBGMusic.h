// The project's background music: a play list of sound files for audio channel 5, in list or
// random order, once or in a loop, with the music and effects volumes. The project information
// stores it in place.
#pragma once

#include <functional>

#include "util/RecordVisitor.h"

// The audio channels the music plays on (the audio manager's operations and result codes: 0 done).
class CMusicChannels {
public:
    virtual int Load(const CString& strPath, BOOL bLoop, int nChannel) = 0;
    virtual int Play(int nChannel) = 0;
    virtual int SetVolume(int nChannel, int nVolume) = 0;
    virtual void Unload(int nChannel) = 0;

protected:
    ~CMusicChannels() = default;
};

class CAudioBGMusic : public CKoRecord {
    DECLARE_DYNAMIC(CAudioBGMusic)
public:
    void Exchange(CRecordVisitor& visitor) override;
    // Empties the play list and sets the defaults; the pool stays as it is.
    void Reset();
    // Empties the pool and fills it with the play list in list order.
    void RefillPool();
    // Plays the next track of the list on channel 5: at the start of play (bRestart, which also
    // gives channel 5 the music volume) and at the end of each track. Paths go through resolve. A
    // track that cannot be loaded is skipped; when a whole pass of the list fails to load, the
    // music stops.
    void PlayNextTrack(BOOL bRestart, CMusicChannels& channels, const std::function<CString(const CString&)>& resolve);

    static constexpr int kMusicChannel = 5;

    CString m_strCurrentTrack;  // the entry loaded last on channel 5
    CStringList m_Tracks;       // sound files, relative to the project's source folder or absolute
    int m_nRandomOrder = 0;
    int m_nLoop = 1;
    int m_nMusicVolume = 255;    // 0 to 255, channel 5 at the first start
    int m_nEffectsVolume = 255;  // 0 to 255, channel 0 at the audio manager's first load
    CStringArray m_UnplayedTracks;  // the pool of the current pass
    int m_nTrackIndex = -1;         // list order: the pool entry playing

protected:
    void AfterLoad() override;

private:
    // The next entry of the list; false when the music ends here (channel 5 then unloaded when
    // the list is used up).
    bool ChooseNextTrack(CMusicChannels& channels, CString& strEntry);
};
