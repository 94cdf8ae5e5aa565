// The player's private window messages: the page view, the dialog canvases, the main frame and
// the objects' control windows talk through these. Numbers are relative to WM_USER (0x400) and
// WM_APP (0x8000); the values need no Windows header.
#pragma once

namespace player_messages {
constexpr unsigned int kUser = 0x400;
constexpr unsigned int kApp = 0x8000;
}  // namespace player_messages

// Runs the "On Show" of the page in wParam (posted).
constexpr unsigned int WM_PAGESHOW = player_messages::kUser + 8;
// Audio state (wParam 0 finish, 1 pause, 2 play, 3 stop) of the channel in lParam (posted).
constexpr unsigned int WM_AUDIOSTATE = player_messages::kUser + 9;
// A dialog canvas's first paint and its background drag.
constexpr unsigned int WM_DIALOGSHOW = player_messages::kUser + 12;
constexpr unsigned int WM_DIALOGDRAG = player_messages::kUser + 13;
// Object mouse capture: wParam the object, lParam the mode; release; query the mode (sent).
constexpr unsigned int WM_SETCAPTUREOBJECT = player_messages::kUser + 27;
constexpr unsigned int WM_RELEASECAPTUREOBJECT = player_messages::kUser + 28;
constexpr unsigned int WM_GETCAPTUREMODE = player_messages::kUser + 29;
// Radio groups: a click (wParam the object) and an arrow key (wParam the key, lParam the object).
constexpr unsigned int WM_RADIOCLICKED = player_messages::kUser + 32;
constexpr unsigned int WM_RADIOARROWKEY = player_messages::kUser + 33;
// A project dialog's new client size (wParam width, lParam height).
constexpr unsigned int WM_DIALOGSETSIZE = player_messages::kUser + 42;
constexpr unsigned int WM_VIDEOFINISHED = player_messages::kUser + 44;
// End of an audio stream on the channel in wParam (posted from the audio kit's thread).
constexpr unsigned int WM_AUDIOSTREAMEND = player_messages::kUser + 66;
// Page change to the index in wParam with the force flag in lParam.
constexpr unsigned int WM_JUMPTOPAGE = player_messages::kUser + 67;
constexpr unsigned int WM_SLIDESHOWNOTIFY = player_messages::kUser + 89;
constexpr unsigned int WM_QTMOVIEEND = player_messages::kUser + 101;
constexpr unsigned int WM_GRAPHNOTIFY = player_messages::kApp + 1;

// The "Exit" command of the preview context menu.
constexpr unsigned int kCommandPreviewExit = 32774;
