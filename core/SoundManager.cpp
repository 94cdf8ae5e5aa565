/*
 * Drives a fixed set of sound channels over a stream kit. Each channel record keeps its sound
 * (which holds the stream handle), file name, loop flag, saved volume and mute flag. Most calls
 * first check that sound is available and the channel number is valid, then act on the kit. Load
 * replaces a channel's sound and registers the kit's end callback, and Unload removes that
 * callback before deleting the sound. Play, Stop, Pause and TogglePlay post numbered state notices
 * through the host, except for channel 0. Calls given kAllChannels loop over every channel, and
 * several refuse it with kAllNotAllowed.
 */
#include "core/SoundManager.h"

#include <iterator>
#include <vector>

namespace {

// The state words of the notices and their numbers; any other word is 0.
int StateNumber(const CString& strState)
{
    // The index is the number: Finish 0, Pause 1, Play 2, Stop 3, so an unknown word gets the same
    // 0 as "Finish".
    static const char* const kWords[] = {"Finish", "Pause", "Play", "Stop"};
    for (int i = 0; i < static_cast<int>(std::size(kWords)); ++i) {
        if (strState == kWords[i])
            return i;
    }
    return 0;
}

// The tag names reported by name; other names reach only the raw text.
const char* const kKnownTags[] = {"TITLE",       "VERSION", "TRACKNUMBER", "ARTIST",   "PERFORMER",
                                  "COPYRIGHT",   "LICENSE", "ORGANIZATION", "DESCRIPTION", "GENRE",
                                  "DATE",        "LOCATION", "CONTACT",    "ISRC",     "ALBUM"};

}  // namespace

void CFMODSound::Close()
{
    // A sound without a stream (handle 0) or without a kit is left alone, and the handle is reset
    // afterwards, so a second Close does nothing.
    if (m_hStream == 0 || m_pKit == nullptr)
        return;
    // The stream is stopped only while the sound's channel plays, and it is closed either way.
    if (m_pKit->IsPlaying(m_nChannel))
        m_pKit->StopStream(m_hStream);
    m_pKit->CloseStream(m_hStream);
    m_hStream = 0;
}

// Sound counts as available only with a kit, so every path gated on m_bSoundAvailable has a
// non-null m_pKit.
CFMODSoundManager::CFMODSoundManager(CAkStreamKit* pKit, bool bSoundAvailable, CSoundManagerHost& host)
    : m_pKit(pKit), m_bSoundAvailable(bSoundAvailable && pKit != nullptr), m_host(host)
{
}

void CFMODSoundManager::Attach(CAkStreamKit* pKit, bool bSoundAvailable)
{
    // Once a kit is usable it is never replaced; only a manager without sound takes the new kit.
    if (m_bSoundAvailable)
        return;
    m_pKit = pKit;
    m_bSoundAvailable = bSoundAvailable && pKit != nullptr;
}

CFMODSoundManager::~CFMODSoundManager()
{
    UnloadAll();
}

BOOL CFMODSoundManager::IsValidChannel(int nChannel, BOOL bAllowAll) const
{
    return m_bSoundAvailable && (IsOneChannel(nChannel) || (bAllowAll && nChannel == kAllChannels));
}

AkStream CFMODSoundManager::StreamOf(int nChannel) const
{
    // A missing sound and a sound whose open failed both give 0, the value every caller reads as
    // nothing loaded.
    const CFMODSound* pSound = IsOneChannel(nChannel) ? m_channels[nChannel].pSound : nullptr;
    return pSound != nullptr ? pSound->m_hStream : 0;
}

void CFMODSoundManager::ApplyVolume(int nChannel)
{
    // This does no availability or channel check, so callers must have checked the channel
    // already.
    m_pKit->SetVolume(nChannel, m_channels[nChannel].nVolume);
}

void CFMODSoundManager::ReapplyMute(int nChannel)
{
    // Clearing the flag first makes ToggleMute take its muting branch. With bMute TRUE, the flag
    // becomes FALSE, ToggleMute sets the kit volume to 0, and the flag is TRUE again. This
    // re-imposes mute after ApplyVolume has set the saved volume.
    if (m_channels[nChannel].bMute) {
        m_channels[nChannel].bMute = FALSE;
        ToggleMute(nChannel);
    }
}

int CFMODSoundManager::Load(const CString& strPath, BOOL bLoop, int nChannel)
{
    if (!m_bSoundAvailable)
        return kRefused;
    if (nChannel == kAllChannels)
        return kAllNotAllowed;
    if (!IsOneChannel(nChannel))
        return kBadChannel;
    Channel& channel = m_channels[nChannel];
    const int nVolume = channel.nVolume;
    const BOOL bMute = channel.bMute;
    // Only the first load on channel 0, when it has no sound yet, takes the host's effects volume;
    // later reloads keep the volume channel 0 already has.
    const bool bFirstEffectsLoad = nChannel == 0 && channel.pSound == nullptr;

    // Unload runs first so the old stream's end callback is removed before its sound record is
    // deleted.
    Unload(nChannel);
    // The new record exists even when the open below fails. The channel then holds a sound with
    // stream 0 plus the new file name and loop flag, and StreamOf reports nothing loaded.
    channel.pSound = new CFMODSound(m_pKit, nChannel);
    channel.bLoop = bLoop;
    channel.strFile = strPath;
    const AkStream hStream = m_pKit->OpenStream(strPath, bLoop ? kOpenLoopMode : kOpenMode);
    // A file that exists but will not open is refused, while a missing file counts as nothing
    // loaded.
    if (hStream == 0)
        return m_host.FileExists(strPath) ? kRefused : kNothingLoaded;
    channel.pSound->m_hStream = hStream;
    // The kit keeps its own copy of the two words, so its thread never reads this record.
    m_pKit->SetEndCallback(hStream, m_host.GetEndCallback(), m_host.GetEndNoticeWindow(),
                           static_cast<uintptr_t>(nChannel));
    // The volume and mute flag read before the reload are written back, so they survive a change
    // of file.
    channel.nVolume = nVolume;
    channel.bMute = bMute;
    if (bFirstEffectsLoad)
        SetVolume(0, m_host.GetEffectsVolume());
    return kDone;
}

void CFMODSoundManager::Unload(int nChannel)
{
    // Unknown and empty channels are ignored, so UnloadAll and Load can call this on any channel.
    if (!IsOneChannel(nChannel))
        return;
    Channel& channel = m_channels[nChannel];
    if (channel.pSound == nullptr)
        return;
    // Removing the callback waits for a running one; closing the stream waits as well.
    if (channel.pSound->m_hStream != 0)
        m_pKit->SetEndCallback(channel.pSound->m_hStream, nullptr, 0, 0);
    // Only the loop flag, the sound and the file name are cleared; the volume and mute flag stay
    // for the next Load.
    channel.bLoop = FALSE;
    delete channel.pSound;
    channel.pSound = nullptr;
    channel.strFile.Empty();
}

void CFMODSoundManager::UnloadAll()
{
    for (int i = 0; i < kChannelCount; ++i)
        Unload(i);
}

int CFMODSoundManager::Play(int nChannel)
{
    if (!m_bSoundAvailable)
        return kRefused;
    // With all channels, a stopped channel starts, a paused one resumes, and one already playing
    // is skipped with no notice. The first refusal to start returns kRefused and leaves the later
    // channels untouched.
    if (nChannel == kAllChannels) {
        for (int i = 0; i < kChannelCount; ++i) {
            const AkStream hStream = StreamOf(i);
            if (hStream == 0)
                continue;
            if (!m_pKit->IsPlaying(i)) {
                if (!m_pKit->PlayStream(i, hStream))
                    return kRefused;
            } else if (m_pKit->GetPaused(i)) {
                // Pause is told not to notify, because the "Play" notice below covers the resume.
                Pause(i, FALSE, FALSE);
            } else {
                continue;
            }
            ApplyVolume(i);
            NotifyState(i, "Play");
        }
        return kDone;
    }
    if (!IsOneChannel(nChannel))
        return kBadChannel;
    const AkStream hStream = StreamOf(nChannel);
    if (hStream == 0)
        return kNothingLoaded;
    // Three cases follow: start a stopped channel, resume a paused one, or restart a playing one
    // from position 0.
    if (!m_pKit->IsPlaying(nChannel)) {
        if (!m_pKit->PlayStream(nChannel, hStream))
            return kRefused;
        ApplyVolume(nChannel);
        ReapplyMute(nChannel);
    } else if (m_pKit->GetPaused(nChannel)) {
        m_pKit->SetPaused(nChannel, false);
        ApplyVolume(nChannel);
    } else {
        // Playing: start again from the beginning.
        if (!m_pKit->SetChannelPosition(nChannel, 0))
            return kDone;
        // A failed rewind above and a failed restart here both answer kDone with no notice; a
        // failed restart also re-imposes mute.
        if (!m_pKit->PlayStream(nChannel, hStream)) {
            ReapplyMute(nChannel);
            return kDone;
        }
        ApplyVolume(nChannel);
    }
    NotifyState(nChannel, "Play");
    return kDone;
}

int CFMODSoundManager::Stop(int nChannel)
{
    if (!m_bSoundAvailable)
        return kRefused;
    if (nChannel == kAllChannels) {
        // Stopping all channels ignores the kit's answers, sends no notices and always answers
        // kDone.
        for (int i = 0; i < kChannelCount; ++i) {
            if (const AkStream hStream = StreamOf(i))
                m_pKit->StopStream(hStream);
        }
        return kDone;
    }
    if (!IsOneChannel(nChannel))
        return kBadChannel;
    const AkStream hStream = StreamOf(nChannel);
    if (hStream == 0)
        return kNothingLoaded;
    if (!m_pKit->StopStream(hStream))
        return kRefused;
    NotifyState(nChannel, "Stop");
    return kDone;
}

int CFMODSoundManager::Pause(int nChannel, BOOL bPaused, BOOL bNotify)
{
    if (!m_bSoundAvailable)
        return kRefused;
    if (!IsValidChannel(nChannel, TRUE))
        return kBadChannel;
    // Pausing all channels needs no loaded stream; the kit receives kAkAllChannels instead of a
    // channel number.
    if (nChannel != kAllChannels && StreamOf(nChannel) == 0)
        return kNothingLoaded;
    if (!m_pKit->SetPaused(nChannel == kAllChannels ? kAkAllChannels : nChannel, bPaused != FALSE))
        return kRefused;
    // The notice says "Pause" even when bPaused is FALSE and the channel resumes.
    if (bNotify)
        NotifyState(nChannel, "Pause");
    return kDone;
}

int CFMODSoundManager::GetLength(int nChannel)
{
    // 0 stands for both an unusable channel and a zero length.
    if (!m_bSoundAvailable || !IsOneChannel(nChannel))
        return 0;
    const AkStream hStream = StreamOf(nChannel);
    return hStream != 0 ? m_pKit->GetLength(hStream) : 0;
}

int CFMODSoundManager::GetCurrentPos(int nChannel, int& nMs)
{
    if (!m_bSoundAvailable)
        return kRefused;
    if (nChannel == kAllChannels)
        return kAllNotAllowed;
    if (!IsOneChannel(nChannel))
        return kBadChannel;
    const AkStream hStream = StreamOf(nChannel);
    if (hStream == 0)
        return kNothingLoaded;
    // 0 ms, the start of the stream, is a position like any other.
    return m_pKit->GetTime(hStream, nMs) ? kDone : kRefused;
}

int CFMODSoundManager::SetCurrentPos(int nChannel, int nMs)
{
    if (!m_bSoundAvailable)
        return kRefused;
    if (!IsOneChannel(nChannel))
        return kBadChannel;
    const AkStream hStream = StreamOf(nChannel);
    if (hStream == 0)
        return kNothingLoaded;
    // The stream's position is set in milliseconds; the kit's refusal becomes kRefused.
    return m_pKit->SetTime(hStream, nMs) ? kDone : kRefused;
}

int CFMODSoundManager::SetVolume(int nChannel, int nVolume)
{
    if (!m_bSoundAvailable)
        return kRefused;
    if (nChannel == kAllChannels) {
        // The kit's answers are ignored here, and every record takes the new volume.
        for (int i = 0; i < kChannelCount; ++i) {
            m_pKit->SetVolume(i, nVolume);
            m_channels[i].nVolume = nVolume;
        }
        return kDone;
    }
    if (!IsOneChannel(nChannel))
        return kBadChannel;
    if (!m_pKit->SetVolume(nChannel, nVolume))
        return kRefused;
    // The saved volume changes only when the kit accepted it, so it matches what the kit last
    // took.
    m_channels[nChannel].nVolume = nVolume;
    return kDone;
}

int CFMODSoundManager::GetVolume(int nChannel, int& nVolume)
{
    if (!m_bSoundAvailable)
        return kRefused;
    if (nChannel == kAllChannels)
        return kAllNotAllowed;
    if (!IsOneChannel(nChannel))
        return kBadChannel;
    // This reads the kit's current volume, not the saved nVolume.
    return m_pKit->GetVolume(nChannel, nVolume) ? kDone : kRefused;
}

BOOL CFMODSoundManager::SetLooping(int nChannel, BOOL bLoop)
{
    if (!m_bSoundAvailable)
        return FALSE;
    // Only a channel with a stream gets the new loop flag and kit mode; empty channels are skipped
    // and report false.
    const auto setOne = [&](int i) {
        const AkStream hStream = StreamOf(i);
        if (hStream == 0)
            return false;
        m_channels[i].bLoop = bLoop;
        m_pKit->SetMode(hStream, bLoop ? kLoopOnMode : kLoopOffMode);
        return true;
    };
    if (nChannel == kAllChannels) {
        bool bAny = false;
        for (int i = 0; i < kChannelCount; ++i)
            bAny = setOne(i) || bAny;
        return bAny;
    }
    return IsOneChannel(nChannel) && setOne(nChannel);
}

CString CFMODSoundManager::GetFilename(int nChannel) const
{
    return m_bSoundAvailable && IsOneChannel(nChannel) ? m_channels[nChannel].strFile : CString();
}

BOOL CFMODSoundManager::IsLooping(int nChannel) const
{
    return m_bSoundAvailable && IsOneChannel(nChannel) && m_channels[nChannel].bLoop;
}

int CFMODSoundManager::ToggleMute(int nChannel)
{
    if (!IsValidChannel(nChannel, TRUE))
        return kBadChannel;
    const auto toggleOne = [&](int i) {
        Channel& channel = m_channels[i];
        // Unmuting restores the saved volume, and muting sets the kit volume to 0 but keeps
        // nVolume. For example, with nVolume 80 the first toggle gives kit 0 and bMute TRUE, and
        // the next gives kit 80.
        m_pKit->SetVolume(i, channel.bMute ? channel.nVolume : 0);
        channel.bMute = !channel.bMute;
    };
    if (nChannel == kAllChannels) {
        // Each channel flips on its own, so a mix of muted and unmuted channels stays mixed,
        // inverted.
        for (int i = 0; i < kChannelCount; ++i)
            toggleOne(i);
    } else {
        toggleOne(nChannel);
    }
    return kDone;
}

// There is no availability or channel check here; TogglePlay has already validated the channel.
int CFMODSoundManager::TogglePlayOne(int nChannel)
{
    const AkStream hStream = StreamOf(nChannel);
    if (!m_pKit->IsPlaying(nChannel)) {
        // A channel that is empty and not playing counts as done, so the loop over all channels
        // carries on past it.
        if (hStream == 0)
            return kDone;
        if (!m_pKit->PlayStream(nChannel, hStream))
            return kRefused;
        NotifyState(nChannel, "Play");
        return kDone;
    }
    const bool bPaused = m_pKit->GetPaused(nChannel);
    if (m_pKit->SetPaused(nChannel, !bPaused)) {
        NotifyState(nChannel, bPaused ? "Play" : "Pause");
        return kDone;
    }
    // When the kit refuses to change the pause state, the channel is rewound to 0 and started
    // again.
    if (m_pKit->SetChannelPosition(nChannel, 0) && hStream != 0) {
        if (!m_pKit->PlayStream(nChannel, hStream))
            return kRefused;
        NotifyState(nChannel, "Play");
    }
    return kDone;
}

int CFMODSoundManager::TogglePlay(int nChannel)
{
    if (!m_bSoundAvailable)
        return kRefused;
    if (!IsValidChannel(nChannel, TRUE))
        return kBadChannel;
    if (nChannel != kAllChannels)
        return TogglePlayOne(nChannel);
    for (int i = 0; i < kChannelCount; ++i) {
        // The loop ends at the first channel that does not answer kDone, yet the call still
        // answers kDone.
        if (TogglePlayOne(i) != kDone)
            break;
    }
    return kDone;
}

int CFMODSoundManager::GetOggTags(int nChannel, CObList& tags)
{
    if (!m_bSoundAvailable)
        return kRefused;
    if (nChannel == kAllChannels)
        return kAllNotAllowed;
    if (!IsOneChannel(nChannel))
        return kBadChannel;
    const AkStream hStream = StreamOf(nChannel);
    if (hStream == 0)
        return kNoTagsLoaded;

    // The list is emptied only after the checks pass, so early returns leave the caller's list as
    // it was.
    tags.RemoveAll();
    bool seen[std::size(kKnownTags)] = {};
    CString strRaw;
    int nResult = kDone;
    std::vector<AkTagField> fields;
    m_pKit->GetTags(hStream, fields);
    for (const AkTagField& field : fields) {
        if (field.type != kAkTagVorbisComment) {
            // Any field that is not a Vorbis comment makes the result kNothingLoaded, but the
            // remaining fields are still read and the blanks still added.
            nResult = kNothingLoaded;  // the file's tags are no Vorbis comments
            continue;
        }
        const CString strName = field.name.c_str();
        const CString strValue = field.value.c_str();
        // Every Vorbis field, known or not, goes into the raw text: TITLE=A and FOO=B give
        // "TITLE=A,FOO=B" once the trailing comma is trimmed.
        strRaw += strName + "=" + strValue + ",";
        for (size_t i = 0; i < std::size(kKnownTags); ++i) {
            // The break ends only the name search, so a name repeated in the file adds one entry
            // per occurrence.
            if (strName == kKnownTags[i]) {
                seen[i] = true;
                tags.AddTail(new COggTag(strName, strValue));
                break;
            }
        }
    }
    // Known names not found get empty entries after the found ones, so each of the 15 names
    // appears at least once.
    for (size_t i = 0; i < std::size(kKnownTags); ++i) {
        if (!seen[i])
            tags.AddTail(new COggTag(kKnownTags[i], ""));
    }
    if (!strRaw.IsEmpty()) {
        strRaw.TrimRight(',');
        tags.AddTail(new COggTag("RAWTAGS", strRaw));
    }
    return nResult;
}

void CFMODSoundManager::NotifyState(int nChannel, const CString& strState)
{
    // Channel 0 never posts notices, and nothing is posted while the host has no current page.
    if (nChannel == 0 || !m_host.HasCurrentPage())
        return;
    // The host receives the state's number and the channel, so "Pause" on channel 3 posts 1 and 3.
    m_host.PostAudioState(StateNumber(strState), nChannel);
}
