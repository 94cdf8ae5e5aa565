/*
 * Keeps the play list and volumes in the record and chooses each track for channel 5 from a pool.
 * List order walks the pool by index and leaves it whole; random order draws entries out of it.
 * AfterLoad and looping refill the pool from the list. PlayNextTrack drives ChooseNextTrack and
 * remembers the entry it loaded, so choosing that entry again restarts it without a reload.
 */
#include "objects/AudioBGMusic.h"

#include <algorithm>
#include <cstdlib>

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
    // Loading fills only m_Tracks, so without this the pool stays as it was and may not match the
    // loaded list.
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
    // -1 so that the first list-order choice pre-increments to the pool's first entry.
    m_nTrackIndex = -1;
}

void CAudioBGMusic::RefillPool()
{
    m_UnplayedTracks.RemoveAll();
    for (POSITION pos = m_Tracks.GetHeadPosition(); pos;)
        m_UnplayedTracks.Add(m_Tracks.GetNext(pos));
}

bool CAudioBGMusic::ChooseNextTrack(CMusicChannels& channels, CString& strEntry)
{
    if (m_nRandomOrder == 0) {
        if (m_UnplayedTracks.IsEmpty())
            return false;
        // With a 3-entry pool and index 2, the index becomes 3: a looping list wraps to 0,
        // otherwise channel 5 is unloaded and the music ends.
        if (++m_nTrackIndex >= m_UnplayedTracks.GetSize()) {
            if (m_nLoop == 0) {
                channels.Unload(kMusicChannel);
                return false;
            }
            m_nTrackIndex = 0;
        }
        strEntry = m_UnplayedTracks[m_nTrackIndex];
        return true;
    }
    // Random order empties the pool by drawing, so a loop starts a new pass here; without looping
    // the music ends once every entry has been drawn.
    if (m_UnplayedTracks.IsEmpty()) {
        if (m_nLoop != 0)
            RefillPool();
        if (m_UnplayedTracks.IsEmpty()) {
            channels.Unload(kMusicChannel);
            return false;
        }
    }
    // Each draw removes its entry, so one pass plays each pool entry once.
    const INT_PTR nIndex = std::rand() % m_UnplayedTracks.GetSize();
    strEntry = m_UnplayedTracks[nIndex];
    m_UnplayedTracks.RemoveAt(nIndex);
    return true;
}

void CAudioBGMusic::PlayNextTrack(BOOL bRestart, CMusicChannels& channels,
                                  const std::function<CString(const CString&)>& resolve)
{
    // At most one pass over the list: a list of nothing but bad tracks ends the music.
    const INT_PTR nAttempts = std::max<INT_PTR>(m_Tracks.GetCount(), m_UnplayedTracks.GetSize());
    // The attempts cover the longer of list and pool, so 4 tracks with 2 left in the pool give 4
    // attempts.
    for (INT_PTR nAttempt = 0; nAttempt < nAttempts; ++nAttempt) {
        CString strEntry;
        if (!ChooseNextTrack(channels, strEntry))
            return;
        if (strEntry.IsEmpty())
            continue;
        if (strEntry == m_strCurrentTrack) {
            // Still loaded on channel 5: started again without loading.
            channels.Play(kMusicChannel);
            return;
        }
        // A non-zero result is a failed load, which uses up one attempt.
        if (channels.Load(resolve(strEntry), FALSE, kMusicChannel) != 0) {
            m_strCurrentTrack.Empty();  // channel 5 no longer holds it
            continue;
        }
        channels.Play(kMusicChannel);
        m_strCurrentTrack = strEntry;
        // Only the start of play sets the volume; later tracks keep the channel's current volume.
        if (bRestart)
            channels.SetVolume(kMusicChannel, m_nMusicVolume);
        return;
    }
}
