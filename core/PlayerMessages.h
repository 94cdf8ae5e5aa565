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
// Project dialogs: a dialog canvas posts the first on its first paint to run the dialog's
// "On Show", and sends the second to its dialog window to drag it from the background.
constexpr unsigned int WM_DIALOGSHOW = player_messages::kUser + 12;
constexpr unsigned int WM_DIALOGDRAG = player_messages::kUser + 13;
// Object mouse capture: wParam the object, lParam the mode; release; query the mode (sent).
constexpr unsigned int WM_SETCAPTUREOBJECT = player_messages::kUser + 27;
constexpr unsigned int WM_RELEASECAPTUREOBJECT = player_messages::kUser + 28;
constexpr unsigned int WM_GETCAPTUREMODE = player_messages::kUser + 29;
// A project dialog's new client size (wParam width, lParam height), sent by the dialog services.
constexpr unsigned int WM_DIALOGSETSIZE = player_messages::kUser + 42;
// The Video object's playback window posts it to itself at the end of the stream ("On Finish").
constexpr unsigned int WM_VIDEOFINISHED = player_messages::kUser + 44;
// End of an audio stream on the channel in wParam (posted from the audio kit's thread; lParam the
// kit's stream): the frame reports "Finish" for the channel and, for the background music, starts
// the next track.
constexpr unsigned int WM_AUDIOSTREAMEND = player_messages::kUser + 66;
// Page change to the index in wParam with the force flag in lParam.
constexpr unsigned int WM_JUMPTOPAGE = player_messages::kUser + 67;
// A slide show's notice (wParam 0 play, 1 pause, 2 finished, 3 slide changed; lParam the object),
// posted by its engine to the page view or dialog canvas, which runs the object's event
// (kSlideShowNoticeMessage of the object, which the view checks is this value).
constexpr unsigned int WM_SLIDESHOWNOTIFY = player_messages::kUser + 89;
// The view's QuickTime event sink posts it to itself at a movie's end (wParam the control ID).
constexpr unsigned int WM_QTMOVIEEND = player_messages::kUser + 101;
// A left press on a control window of another thread (a video's renderer), posted by the page
// view to itself with the point in its client coordinates in lParam: the press reaches the page's
// objects from the view's own queue, once the other thread's notice has been answered.
constexpr unsigned int WM_CHILDPRESS = player_messages::kUser + 102;
// A close of the main window or of a project dialog asked by another thread: the close and its
// scripts run from the window's own queue.
constexpr unsigned int WM_CLOSEREQUEST = player_messages::kUser + 103;
// The Video object's media graph signals its events to the playback window with it.
constexpr unsigned int WM_GRAPHNOTIFY = player_messages::kApp + 1;

// The "Exit" command of the preview context menu.
constexpr unsigned int kCommandPreviewExit = 32774;
