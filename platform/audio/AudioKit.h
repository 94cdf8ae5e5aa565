#pragma once
// The audio kit: starts sound output on one output type, with a mix rate, a number of software
// channels and flags, and closes it again. Starting opens the output device for real, so a machine
// without a working device fails to start and the player goes on silently.

#include <cstdint>

class CAkStreamKit;

// Output types. Until one is chosen the kit uses kAkOutputAuto.
enum AkOutput : int32_t {
    kAkOutputAuto = -1,        // the system's wave-out device
    kAkOutputNoSound = 0,      // no device: starts everywhere and plays nothing
    kAkOutputWinMM = 1,        // the system's wave-out device
    kAkOutputDirectSound = 2,  // the system's default DirectSound device
};

// Chooses the output type of the next start. False while started or for an unknown type.
bool AkSetOutput(int32_t output);
int32_t AkGetOutput();

// Starts the kit on the chosen output. The mix rate must lie in 4000..96000 Hz and the software
// channels in 0..1024. False when already started, for bad arguments, or when the device cannot be
// opened.
bool AkInit(int32_t mixRate, int32_t softwareChannels, uint32_t flags);
bool AkIsStarted();

// Closes the device when started; harmless otherwise. The chosen output type stays.
void AkClose();

// The streams of the started kit; null while the kit is not started. On wave-out the kit's thread
// mixes them into the device; on the other outputs they keep time on the clock. Either way their
// end-of-stream callbacks run on the kit's thread.
CAkStreamKit* AkGetStreams();
// Whether a device plays the streams' mix (false on the no-sound output, and when a DirectSound
// buffer could not be made).
bool AkIsMixing();
