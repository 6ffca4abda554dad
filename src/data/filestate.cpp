/*
 * Takes stamps of regular files and keeps a count of users for each inotify watch. Both stamp
 * functions end in stampOf, so a stamp taken by path equals one taken from the open file as long
 * as nothing changed. The changeWatch functions pass on to one Watches object per thread, so an id
 * must be released and collected on the thread that got it.
 */
#include "filestate.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <unordered_map>

namespace {

int64_t nanoseconds(const timespec& time)
{
    return int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

std::optional<FileStamp> stampOf(const struct stat& st)
{
    if (!S_ISREG(st.st_mode))
        return std::nullopt;
    return FileStamp{st.st_dev, st.st_ino, st.st_size, nanoseconds(st.st_mtim), nanoseconds(st.st_ctim)};
}

// File systems whose files other machines change without this kernel seeing it.
bool isNetworkFileSystem(int fd)
{
    struct statfs fs;
    // An unknown file system counts as a network one: the caller then gets no watch, rather than
    // one that might miss changes.
    if (fstatfs(fd, &fs) != 0)
        return true;
    // Where long has 32 bits, a magic number with the top bit set arrives negative; the cast lets
    // it match the constants below.
    switch (static_cast<unsigned long>(fs.f_type)) {
    case NFS_SUPER_MAGIC:
    case SMB_SUPER_MAGIC:
    case 0xFF534D42: // CIFS
    case 0xFE534D42: // SMB2
    case 0x65735546: // FUSE (sshfs and the like)
    case V9FS_MAGIC:
    case CEPH_SUPER_MAGIC:
    case AFS_SUPER_MAGIC:
    case CODA_SUPER_MAGIC:
    case 0x013111A8: // IBRIX
    case 0x47504653: // GPFS
    case 0x0BD00BD0: // Lustre
        return true;
    default:
        return false;
    }
}

// IN_ATTRIB also reports a file deleted while it is still open somewhere, as its link count
// changes; IN_DELETE_SELF comes only once the file itself is gone.
constexpr uint32_t kChanges = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVE_SELF | IN_DELETE_SELF;

class Watches {
public:
    std::optional<int> watch(int fileFd)
    {
        if (!open() || isNetworkFileSystem(fileFd))
            return std::nullopt;
        char path[64];
        // inotify takes only paths, and this one leads to the open file itself, even after its
        // name was given to another file.
        std::snprintf(path, sizeof path, "/proc/self/fd/%d", fileFd);
        const int id = inotify_add_watch(fd_, path, kChanges);
        if (id < 0)
            return std::nullopt;
        ++users_[id]; // the same file watched twice gives the same id
        return id;
    }

    void release(int id)
    {
        auto it = users_.find(id);
        // With two users, the first release only lowers the count to 1; the second removes the
        // watch. An unknown id is ignored.
        if (it == users_.end() || --it->second > 0)
            return;
        users_.erase(it);
        inotify_rm_watch(fd_, id);
    }

    void collect(void (*changed)(int id, void* context), void* context)
    {
        if (fd_ < 0)
            return;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(fd_, buffer, sizeof buffer);
            if (got <= 0)
                return; // EAGAIN: nothing more
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // An id can come several times in one call, and once more after its release, since
                // removing a watch queues an event of its own.
                changed((event->mask & IN_Q_OVERFLOW) ? -1 : event->wd, context);
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    bool open()
    {
        if (fd_ < 0 && !failed_) {
            fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
            // A refusal is remembered, so this thread does not ask again and does without watches.
            failed_ = fd_ < 0;
        }
        return fd_ >= 0;
    }

    int fd_ = -1;
    bool failed_ = false;
    std::unordered_map<int, int> users_;
};

// Never destroyed: the profile cache may release its watches while the process ends. One a thread, as
// the profile caches that use them.
Watches& watches()
{
    thread_local Watches* instance = new Watches;
    return *instance;
}

} // namespace

std::optional<FileStamp> stampOfPath(const QByteArray& path)
{
    struct stat st;
    if (::stat(path.constData(), &st) != 0)
        return std::nullopt;
    return stampOf(st);
}

std::optional<FileStamp> stampOfOpenFile(int fd)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    return stampOf(st);
}

int64_t clockNow()
{
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return nanoseconds(now);
}

bool settled(const FileStamp& stamp, int64_t at)
{
    constexpr int64_t kSettleTime = 2'000'000'000;
    // A file last changed at 10 s is not settled at 12 s exactly, only after it; a change time in
    // the future is not settled either.
    return at - std::max(stamp.modified, stamp.changed) > kSettleTime;
}

namespace changeWatch {

std::optional<int> watch(int fd) { return watches().watch(fd); }
void release(int id) { watches().release(id); }
void collect(void (*changed)(int id, void* context), void* context) { watches().collect(changed, context); }

} // namespace changeWatch
