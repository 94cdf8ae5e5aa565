// project_builder: turns a project description into a data file (".cdd") for the player.
// A test and build tool: the end-to-end tests and the demo project are made with it.
//
//   project_builder <description.lua> <out.cdd>
//
// The description is a Lua file that returns a table; it runs with Lua's standard libraries, so it
// can compute values (long texts with string.rep, pages in a loop). Every field may be left out and
// then takes the default its record gives it; a field the builder does not know is an error.
//
//   return {
//     header = {                -- the loose fields at the start of "_proj.dat"
//       startup = "",           -- start-up script, run once after the globals are set
//       run_mode = 0,           -- 0 play, 1 debugging preview, 2 page preview, 3 dialog preview
//                               -- (any other value is written as given)
//       folder = "",            -- project folder name (holds "Plugins" and "Scripts")
//       debug_window = false,   -- true or an integer: open the debug window in run mode 1
//       time = 0,               -- element 5, a time in seconds since 1970
//       element1 = 0, element4 = "", element6 = 0, element7 = "",  -- fields the player ignores
//     },
//     project = { Title = "Demo", WindowWidth = 800, ... },  -- CKivoraProjectInfo
//     pages = {                                               -- CKivoraMenuPage, in page order
//       { PageName = "Welcome", ObjectList = {
//           { kind = "Button", ObjectName = "Next", Rect = {10, 10, 110, 40}, Text = "Next",
//             events = { ["On Click"] = 'Page.Jump("Two");' } },
//         } },
//     },
//     dialogs = { { PageName = "About", DialogTitle = "About", ObjectList = {} } },  -- CKivoraMenuDialog
//     detect = { MissingAXTitle = "", ..., Technologies = { { Name = "", ... } } },  -- "_detect.dat"
//     fonts = { { FaceName = "Demo Sans", FontData = { file = "fonts/demo.ttf" } } }, -- "_fonts.dat"
//
//     -- For broken test data files; member names are "_proj.dat", "_detect.dat" and, with fonts,
//     -- "_fonts.dat":
//     omit = { "_detect.dat" },                 -- members left out
//     rename = { ["_proj.dat"] = "_PROJ.DAT" }, -- members stored under another name
//     wrong_password = { "_proj.dat" },         -- members encrypted with another password
//     page_count = 2501,                        -- the page count written in place of the real one
//     truncate_proj = 100,                      -- "_proj.dat" cut to its first 100 bytes
//   }
//
// Record tables (project, pages, dialogs, detect, fonts and every table inside them) take the
// field names of the record, as its Exchange passes them:
//   - integers from numbers (integer fields also take true and false), Bool fields from booleans,
//     texts from strings (any bytes), times from seconds since 1970;
//   - Rect fields from {left, top, right, bottom}, Size fields from {width, height};
//   - a record in place (Font, MenuManager, ...) from a table of its own fields;
//   - a list from an array of tables. An element is made of the list's element class, or of the
//     class named by its `class` key (e.g. class = "CKoMenuItem"), or, in object lists, of the
//     kind named by its `kind` key: Button, Label, Paragraph, Image, Flash, Video, Web, Input,
//     Hotspot, ListBox, ComboBox, Progress, Tree, RadioButton, RichText, CheckBox, SlideShow,
//     Grid, PDF, QuickTime, xButton, Plugin. A new object starts with its kind's defaults and
//     default events;
//   - text lists from arrays of strings; byte fields from a string or {file = "path"} (relative
//     to the description's folder);
//   - `events = { ["On Click"] = "script" }` on any record with an event list sets the script of
//     that event, adding the event when the record lacks it.
//
// Exit code 0 on success; 1 with a message naming the field (e.g.
// "pages[2].ObjectList[1].ObjectNam: unknown field") on any error, and then nothing is written.

#include <cstdio>
#include <exception>

#include "tools/project_builder/BuildDataFile.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: project_builder <description.lua> <out.cdd>\n");
        return 1;
    }
    try {
        builder::BuildDataFile(argv[1], argv[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "project_builder: %s: %s\n", argv[1], error.what());
        return 1;
    }
    return 0;
}
