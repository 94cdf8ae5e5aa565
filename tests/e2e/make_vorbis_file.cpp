// Writes the Ogg Vorbis file of the Audio library's end-to-end case: half a second of a tone with
// three comments, one of them a name the tag table does not know and one with trailing commas.
#include <cstdio>

#include "tests/platform/audio/SoundFiles.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_vorbis_file <out.ogg>\n");
        return 2;
    }
    const Bytes data = MakeVorbis(500, {"TITLE=A tone", "album=lower case", "ARTIST=Kivora,,"});
    return !data.empty() && WriteFileBytes(argv[1], data) ? 0 : 1;
}
