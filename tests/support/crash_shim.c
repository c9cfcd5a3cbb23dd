/* Fault injection for the crash tests, loaded with LD_PRELOAD into a
 * program that changes the files of one folder (KORRIMO_CRASH_DIR).
 *
 * KORRIMO_CRASH_AT=N: the N-th call that changes a file of the folder (an
 * open that may create or cut, a write, a rename, a removal, a cut, a link)
 * is made, and the process is then killed with SIGKILL.
 * KORRIMO_FULL_AT=N: the disk is full from the N-th write that makes a file
 * of the folder longer: that write stores half its bytes, every later one
 * that makes a file longer fails with ENOSPC. Writes within a file's length
 * need no room, as on a real disk, so what a program puts back still fits.
 *
 * Calls elsewhere (the standard streams, libraries, other folders) are
 * neither counted nor touched. */
#define _GNU_SOURCE
/* The wrappers take the names that fortified headers define inline. */
#undef _FORTIFY_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

static long changes;
static long growingWrites;

static long Setting(const char* name) {
  const char* value = getenv(name);
  return value != NULL ? strtol(value, NULL, 10) : 0;
}

/* The watched folder, resolved once, with a trailing slash. */
static const char* Folder(void) {
  static char folder[PATH_MAX + 1];
  static int known;
  if (!known) {
    const char* named = getenv("KORRIMO_CRASH_DIR");
    if (named == NULL || realpath(named, folder) == NULL) folder[0] = '\0';
    if (folder[0] != '\0') strcat(folder, "/");
    known = 1;
  }
  return folder;
}

static int Inside(const char* full) {
  const char* folder = Folder();
  return folder[0] != '\0' && strncmp(full, folder, strlen(folder)) == 0;
}

static int FdPath(int fd, char* out, size_t size) {
  char link[64];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(link, out, size - 1);
  if (n < 0) return 0;
  out[n] = '\0';
  return 1;
}

static int FdInside(int fd) {
  char path[PATH_MAX];
  return FdPath(fd, path, sizeof path) && Inside(path);
}

static int PathInside(int dirfd, const char* path) {
  char full[2 * PATH_MAX];
  char base[PATH_MAX];
  if (path == NULL) return 0;
  if (path[0] == '/') return Inside(path);
  if (dirfd == AT_FDCWD ? getcwd(base, sizeof base) == NULL : !FdPath(dirfd, base, sizeof base))
    return 0;
  snprintf(full, sizeof full, "%s/%s", base, path);
  return Inside(full);
}

/* After a change of the folder: the kill, when it is the chosen one. */
static void Changed(void) {
  const long crashAt = Setting("KORRIMO_CRASH_AT");
  if (crashAt > 0 && ++changes == crashAt) kill(getpid(), SIGKILL);
}

/* How many of `count` bytes at `offset` (-1: the file position) fit on the
 * disk; -1 with ENOSPC for none. */
static ssize_t Room(int fd, off_t offset, size_t count) {
  const long fullAt = Setting("KORRIMO_FULL_AT");
  struct stat info;
  if (fullAt <= 0 || fstat(fd, &info) != 0) return (ssize_t)count;
  if (offset < 0) offset = (fcntl(fd, F_GETFL) & O_APPEND) ? info.st_size : lseek(fd, 0, SEEK_CUR);
  if (offset + (off_t)count <= info.st_size) return (ssize_t)count;
  if (++growingWrites < fullAt) return (ssize_t)count;
  if (growingWrites == fullAt && count / 2 > 0) return (ssize_t)(count / 2);
  errno = ENOSPC;
  return -1;
}

/* The wrapped function of the next library: dlsym gives an object
 * pointer, which ISO C does not cast to a function pointer. */
#define REAL(name)                         \
  static __typeof__(&name) real;           \
  if (real == NULL) {                      \
    void* found = dlsym(RTLD_NEXT, #name); \
    memcpy(&real, &found, sizeof real);    \
  }

static int MayChange(int flags) { return (flags & (O_CREAT | O_TRUNC)) != 0; }

static mode_t ModeOf(int flags, va_list args) {
  return (flags & O_CREAT) != 0 ? (mode_t)va_arg(args, int) : 0;
}

static int Opened(int fd, int dirfd, const char* path, int flags) {
  if (fd >= 0 && MayChange(flags) && PathInside(dirfd, path)) Changed();
  return fd;
}

#define OPEN(name)                                                 \
  int name(const char* path, int flags, ...) {                     \
    REAL(name)                                                     \
    va_list args;                                                  \
    va_start(args, flags);                                         \
    const mode_t mode = ModeOf(flags, args);                       \
    va_end(args);                                                  \
    return Opened(real(path, flags, mode), AT_FDCWD, path, flags); \
  }
OPEN(open)
OPEN(open64)

#define OPENAT(name)                                                   \
  int name(int dirfd, const char* path, int flags, ...) {              \
    REAL(name)                                                         \
    va_list args;                                                      \
    va_start(args, flags);                                             \
    const mode_t mode = ModeOf(flags, args);                           \
    va_end(args);                                                      \
    return Opened(real(dirfd, path, flags, mode), dirfd, path, flags); \
  }
OPENAT(openat)
OPENAT(openat64)

/* The fortified opens, called without a mode. */
#define OPEN_2(name)                                         \
  int name(const char* path, int flags) {                    \
    REAL(name)                                               \
    return Opened(real(path, flags), AT_FDCWD, path, flags); \
  }
OPEN_2(__open_2)
OPEN_2(__open64_2)

static ssize_t Written(ssize_t n) {
  if (n >= 0) Changed();
  return n;
}

ssize_t write(int fd, const void* bytes, size_t count) {
  REAL(write)
  if (!FdInside(fd)) return real(fd, bytes, count);
  const ssize_t room = Room(fd, -1, count);
  return room < 0 ? -1 : Written(real(fd, bytes, (size_t)room));
}

#define PWRITE(name)                                                       \
  ssize_t name(int fd, const void* bytes, size_t count, off_t offset) {    \
    REAL(name)                                                             \
    if (!FdInside(fd)) return real(fd, bytes, count, offset);              \
    const ssize_t room = Room(fd, offset, count);                          \
    return room < 0 ? -1 : Written(real(fd, bytes, (size_t)room, offset)); \
  }
PWRITE(pwrite)
PWRITE(pwrite64)

#define FTRUNCATE(name)                         \
  int name(int fd, off_t length) {              \
    REAL(name)                                  \
    const int result = real(fd, length);        \
    if (result == 0 && FdInside(fd)) Changed(); \
    return result;                              \
  }
FTRUNCATE(ftruncate)
FTRUNCATE(ftruncate64)

static int Done(int result, int inside) {
  if (result == 0 && inside) Changed();
  return result;
}

int rename(const char* from, const char* to) {
  REAL(rename)
  const int inside = PathInside(AT_FDCWD, from) || PathInside(AT_FDCWD, to);
  return Done(real(from, to), inside);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
  REAL(renameat)
  const int inside = PathInside(fromDir, from) || PathInside(toDir, to);
  return Done(real(fromDir, from, toDir, to), inside);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  REAL(renameat2)
  const int inside = PathInside(fromDir, from) || PathInside(toDir, to);
  return Done(real(fromDir, from, toDir, to, flags), inside);
}

int unlink(const char* path) {
  REAL(unlink)
  const int inside = PathInside(AT_FDCWD, path);
  return Done(real(path), inside);
}

int unlinkat(int dirfd, const char* path, int flags) {
  REAL(unlinkat)
  const int inside = PathInside(dirfd, path);
  return Done(real(dirfd, path, flags), inside);
}

int truncate(const char* path, off_t length) {
  REAL(truncate)
  const int inside = PathInside(AT_FDCWD, path);
  return Done(real(path, length), inside);
}

int link(const char* from, const char* to) {
  REAL(link)
  return Done(real(from, to), PathInside(AT_FDCWD, to));
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
  REAL(linkat)
  return Done(real(fromDir, from, toDir, to, flags), PathInside(toDir, to));
}
