// floor_gridload: the floor of loading a large delimited file into a grid. It does only what such a
// load cannot avoid: reads the whole file and splits it into lines and fields, one string a field.
//
//   floor_gridload <file> <results>
//
// Loads 1 time to warm up, then 5 times, and writes "load <seconds>" (their median) and "cells
// <count>".
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/bench/BenchClock.h"
#include "tools/bench/Floor.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

bool ReadAndSplit(const char* path, Rows& rows)
{
    rows.clear();
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return false;
    std::string text;
    char buffer[1 << 16];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);
    std::fclose(file);

    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        size_t stop = end > start && text[end - 1] == '\r' ? end - 1 : end;
        std::vector<std::string>& fields = rows.emplace_back();
        size_t field = start;
        for (size_t i = start; i <= stop; ++i) {
            if (i == stop || text[i] == ',') {
                fields.emplace_back(text, field, i - field);
                field = i + 1;
            }
        }
        start = end + 1;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: floor_gridload <file> <results>\n");
        return 2;
    }
    Rows rows;
    if (!ReadAndSplit(argv[1], rows)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<double> loads;
    for (int i = 0; i < 5; ++i) {
        const double start = bench::Clock();
        ReadAndSplit(argv[1], rows);
        loads.push_back(bench::Clock() - start);
    }
    std::sort(loads.begin(), loads.end());
    size_t cells = 0;
    for (const auto& fields : rows)
        cells += fields.size();
    return bench::WriteResults(argv[2], bench::ResultLine("load", loads[loads.size() / 2]) +
                                            bench::ResultLine("cells", static_cast<double>(cells)))
               ? 0
               : 1;
}
