// dictbench: builds and streams dictionary files from the command line, and times both.
//
//   dictbench build LIST OUT.kzd   build from a word list or record source (one record a line)
//   dictbench stream FILE.kzd      print every headword and extra word as length, tab, word
//   dictbench time [LIST...]       table of build time, peak memory, sizes and streaming speed

#include "BenchSupport.h"
#include "dictionary/DictionaryMaintainer.h"
#include "dictionary/InputEngine.h"
#include "dictionary/KZDictionaryList.h"
#include "dictionary/RecordFileSource.h"
#include "platform/Files.h"
#include "platform/Paths.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Time runs this through a child process and reads the exit code, so a failed build must return
// something other than 0.
int Build(const std::string& list, const std::string& output) {
    bench::ReportingSource source("dictbench", list);
    if (!source.IsOpen()) {
        std::cerr << "dictbench: cannot read \"" << list << "\"\n";
        return 1;
    }
    const std::string name = platform::FileNameOfPath(list);
    return source.Build(LettersOnlyMap(), output, name, 1, 31, 100, false) ? 0 : 1;
}

// Streams every list of the dictionary, handing each word's length and text to emit.
template <typename Emit>
bool StreamWords(const std::string& path, Emit emit) {
    // An invalid dictionary ends here with its reason on standard error, before emit has been
    // called at all.
    auto list = KZDictionaryList::Create(path);
    if (!list->IsValid(0)) {
        std::cerr << "dictbench: \"" << path << "\": " << bench::RefusalText(*list, 0) << "\n";
        return false;
    }
    InputEngine engine(list.get(), 0);
    for (int length = 1; length < list->LengthSlots(0); ++length) {
        // Length 0 is never asked for, and a length that the engine cannot start is passed over
        // without ending the stream.
        if (!engine.Start(length)) continue;
        // Each length holds two runs of words, each closed by an entry whose first byte is 255.
        // The loop counts these ends, not words, so an empty run costs one pass and emit never
        // sees a marker.
        for (int ends = 0; ends < 2;) {
            if (engine.Next()[0] == 255)
                ++ends;
            else
                emit(length, engine.RawText());
        }
    }
    return true;
}

int Stream(const std::string& path) {
    std::string out;
    const bool ok = StreamWords(path, [&out](int length, const char* text) {
        out += std::to_string(length);
        out += '\t';
        out += text;
        out += '\n';
        // Output is gathered and written in pieces of a little over 65,536 bytes, which keeps
        // memory small however large the dictionary is. What remains after the last word is
        // written below.
        if (out.size() > (1 << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    });
    std::fwrite(out.data(), 1, out.size(), stdout);
    return ok ? 0 : 1;
}

// Takes the fastest of three runs, since other work on the machine can only slow a run down. The
// time covers opening and checking the dictionary as well as streaming: 300,000 words in 0.02 s
// give 15,000,000 a second, which Time prints as 15.00.
double StreamWordsPerSecond(const std::string& path, std::size_t& words) {
    double best = 0;
    for (int run = 0; run < 3; ++run) {
        std::size_t count = 0;
        const auto start = Clock::now();
        StreamWords(path, [&count](int, const char*) { ++count; });
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        best = std::max(best, double(count) / seconds);
        words = count;
        // Released after the clock has been read, so that letting go of the dictionary does not
        // count and the next run does not start with this one's still held.
        KZDictionaryList::ReleaseAll();
    }
    return best;
}

// Goes through the lists one at a time and prints a row for each that could be built. A list that
// is missing or fails to build makes the exit code 1, but the remaining lists are still measured.
int Time(std::vector<std::string> lists) {
    if (lists.empty()) lists = bench::LargeWordLists();
    const bench::WorkFolder work("dictbench");
    if (!work.IsMade()) {
        std::cerr << "dictbench: cannot make a work folder\n";
        return 1;
    }
    std::printf("%-26s %8s %9s %8s %7s %10s %8s %15s\n", "list", "words", "build ms", "peak MB", "kzd KB", "gzip -9 KB",
                "xz -9 KB", "stream Mwords/s");
    int status = 0;
    for (const std::string& list : lists) {
        const std::string name = std::filesystem::path(list).filename().string();
        const std::string letters = work.File(name + ".txt");
        const std::string kzd = work.File(name + ".kzd");
        if (!std::filesystem::exists(list)) {
            std::fprintf(stderr, "dictbench: \"%s\" not found\n", list.c_str());
            status = 1;
            continue;
        }
        // The build and both compressors read this same filtered file, so the sizes in a row
        // compare like with like.
        const std::size_t words = bench::WriteLettersOnly(list, letters, 2, 32);
        // The build runs in a process of its own, so its peak memory is free of what this process
        // has used for earlier lists. The build time therefore includes starting the program.
        const bench::ChildResult build = bench::RunChild({bench::SelfPath(), "build", letters, kzd});
        if (build.status != 0) {
            std::fprintf(stderr, "dictbench: building from \"%s\" failed\n", list.c_str());
            status = 1;
            continue;
        }
        // With -c the compressed data goes to standard output, where RunChild counts the bytes
        // without keeping them; that count is the size in the table.
        const bench::ChildResult gzip = bench::RunChild({"gzip", "-9", "-c", letters});
        const bench::ChildResult xz = bench::RunChild({"xz", "-9", "-c", letters});
        std::size_t streamed = 0;
        // StreamWords takes paths in the system's text, while the file_size call below needs the
        // name as the operating system has it, so kzd itself stays unconverted.
        const double rate = StreamWordsPerSecond(platform::PathFromSystem(kzd), streamed);
        std::printf("%-26s %8zu %9.0f %8.1f %7.0f %10.0f %8.0f %15.2f\n", name.c_str(), words, build.seconds * 1000,
                    build.peakKilobytes / 1024.0, std::filesystem::file_size(kzd) / 1024.0, gzip.outputBytes / 1024.0,
                    xz.outputBytes / 1024.0, rate / 1e6);
    }
    return status;
}

int Usage() {
    std::cerr << "usage: dictbench build LIST OUT.kzd | stream FILE.kzd | time [LIST...]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    platform::TakeFileSizeLimitAsWriteFailure();
    // The command line names files as the operating system does; the dictionary code takes
    // paths in the system's text.
    const std::vector<std::string> args(argv + 1, argv + argc);
    using platform::PathFromSystem;
    if (args.size() == 3 && args[0] == "build") return Build(PathFromSystem(args[1]), PathFromSystem(args[2]));
    if (args.size() == 2 && args[0] == "stream") return Stream(PathFromSystem(args[1]));
    // The list names stay unconverted here, because Time hands them to std::filesystem and file
    // streams; the child it starts converts its own arguments in the build branch above.
    if (!args.empty() && args[0] == "time") return Time(std::vector<std::string>(args.begin() + 1, args.end()));
    return Usage();
}
