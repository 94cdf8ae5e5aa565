/*
 * Implements the kit's streams with one lock, m_mutex, over the stream map and the channel table.
 * All three drives end in MoveTimeLocked: Advance passes given milliseconds, Run the steady
 * clock's elapsed time, and Render the time its frames span together with a mix of the decoded
 * streams. End callbacks are only collected under m_mutex. They are raised after it is released,
 * with m_callbackMutex held. CloseStream and SetEndCallback take the two locks in the same order,
 * so they wait for a running callback without deadlock.
 */
#include "platform/audio/AkStreams.h"

#include <algorithm>
#include <chrono>

CAkStreams::CAkStreams(int nChannels, Drive drive, int nOutputRate)
    : m_channels(static_cast<size_t>(std::max(nChannels, 0))), m_drive(drive), m_nOutputRate(std::max(nOutputRate, 1))
{
    if (drive == Drive::kClock)
        m_thread = std::thread([this] { Run(); });
}

CAkStreams::~CAkStreams()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStopping = true;
    }
    // Notifying wakes the clock thread at once instead of at its next 10 ms timeout.
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void CAkStreams::Run()
{
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_bStopping) {
        // Time is measured, not assumed: a late wake-up, or time spent raising callbacks, still
        // moves streams by the real elapsed milliseconds.
        m_wake.wait_for(lock, std::chrono::milliseconds(10));
        const auto now = Clock::now();
        const double dMs = std::chrono::duration<double, std::milli>(now - last).count();
        last = now;
        std::vector<DueCallback> due = MoveTimeLocked(dMs);
        if (due.empty())
            continue;
        // Callbacks run without m_mutex, so other kit calls are not blocked while they run.
        lock.unlock();
        RaiseCallbacks(due);
        lock.lock();
    }
}

void CAkStreams::Advance(int nMs)
{
    std::vector<DueCallback> due;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        due = MoveTimeLocked(nMs);
    }
    RaiseCallbacks(due);
}

void CAkStreams::Render(int16_t* pOut, int nFrames)
{
    std::vector<DueCallback> due;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_mix.assign(static_cast<size_t>(2 * std::max(nFrames, 0)), 0);
        // 2048 frames at 44100 a second move time by 2048 * 1000 / 44100, about 46.4 ms.
        due = MoveTimeLocked(nFrames * 1000.0 / m_nOutputRate, m_mix.data(), nFrames);
        AkClipMix(m_mix.data(), pOut, 2 * nFrames);
    }
    RaiseCallbacks(due);
}

std::vector<CAkStreams::DueCallback> CAkStreams::MoveTimeLocked(double dMs, int32_t* pMix, int nFrames)
{
    std::vector<DueCallback> due;
    for (auto& [id, stream] : m_streams) {
        // Stopped streams, and streams on paused channels, keep their time.
        if (stream.channel < 0 || m_channels[static_cast<size_t>(stream.channel)].paused)
            continue;
        const bool bLoop = (stream.mode & kAkLoopNormal) && !(stream.mode & kAkLoopOff);
        const double dLength = stream.info.lengthMs;
        // A decoded stream takes its time from its voice and ends when the voice has ended.
        // Streams without a voice, and every stream when no mix is given, just add the
        // milliseconds and end at their length.
        if (pMix != nullptr && stream.voice != nullptr) {
            stream.voice->Mix(pMix, nFrames, m_channels[static_cast<size_t>(stream.channel)].volume, bLoop);
            stream.positionMs = stream.voice->GetPositionMs();
            if (!stream.voice->HasEnded())
                continue;
        } else {
            stream.positionMs += dMs;
            if (stream.positionMs < dLength)
                continue;
        }
        // A zero length never loops, so the wrap below always terminates. With length 1000 and
        // position 2300 the wrap gives 300; a voice is rewound to 0 first, which leaves nothing to
        // wrap.
        if (bLoop && dLength > 0) {
            if (stream.voice != nullptr)
                SetPositionLocked(stream, 0);  // decoded data that ended before its length
            while (stream.positionMs >= dLength)
                stream.positionMs -= dLength;
            continue;
        }
        // The stream is stopped and rewound before its callback is queued; the callback and its
        // words are copied so they can be raised after the lock is released.
        StopLocked(stream);
        if (stream.callback != nullptr)
            due.push_back({id, stream.callback, stream.user0, stream.user1});
    }
    return due;
}

void CAkStreams::RaiseCallbacks(const std::vector<DueCallback>& due)
{
    for (const DueCallback& call : due) {
        // Held while each callback runs, so CloseStream and SetEndCallback wait until it returns.
        std::lock_guard<std::mutex> callbackLock(m_callbackMutex);
        // The stream may have been closed, or its callback changed, since it became due.
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const Stream* pStream = Find(call.stream);
            if (pStream == nullptr || pStream->callback != call.callback || pStream->user0 != call.user0 ||
                pStream->user1 != call.user1)
                continue;
        }
        call.callback(call.stream, call.user0, call.user1);
    }
}

CAkStreams::Stream* CAkStreams::Find(AkStream stream)
{
    const auto it = m_streams.find(stream);
    return it == m_streams.end() ? nullptr : &it->second;
}

CAkStreams::Channel* CAkStreams::FindChannel(int nChannel)
{
    // The bounds check also rejects -1, the channel of a stopped stream.
    return nChannel >= 0 && static_cast<size_t>(nChannel) < m_channels.size() ? &m_channels[static_cast<size_t>(nChannel)]
                                                                               : nullptr;
}

void CAkStreams::StopLocked(Stream& stream)
{
    if (Channel* pChannel = FindChannel(stream.channel)) {
        pChannel->stream = 0;
        pChannel->paused = false;
    }
    stream.channel = -1;
    SetPositionLocked(stream, 0);
}

bool CAkStreams::SetPositionLocked(Stream& stream, int nMs)
{
    // Positions run from 0 up to the length: with 5000 ms, 4999 is taken and 5000 refused, and a
    // zero length takes only 0. A voice that refuses the seek leaves the position unchanged.
    if (nMs < 0 || nMs >= std::max(stream.info.lengthMs, 1))
        return false;
    if (stream.voice != nullptr && !stream.voice->SetPositionMs(nMs))
        return false;
    stream.positionMs = nMs;
    return true;
}

AkStream CAkStreams::OpenStream(const char* pszPath, uint32_t nMode)
{
    Stream stream;
    std::vector<uint8_t> data;
    // The file is read and parsed before the lock is taken, so file access never holds up Render.
    if (!AkReadSoundFile(pszPath, data) || !AkReadSoundInfo(data.data(), data.size(), stream.info))
        return 0;
    // Only the output drive decodes. A file no decoder takes still opens and keeps time silently.
    if (m_drive == Drive::kOutput) {
        stream.decoder = AkOpenDecoder(std::move(data));
        if (stream.decoder != nullptr)
            stream.voice = std::make_unique<CAkVoice>(*stream.decoder, m_nOutputRate);
    }
    stream.mode = nMode;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Ids count up from 1, so 0 is never handed out.
    const AkStream id = m_nextStream++;
    m_streams.emplace(id, std::move(stream));
    return id;
}

void CAkStreams::CloseStream(AkStream stream)
{
    // Taking m_callbackMutex first waits for this stream's running callback before the stream is
    // erased.
    std::lock_guard<std::mutex> callbackLock(m_callbackMutex);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (Stream* pStream = Find(stream)) {
        StopLocked(*pStream);
        m_streams.erase(stream);
    }
}

bool CAkStreams::SetEndCallback(AkStream stream, AkEndCallback pCallback, uintptr_t user0, uintptr_t user1)
{
    std::lock_guard<std::mutex> callbackLock(m_callbackMutex);
    std::lock_guard<std::mutex> lock(m_mutex);
    Stream* pStream = Find(stream);
    if (pStream == nullptr)
        return false;
    pStream->callback = pCallback;
    // Removing the callback also clears its words.
    pStream->user0 = pCallback != nullptr ? user0 : 0;
    pStream->user1 = pCallback != nullptr ? user1 : 0;
    return true;
}

bool CAkStreams::PlayStream(int nChannel, AkStream stream)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Stream* pStream = Find(stream);
    Channel* pChannel = FindChannel(nChannel);
    if (pStream == nullptr || pChannel == nullptr)
        return false;
    // Another stream on the channel is stopped and rewound. Playing the same stream again keeps
    // its position and unpauses it.
    if (Stream* pOld = Find(pChannel->stream); pOld != nullptr && pOld != pStream)
        StopLocked(*pOld);
    // A stream moving from another channel frees that channel without rewinding.
    if (pStream->channel >= 0 && pStream->channel != nChannel)
        FindChannel(pStream->channel)->stream = 0;
    pStream->channel = nChannel;
    pChannel->stream = stream;
    pChannel->paused = false;
    return true;
}

bool CAkStreams::StopStream(AkStream stream)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Stream* pStream = Find(stream);
    if (pStream == nullptr)
        return false;
    StopLocked(*pStream);
    return true;
}

bool CAkStreams::SetMode(AkStream stream, uint32_t nMode)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Stream* pStream = Find(stream);
    if (pStream == nullptr)
        return false;
    pStream->mode = nMode;
    return true;
}

bool CAkStreams::GetTime(AkStream stream, int& nMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const Stream* pStream = Find(stream);
    if (pStream == nullptr)
        return false;
    // Fractions of a millisecond are dropped.
    nMs = static_cast<int>(pStream->positionMs);
    return true;
}

bool CAkStreams::SetTime(AkStream stream, int nMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Stream* pStream = Find(stream);
    return pStream != nullptr && SetPositionLocked(*pStream, nMs);
}

int CAkStreams::GetLength(AkStream stream)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const Stream* pStream = Find(stream);
    return pStream != nullptr ? pStream->info.lengthMs : 0;
}

bool CAkStreams::GetTags(AkStream stream, std::vector<AkTagField>& fields)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const Stream* pStream = Find(stream);
    if (pStream == nullptr)
        return false;
    fields = pStream->info.tags;
    return true;
}

bool CAkStreams::IsPlaying(int nChannel)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const Channel* pChannel = FindChannel(nChannel);
    return pChannel != nullptr && pChannel->stream != 0;
}

bool CAkStreams::GetPaused(int nChannel)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const Channel* pChannel = FindChannel(nChannel);
    return pChannel != nullptr && pChannel->paused;
}

bool CAkStreams::SetPaused(int nChannel, bool bPaused)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (nChannel == kAkAllChannels) {
        // Pausing all affects only channels that hold a stream; unpausing all clears every flag.
        for (Channel& channel : m_channels)
            channel.paused = channel.stream != 0 && bPaused;
        return true;
    }
    Channel* pChannel = FindChannel(nChannel);
    // An empty channel cannot be paused.
    if (pChannel == nullptr || pChannel->stream == 0)
        return false;
    pChannel->paused = bPaused;
    return true;
}

bool CAkStreams::SetChannelPosition(int nChannel, int nMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const Channel* pChannel = FindChannel(nChannel);
    Stream* pStream = pChannel != nullptr ? Find(pChannel->stream) : nullptr;
    return pStream != nullptr && SetPositionLocked(*pStream, nMs);
}

bool CAkStreams::SetVolume(int nChannel, int nVolume)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Channel* pChannel = FindChannel(nChannel);
    if (pChannel == nullptr)
        return false;
    // Out-of-range volumes are clamped: 300 becomes 255 and -5 becomes 0.
    pChannel->volume = std::clamp(nVolume, 0, 255);
    return true;
}

bool CAkStreams::GetVolume(int nChannel, int& nVolume)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const Channel* pChannel = FindChannel(nChannel);
    if (pChannel == nullptr)
        return false;
    nVolume = pChannel->volume;
    return true;
}
