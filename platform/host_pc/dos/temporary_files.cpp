// The temporary files of AH=5Ah: names the host chooses so that they can be told from every
// other file, removed when a signal ends the run or the run exits with one still there, and,
// when a killed run left one, removed by the next run that makes one in the same folder.
//
// A name is "~" and seven base-32 digits of the process id, then ".$" and two digits counting
// the run's files: "~0001A2B.$03". A file of that form is stale when its process is gone and
// nobody holds the lock that each run keeps on its temporary file while it writes it.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dos.h"
#include "host_common/pending_removal.h"

using namespace host::board;

namespace host::dos {
namespace {

constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
constexpr int kPidDigits = 7;
constexpr int kSlots = 8;
constexpr int kCleanedSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

// Reached from a signal handler: plain data, an entry published by `used` after it is filled.
struct Temporary {
    volatile sig_atomic_t used = 0;
    int directory_fd = -1;
    char name[kTemporaryNameLength + 1] = {};
    dev_t device = 0;
    ino_t inode = 0;
    pid_t owner = 0;  // a forked child that ends leaves its parent's files alone
};
Temporary temporaries[kSlots];

int DigitValue(char c) {
    const char* at = strchr(kDigits, c);
    return c != 0 && at ? int(at - kDigits) : -1;
}

// The process id a temporary name carries; -1 when the name is not one of ours.
long PidOfTemporaryName(const char* name) {
    if (strlen(name) != size_t(kTemporaryNameLength) || name[0] != '~' || name[8] != '.' || name[9] != '$')
        return -1;
    long pid = 0;
    for (int i = 1; i <= kPidDigits; ++i) {
        int digit = DigitValue(name[i]);
        if (digit < 0) return -1;
        pid = pid * 32 + digit;
    }
    if (DigitValue(name[10]) < 0 || DigitValue(name[11]) < 0) return -1;
    return pid;
}

bool ProcessGone(long pid) { return pid > 0 && kill(pid_t(pid), 0) != 0 && errno == ESRCH; }

// Async-signal-safe: getpid and unlinkat only.
void RemoveAll() {
    pid_t us = getpid();
    for (Temporary& t : temporaries) {
        if (!t.used || t.owner != us) continue;
        t.used = 0;
        unlinkat(t.directory_fd, t.name, 0);
    }
}

// The files of replacements that the host's own output (the capture's images) has under way
// go too: those handlers stand back where these are installed already.
void OnEndingSignal(int number) {
    RemoveAll();
    host_common::RemovePendingFiles();
    signal(number, SIG_DFL);
    raise(number);
}

}  // namespace

void TemporaryName(uint32_t sequence, char name[kTemporaryNameLength + 1]) {
    uint32_t pid = uint32_t(getpid());
    name[0] = '~';
    for (int i = kPidDigits; i >= 1; --i, pid /= 32) name[i] = kDigits[pid % 32];
    name[8] = '.';
    name[9] = '$';
    name[10] = kDigits[(sequence / 32) % 32];
    name[11] = kDigits[sequence % 32];
    name[12] = 0;
}

bool IsTemporaryName(const char* name) { return PidOfTemporaryName(name) >= 0; }

void RemoveStaleTemporaries(const std::string& host_dir) {
    const std::vector<std::string>* listing = FolderListing(host_dir);
    if (!listing) return;
    int directory_fd = -1;  // opened at the first left-over file
    bool removed = false;
    for (const std::string& name : *listing) {
        long pid = PidOfTemporaryName(name.c_str());
        if (pid < 0 || pid == long(getpid()) || !ProcessGone(pid)) continue;
        if (directory_fd < 0) directory_fd = open(host_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (directory_fd < 0) return;
        int fd = openat(directory_fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st;
        // A run in another process-id namespace may have that number: it holds its lock.
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0)
            removed = unlinkat(directory_fd, name.c_str(), 0) == 0 || removed;
        close(fd);
    }
    if (directory_fd >= 0) close(directory_fd);
    if (removed) ForgetFolderListing(host_dir);
}

void RegisterTemporary(const std::string& host_dir, const char* name, int fd, const struct stat& st) {
    flock(fd, LOCK_EX | LOCK_NB);
    for (Temporary& t : temporaries) {
        if (t.used) continue;
        if (t.directory_fd >= 0) close(t.directory_fd);
        t.directory_fd = open(host_dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (t.directory_fd < 0) return;
        memcpy(t.name, name, sizeof t.name);
        t.device = st.st_dev;
        t.inode = st.st_ino;
        t.owner = getpid();
        t.used = 1;
        return;
    }
}

void ForgetTemporary(const struct stat& st) {
    for (Temporary& t : temporaries)
        if (t.used && t.device == st.st_dev && t.inode == st.st_ino) t.used = 0;
}

void RemoveTemporaries() { RemoveAll(); }

void TemporaryCleanupSignals(sigset_t& set) {
    sigemptyset(&set);
    for (int number : kCleanedSignals) sigaddset(&set, number);
}

void InstallTemporaryCleanup() {
    static bool at_exit_set = false;
    if (!at_exit_set) atexit(RemoveAll);  // a front end that ends the process itself
    at_exit_set = true;
    struct sigaction action {};
    action.sa_handler = OnEndingSignal;
    sigemptyset(&action.sa_mask);
    for (int number : kCleanedSignals) {
        struct sigaction previous {};
        // A signal the caller of the program ignores stays ignored (nohup).
        if (sigaction(number, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
        sigaction(number, &action, nullptr);
    }
}

}  // namespace host::dos
