// project_builder: turns a project description into a data file (".cdd") for the player.
// A test and build tool: the end-to-end tests and the demo project are made with it.
//
//   project_builder <description.lua> <out.cdd>
//
// The description is a Lua file that returns a table. Every field may be left out and then takes
// its default (0, false or an empty text); a field the builder does not know is an error.
//
//   return {
//     header = {                -- the project file's header fields
//       startup = "",           -- start-up script, run once after the globals are set
//       run_mode = 0,           -- 0 play, 1 debugging preview, 2 page preview, 3 dialog preview
//                               -- (any other value is written as given)
//       folder = "",            -- project folder name (holds "Plugins" and "Scripts")
//       debug_window = false,   -- true or an integer: open the debug window in run mode 1
//       time = 0,               -- element 5, a time in seconds since 1970
//       element1 = 0, element4 = "", element6 = 0, element7 = "",  -- fields the player ignores
//     },
//     detect = {                -- the missing-technology dialog's texts ("_detect.dat")
//       title = "", message = "", abort = "", ignore = "", help = "",
//       help_button = false,    -- true or an integer: show the help button
//       help_url = "",
//     },
//     -- For broken test data files; each names members the builder writes
//     -- ("_proj.dat", "_detect.dat"):
//     omit = { "_detect.dat" },               -- members left out
//     rename = { ["_proj.dat"] = "_PROJ.DAT" }, -- members stored under another name
//     wrong_password = { "_proj.dat" },       -- members encrypted with another password
//   }
//
// The description runs with Lua's standard libraries, so it can compute values, e.g. long texts
// with string.rep. Exit code 0 on success; 1 with a message naming the field on any error.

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
