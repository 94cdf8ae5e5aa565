// fuzz_member_seeds <data file> <folder>: writes the data file's members "_proj.dat", "_detect.dat"
// and "_fonts.dat" as they are after unzipping, for the member targets' seed corpora.
#include "util/ArchiveMember.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_member_seeds <data file> <folder>\n");
        return 1;
    }
    for (const char* member : {"_proj.dat", "_detect.dat", "_fonts.dat"}) {
        std::vector<BYTE> data;
        if (ReadArchiveMember(argv[1], member, data) != ArchiveMemberResult::kRead)
            continue;
        const std::string path = std::string(argv[2]) + "/" + member;
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr || std::fwrite(data.data(), 1, data.size(), file) != data.size()) {
            std::fprintf(stderr, "fuzz_member_seeds: cannot write %s\n", path.c_str());
            return 1;
        }
        std::fclose(file);
    }
    return 0;
}
