// File state: what the data layer asks the file system to tell whether a file it read or wrote is still the
// same. A stamp is a file's identity and state (device, inode, size, modification and change time in
// nanoseconds); a change watch (Linux inotify) reports any change made to a file after the watch was set,
// by any program, before the change's write call returns. The profile cache (profile.cpp) checks both; the
// atomic writer (atomicfile.h) stamps what it wrote; the toolkit keeps decoded pictures by their stamp
// (toolkit/picture.h). The profile reader and the writer hold their open files in a Descriptor. Touches
// nothing but the file system.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <sys/types.h>
#include <unistd.h>

// An open file descriptor that closes itself.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    int fd_;
};

struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    int64_t modified = 0;
    int64_t changed = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of a regular file by its path (as QFile::encodeName gives it), or of an open file.
std::optional<FileStamp> stampOfPath(const QByteArray& path);
std::optional<FileStamp> stampOfOpenFile(int fd);

// The real-time clock in nanoseconds, the clock file times are taken from.
int64_t clockNow();

// File systems take file times from a coarse clock (a few milliseconds on Linux, two seconds on FAT), so a
// file changed again within one tick to the same size keeps its stamp. True when the moment `at` (clock
// time) lies more than two seconds after the file's last change, so that a copy of its bytes read then can
// be trusted by the stamp alone. The change time counts too: copying tools write a file and then set its
// modification time back.
bool settled(const FileStamp& stamp, int64_t at);

// The change watches of this process. A watch belongs to an open file (so it is on the very file that was
// read or written, even when its path changes at once); nothing when the system gives none or when the file
// lies on a network file system, whose other clients' changes the watch would not see.
namespace changeWatch {
std::optional<int> watch(int fd);
void release(int id);
// Calls `changed` for each watch that has seen a change since the last call; with -1 when changes may have
// been lost (the queue overflowed), so that every watch counts as changed.
void collect(void (*changed)(int id, void* context), void* context);
} // namespace changeWatch
