// Reads every entry of a 20 MB archive of mixed files (text that deflates and
// noise that is stored, half of them encrypted) through the engine's reader,
// and the same archive through Info-ZIP's "unzip -p" into /dev/null, in the
// same run; prints MB/s for both and their ratio.
//
//   zip_read_bench [repetitions, default 5]
#include "engine/resources/MC_ZIP_WRITER.h"
#include "engine/resources/MR_ZIP_ARCHIVE.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

using namespace MRV;
using Clock = std::chrono::steady_clock;

namespace
{
    const char* const kPassword = "bench-password";
    constexpr size_t kEntrySize = 100 * 1024;
    constexpr int kEntries = 200;

    std::string fEntryBytes(int index)
    {
        std::string bytes(kEntrySize, '\0');
        unsigned seed = 12345u + static_cast<unsigned>(index);
        bool text = index % 2 == 0;
        for (size_t i = 0; i < bytes.size(); ++i)
        {
            seed = seed * 1664525u + 1013904223u;
            // Text: a small alphabet with runs, so it deflates about 3:1.
            bytes[i] = text ? static_cast<char>("  aeinorst\n<>/=\"0123"[(seed >> 24) % 20]) : static_cast<char>(seed >> 24);
        }
        return bytes;
    }

    bool fMakeArchive(const std::string& path, size_t& totalBytes)
    {
        MC_ZIP_WRITER writer;
        if (!writer.fOpen(path))
            return false;
        totalBytes = 0;
        for (int i = 0; i < kEntries; ++i)
        {
            std::string bytes = fEntryBytes(i);
            bool encrypted = (i / 2) % 2 == 0;
            std::string name = "data/file" + std::to_string(i) + (i % 2 ? ".bin" : ".xml");
            if (!writer.fAddEntry(name, bytes.data(), bytes.size(), encrypted ? kPassword : ""))
                return false;
            totalBytes += bytes.size();
        }
        return writer.fClose();
    }

    double fSeconds(Clock::time_point start)
    {
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
}

int main(int argc, char** argv)
{
    int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::string folder = (std::filesystem::temp_directory_path() / ("zip-bench-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(folder);
    std::string archive = folder + "/mixed";
    size_t totalBytes = 0;
    if (!fMakeArchive(archive, totalBytes))
    {
        std::fprintf(stderr, "cannot write the benchmark archive\n");
        return 1;
    }
    bool haveUnzip = std::system("command -v unzip >/dev/null 2>&1") == 0;
    std::string unzipCommand = "unzip -qq -P '" + std::string(kPassword) + "' -p '" + archive + "' >/dev/null";

    double oursBest = 1e9;
    double unzipBest = 1e9;
    for (int r = 0; r < repetitions; ++r)
    {
        Clock::time_point start = Clock::now();
        size_t seen = 0;
        int read = fReadAllZipEntries(archive, kPassword,
                                      [&seen](const std::string&, const MS_ZIP_DATA& data) { seen += data.size; });
        oursBest = std::min(oursBest, fSeconds(start));
        if (read != kEntries || seen != totalBytes)
        {
            std::fprintf(stderr, "engine reader read %d entries, %zu bytes\n", read, seen);
            return 1;
        }
        if (haveUnzip)
        {
            start = Clock::now();
            if (std::system(unzipCommand.c_str()) != 0)
            {
                std::fprintf(stderr, "unzip failed\n");
                return 1;
            }
            unzipBest = std::min(unzipBest, fSeconds(start));
        }
    }
    std::filesystem::remove_all(folder);

    double megabytes = static_cast<double>(totalBytes) / (1024.0 * 1024.0);
    std::printf("archive: %d entries, %.1f MB uncompressed, best of %d runs\n", kEntries, megabytes, repetitions);
    std::printf("engine reader: %8.1f MB/s\n", megabytes / oursBest);
    if (!haveUnzip)
    {
        std::printf("unzip -p:      not installed\n");
        return 0;
    }
    std::printf("unzip -p:      %8.1f MB/s\n", megabytes / unzipBest);
    std::printf("ratio (engine / unzip): %.2f\n", unzipBest / oursBest);
    return 0;
}
