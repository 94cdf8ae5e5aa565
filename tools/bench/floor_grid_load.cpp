// floor_grid_load: the floor of loading a delimited file into a grid. It reads the file line by
// line and splits every line at the delimiter into stored field texts, the essential work of the
// grid's loader, and does nothing else (no cells, no window).
//
//   floor_grid_load <file> <results>
//
// Reads once, then again while less than 2 s have passed (3 times at most), and writes
// "load <seconds>" (the median), "rows" and "fields" (of the last reading).
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tools/bench/BenchClock.h"
#include "tools/bench/Floor.h"

namespace {

struct Table {
    std::vector<std::vector<std::string>> rows;
    size_t fields = 0;
};

bool ReadTable(const char* path, char delimiter, Table& table)
{
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return false;
    std::string line;
    char buffer[65536];
    auto endLine = [&] {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> fields;
        size_t start = 0;
        for (size_t at = line.find(delimiter); at != std::string::npos; at = line.find(delimiter, start)) {
            fields.emplace_back(line, start, at - start);
            start = at + 1;
        }
        fields.emplace_back(line, start);
        table.fields += fields.size();
        table.rows.push_back(std::move(fields));
        line.clear();
    };
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        for (size_t i = 0; i < read; ++i) {
            if (buffer[i] == '\n')
                endLine();
            else
                line.push_back(buffer[i]);
        }
    }
    if (!line.empty())
        endLine();
    std::fclose(file);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    std::vector<double> times;
    Table table;
    const double started = bench::Clock();
    while (times.empty() || (times.size() < 3 && bench::Clock() - started < 2.0)) {
        table = Table();
        const double start = bench::Clock();
        if (!ReadTable(argv[1], ',', table)) {
            std::fprintf(stderr, "floor_grid_load: cannot read %s\n", argv[1]);
            return 1;
        }
        times.push_back(bench::Clock() - start);
    }
    const std::string text = bench::ResultLine("load", bench::Median(times)) +
                             bench::ResultLine("rows", static_cast<double>(table.rows.size())) +
                             bench::ResultLine("fields", static_cast<double>(table.fields));
    return bench::WriteResults(argv[2], text) ? 0 : 1;
}
