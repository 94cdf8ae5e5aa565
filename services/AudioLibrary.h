// The Audio script library: the document's seven audio channels for project scripts. Positions and
// lengths are seconds here, milliseconds in the audio manager.
#pragma once

struct luaL_Reg;

// GetCurrentPos, Load, Pause, Play, Stop, Seek, SetVolume, GetVolume, SetLooping, GetLength,
// GetFilename, IsLooping, ToggleMute, TogglePlay, GetOggTags, in that order; ended by
// {nullptr, nullptr}.
extern const luaL_Reg g_AudioLibrary[];
