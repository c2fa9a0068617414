/*
 * Gives the fuzz targets one temporary folder per process and a way to stop on a failed check. The
 * first call that needs the folder creates it and points the home and settings variables into it,
 * so a target should write its scratch file before running code that reads settings.
 */
#include "FuzzSupport.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fuzz {

namespace {

class Scratch {
public:
    Scratch() {
        // mkdtemp writes the final name over the X's, so this must be a writable array.
        char pattern[] = "/tmp/lv-fuzz-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        if (made == nullptr) Trap("no scratch folder");
        path_ = made;
        const std::string home = path_ + "/home";
        std::filesystem::create_directories(home + "/config");
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
        ::setenv("LORIVANE_SETTINGS_FILE", (home + "/settings.lvs").c_str(), 1);
    }
    ~Scratch() {
        // The error code keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

const std::string& ScratchFolder() {
    static const Scratch scratch;
    return scratch.Path();
}

std::string WriteScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    return WriteScratchFile(name, std::string_view(reinterpret_cast<const char*>(data), size));
}

std::string WriteScratchFile(const std::string& name, std::string_view text) {
    const std::string path = ScratchFolder() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    // Checked after close, so a failed flush is caught as well.
    if (!out) Trap("cannot write " + path);
    return path;
}

void Trap(const std::string& reason) {
    std::fprintf(stderr, "fuzz: %s\n", reason.c_str());
    // Aborting skips static destructors, so the scratch folder and its last input remain.
    std::abort();
}

}  // namespace fuzz
