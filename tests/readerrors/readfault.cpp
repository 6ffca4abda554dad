// Read faults for the read-error tests: a library loaded with LD_PRELOAD that stands in for read() and
// lets a test make the reads of one file fail with EIO, end early (at half the file, as a short read from a
// failing medium), or see the file rewritten in place between the reader's stat and its first byte (as an
// editor that saves at that moment). The test names the file by the end of its path and says how many
// readings (a read from the start of the file begins one) the fault hits; -1 hits every one. Every other
// read goes straight to the C library.
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <dlfcn.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum Fault { None = 0, Eio = 1, Short = 2, Changed = 3 };

using ReadFunction = ssize_t (*)(int, void*, size_t);

ReadFunction realRead()
{
    static const auto function = reinterpret_cast<ReadFunction>(dlsym(RTLD_NEXT, "read"));
    return function;
}

struct State {
    std::mutex lock;
    std::string pathEnd;
    Fault fault = None;
    int remaining = 0;
    std::string replacement;
    bool replacementFirst = true; // Changed alternates between two contents, so each rewrite is a change
    std::map<int, Fault> reading; // by descriptor: the fault of the reading it is in
    int made = 0;
};

State& state()
{
    static State* s = new State; // never destroyed: reads may come while the process ends
    return *s;
}

std::atomic<bool> armed{false};

std::string pathOf(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[PATH_MAX];
    const ssize_t length = ::readlink(link, path, sizeof path - 1);
    return length > 0 ? std::string(path, size_t(length)) : std::string();
}

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

void rewriteInPlace(const std::string& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return;
    for (size_t at = 0; at < bytes.size();) {
        const ssize_t written = ::write(fd, bytes.data() + at, bytes.size() - at);
        if (written <= 0)
            break;
        at += size_t(written);
    }
    ::close(fd);
}

// The fault of this read, deciding it anew at the start of each reading of the file. Leaves errno as it was:
// the descriptor may be a pipe or an event counter, where the position asked for is an error.
Fault faultOf(int fd)
{
    const int error = errno;
    const off_t at = ::lseek(fd, 0, SEEK_CUR);
    errno = error;
    State& s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    if (at > 0) {
        auto it = s.reading.find(fd);
        return it == s.reading.end() ? None : it->second;
    }
    s.reading.erase(fd);
    if (s.fault == None || s.remaining == 0 || !endsWith(pathOf(fd), s.pathEnd))
        return None;
    if (s.remaining > 0)
        --s.remaining;
    ++s.made;
    s.reading[fd] = s.fault;
    if (s.fault == Changed) {
        std::string bytes = s.replacement;
        if (!s.replacementFirst)
            bytes += "\r\n; ein zweites Mal gespeichert\r\n";
        s.replacementFirst = !s.replacementFirst;
        rewriteInPlace(pathOf(fd), bytes);
    }
    return s.fault;
}

ssize_t faultyRead(int fd, void* buffer, size_t count)
{
    if (!armed.load(std::memory_order_relaxed))
        return realRead()(fd, buffer, count);
    switch (faultOf(fd)) {
    case Eio:
        errno = EIO;
        return -1;
    case Short: {
        struct stat st;
        const off_t at = ::lseek(fd, 0, SEEK_CUR);
        if (at < 0 || ::fstat(fd, &st) != 0)
            return realRead()(fd, buffer, count);
        const off_t half = st.st_size / 2;
        if (at >= half)
            return 0;
        return realRead()(fd, buffer, std::min(count, size_t(half - at)));
    }
    default:
        return realRead()(fd, buffer, count);
    }
}

} // namespace

extern "C" {

// The fault for the readings of files whose path ends in `pathEnd` (0 none, 1 EIO, 2 short, 3 changed in
// place to the `size` bytes of `replacement`), for the next `times` readings (-1 all of them).
__attribute__((visibility("default"))) void fabelkraftReadFault(const char* pathEnd, int fault, int times,
                                                                const char* replacement, size_t size)
{
    State& s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    s.pathEnd = pathEnd ? pathEnd : "";
    s.fault = Fault(fault);
    s.remaining = times;
    s.replacement = replacement ? std::string(replacement, size) : std::string();
    s.replacementFirst = true;
    s.reading.clear();
    s.made = 0;
    armed.store(s.fault != None);
}

// How many readings the fault has hit since it was set.
__attribute__((visibility("default"))) int fabelkraftReadFaultsMade()
{
    State& s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    return s.made;
}

__attribute__((visibility("default"))) ssize_t read(int fd, void* buffer, size_t count)
{
    return faultyRead(fd, buffer, count);
}

__attribute__((visibility("default"))) ssize_t __read_chk(int fd, void* buffer, size_t count, size_t)
{
    return faultyRead(fd, buffer, count);
}

} // extern "C"
