// Writes its arguments (after the first, which names the output file) one per line, each line
// the argument's length, a colon and its bytes; renames into place so readers see all or nothing.
#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::string target = argv[1];
    const std::string partial = target + ".partial";
    std::FILE* out = std::fopen(partial.c_str(), "wb");
    if (!out) return 3;
    for (int i = 2; i < argc; ++i) std::fprintf(out, "%zu:%s\n", std::strlen(argv[i]), argv[i]);
    if (std::fclose(out) != 0) return 4;
    return std::rename(partial.c_str(), target.c_str()) == 0 ? 0 : 5;
}
