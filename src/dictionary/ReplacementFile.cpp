/*
 * Lets a caller write a new version of a file through a temporary one in the same folder, which a
 * rename then puts in the target's place. The constructor opens the stream, the caller writes to
 * it, and Commit finishes the work. A null stream_ marks an object that never opened or is already
 * finished, so Commit then returns false and the destructor removes nothing.
 */
#include "dictionary/ReplacementFile.h"

#include <algorithm>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

mode_t CurrentUmask()
{
    // umask returns the old mask only while setting a new one, so a second call must put it back.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

} // namespace

std::string PortablePath(const std::string& path)
{
    std::string portable = path;
    std::replace(portable.begin(), portable.end(), '\\', '/');
    return portable;
}

ReplacementFile::ReplacementFile(const std::string& target) : target_(PortablePath(target))
{
    const std::size_t slash = target_.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target_.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
    // For a/b.txt this gives a/.b.txt.XXXXXX; sharing the folder keeps the rename within one
    // directory.
    std::string pattern = folder + "." + name + ".XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = ::mkstemp(buffer.data());
    if (fd < 0)
        return;
    temporary_ = buffer.data();
    stream_ = ::fdopen(fd, "w+b");
    if (!stream_) {
        ::close(fd);
        ::unlink(temporary_.c_str());
    }
}

ReplacementFile::~ReplacementFile()
{
    Discard();
}

void ReplacementFile::Discard()
{
    if (!stream_)
        return;
    std::fclose(stream_);
    stream_ = nullptr;
    ::unlink(temporary_.c_str());
}

bool ReplacementFile::Commit()
{
    if (!stream_)
        return false;
    // mkstemp makes the file private; a dictionary gets the permissions of any new file.
    const bool flushed = std::fflush(stream_) == 0 &&
                         ::fchmod(::fileno(stream_), 0666 & ~CurrentUmask()) == 0 &&
                         ::fsync(::fileno(stream_)) == 0;
    // The stream is closed even after a failed flush, and a failed close also prevents the rename.
    const bool closed = std::fclose(stream_) == 0;
    stream_ = nullptr;
    if (flushed && closed && std::rename(temporary_.c_str(), target_.c_str()) == 0)
        return true;
    ::unlink(temporary_.c_str());
    return false;
}
