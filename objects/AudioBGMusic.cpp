#include "objects/AudioBGMusic.h"

IMPLEMENT_DYNAMIC(CAudioBGMusic, CKoRecord)

void CAudioBGMusic::Exchange(CRecordVisitor& visitor)
{
    visitor.Version();
    visitor.Int("RandomOrder", m_nRandomOrder);
    visitor.Int("Loop", m_nLoop);
    visitor.Int("MusicVolume", m_nMusicVolume);
    visitor.Int("EffectsVolume", m_nEffectsVolume);
    visitor.TextList("Tracks", m_Tracks);
}

void CAudioBGMusic::AfterLoad()
{
    RefillPool();
}

void CAudioBGMusic::Reset()
{
    m_Tracks.RemoveAll();
    m_strCurrentTrack.Empty();
    m_nRandomOrder = 0;
    m_nLoop = 1;
    m_nMusicVolume = 255;
    m_nEffectsVolume = 255;
    m_nTrackIndex = -1;
}

void CAudioBGMusic::RefillPool()
{
    m_UnplayedTracks.RemoveAll();
    for (POSITION pos = m_Tracks.GetHeadPosition(); pos;)
        m_UnplayedTracks.Add(m_Tracks.GetNext(pos));
}
