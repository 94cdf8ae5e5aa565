// Reads the project file of a data file several times over and prints what one reading costs, in
// all and per page: the measure of how fast the player reads a project (the player itself runs the
// same reader after extracting the same member). The first reading is printed apart: it grows the
// fresh process's heap, as the player's one reading does, where the later ones reuse what the
// previous reading freed. Nothing is checked here; it only times.
//
//   read_project <data file> [rounds]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/ProjectArchive.h"
#include "core/ProjectData.h"
#include "platform/classlib/file.h"

namespace {

double Seconds()
{
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: read_project <data file> [rounds]\n");
        return 2;
    }
    const int nRounds = argc == 3 ? std::max(1, std::atoi(argv[2])) : 20;

    std::vector<double> extract, read;
    int nPages = 0;
    size_t nBytes = 0;
    for (int round = 0; round < nRounds; ++round) {
        const double start = Seconds();
        std::vector<BYTE> data;
        if (ReadArchiveMember(argv[1], kProjectMember, data) != ArchiveMemberResult::kRead) {
            std::fprintf(stderr, "read_project: %s holds no readable project file\n", argv[1]);
            return 1;
        }
        const double extracted = Seconds();
        CProjectData project;
        CMemFile file(data.data(), static_cast<UINT>(data.size()));
        CString strFailure;
        if (!project.ReadFrom(file, strFailure)) {
            std::fprintf(stderr, "read_project: %s\n", strFailure.GetString());
            return 1;
        }
        read.push_back(Seconds() - extracted);
        extract.push_back(extracted - start);
        nPages = static_cast<int>(project.m_pages.GetCount());
        nBytes = data.size();
    }
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    const double readMedian = median(read);
    const int nDivisor = std::max(nPages, 1);
    std::printf("pages %d, project file %zu bytes, %d rounds\n", nPages, nBytes, nRounds);
    std::printf("first:  extract %.3f ms, read %.3f ms, %.1f us a page\n", extract[0] * 1e3, read[0] * 1e3,
                read[0] * 1e6 / nDivisor);
    std::printf("median: extract %.3f ms, read %.3f ms, %.1f us a page (fastest read %.3f ms)\n",
                median(extract) * 1e3, readMedian * 1e3, readMedian * 1e6 / nDivisor,
                *std::min_element(read.begin(), read.end()) * 1e3);
    return 0;
}
