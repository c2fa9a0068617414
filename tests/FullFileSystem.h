#pragma once
// A small file system of the running test's own, mounted on a folder and filled to the last byte,
// so that a write there fails with "No space left on device" as on a full disk. Mounting needs
// the right to make a mount namespace of the process's own (root); where the machine refuses it,
// Mounted() is false and Refusal() says why, for the test to skip. The process keeps its own
// namespace afterwards: the file system is unmounted when the object goes, and nothing is ever
// mounted where the rest of the machine sees it.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

class FullFileSystem {
public:
    static constexpr const char* kSize = "256k";

    // The folder is made; earlier files (say, a document to save over) are copied in before the
    // rest of the space is taken.
    FullFileSystem(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& earlier = {})
        : folder_(folder) {
        std::filesystem::create_directories(folder_);
        if (!MakeOwnNamespace()) return;
        const std::string options = std::string("size=") + kSize;
        if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            refusal_ = std::string("mounting a small file system: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
        for (const auto& file : earlier) std::filesystem::copy_file(file, folder_ / file.filename());
        Fill();
    }
    ~FullFileSystem() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    FullFileSystem(const FullFileSystem&) = delete;
    FullFileSystem& operator=(const FullFileSystem&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Refusal() const { return refusal_; }
    std::string operator/(const std::string& name) const { return (folder_ / name).string(); }
    // The file that takes the space left; a test that expects only its own files there leaves it out.
    static constexpr const char* kBallast = "ballast";
    // Gives the space back, for a write that is now to succeed.
    void Empty() { std::filesystem::remove(folder_ / kBallast); }
    // What the system says of a write to a full disk.
    static std::string Reason() { return std::strerror(ENOSPC); }

private:
    bool MakeOwnNamespace() {
        static std::string refused = [] {
            if (::unshare(CLONE_NEWNS) != 0)
                return std::string("making a mount namespace of its own: ") + std::strerror(errno);
            // Mounts made from here on stay in this process's namespace.
            if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return std::string("keeping mounts private: ") + std::strerror(errno);
            return std::string();
        }();
        refusal_ = refused;
        return refused.empty();
    }

    void Fill() {
        const int fd = ::open((folder_ / kBallast).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        const std::vector<char> block(kBlock);
        while (::write(fd, block.data(), block.size()) > 0) {}
        ::close(fd);
    }

    static constexpr std::size_t kBlock = 4096;
    std::filesystem::path folder_;
    bool mounted_ = false;
    std::string refusal_;
};
