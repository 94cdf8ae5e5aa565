// The project's background music: a play list of sound files for audio channel 5, in list or
// random order, once or in a loop, with the music and effects volumes. The project information
// stores it in place.
#pragma once

#include "util/RecordVisitor.h"

class CAudioBGMusic : public CKoRecord {
    DECLARE_DYNAMIC(CAudioBGMusic)
public:
    void Exchange(CRecordVisitor& visitor) override;
    // Empties the play list and sets the defaults; the pool stays as it is.
    void Reset();
    // Empties the pool and fills it with the play list in list order.
    void RefillPool();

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
};
