/* Big-endian reads and writes on C streams, and the open and close steps that
 * every writer shares. */
#include "Internal.h"

#include <errno.h>
#include <fcntl.h>
#include <math.h>
#include <pthread.h>
#include <stdlib.h>
#include <string.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

int sfReadExact(FILE* f, void* buffer, size_t n) { return n == 0 || fread(buffer, 1, n, f) == n; }

int sfReadU16(FILE* f, uint16_t* value) {
  unsigned char b[2];
  if (!sfReadExact(f, b, 2))
    return 0;
  *value = (uint16_t)((b[0] << 8) | b[1]);
  return 1;
}

int sfReadU32(FILE* f, uint32_t* value) {
  unsigned char b[4];
  if (!sfReadExact(f, b, 4))
    return 0;
  *value = ((uint32_t)b[0] << 24) | ((uint32_t)b[1] << 16) | ((uint32_t)b[2] << 8) | b[3];
  return 1;
}

uint16_t* sfReadUnitsBE(FILE* f, uint64_t n, int* ok) {
  *ok = 0;
  if (n == 0) {
    *ok = 1;
    return NULL;
  }
  if (n > SIZE_MAX / 4)
    return NULL;
  /* Grow in steps as the bytes arrive: a count from the file is never an
   * allocation size by itself. */
  const size_t step = 32768;
  uint16_t* units = NULL;
  size_t have = 0;
  while (have < n) {
    size_t chunk = (size_t)(n - have) < step ? (size_t)(n - have) : step;
    uint16_t* grown = (uint16_t*)realloc(units, (have + chunk) * sizeof(uint16_t));
    if (!grown) {
      free(units);
      return NULL;
    }
    units = grown;
    unsigned char* bytes = (unsigned char*)(units + have);
    if (!sfReadExact(f, bytes, chunk * 2)) {
      free(units);
      return NULL;
    }
    for (size_t i = 0; i < chunk; ++i)
      units[have + i] = (uint16_t)((bytes[2 * i] << 8) | bytes[2 * i + 1]);
    have += chunk;
  }
  *ok = 1;
  return units;
}

int sfWriteBytes(FILE* f, const void* bytes, size_t n) {
  return n == 0 || fwrite(bytes, 1, n, f) == n;
}

int sfWriteU16(FILE* f, uint16_t value) {
  unsigned char b[2] = {(unsigned char)(value >> 8), (unsigned char)value};
  return sfWriteBytes(f, b, 2);
}

int sfWriteU32(FILE* f, uint32_t value) {
  unsigned char b[4] = {(unsigned char)(value >> 24), (unsigned char)(value >> 16),
                        (unsigned char)(value >> 8), (unsigned char)value};
  return sfWriteBytes(f, b, 4);
}

int sfWriteUnitsBE(FILE* f, const uint16_t* units, size_t n) {
  unsigned char buf[512];
  size_t done = 0;
  while (done < n) {
    size_t chunk = n - done < sizeof buf / 2 ? n - done : sizeof buf / 2;
    for (size_t i = 0; i < chunk; ++i) {
      buf[2 * i] = (unsigned char)(units[done + i] >> 8);
      buf[2 * i + 1] = (unsigned char)units[done + i];
    }
    if (!sfWriteBytes(f, buf, chunk * 2))
      return 0;
    done += chunk;
  }
  return 1;
}

/* The low bits of trunc(value) without converting an out-of-range double to
 * an integer type, which C leaves undefined. */
static double wrapTruncated(double value, double modulus) {
  if (isnan(value) || isinf(value))
    return 0;
  double m = fmod(trunc(value), modulus);
  return m < 0 ? m + modulus : m;
}

uint16_t sfLow16(double value) { return (uint16_t)wrapTruncated(value, 65536.0); }

uint8_t sfLow8(double value) { return (uint8_t)wrapTruncated(value, 256.0); }

/* Writers write into a private file beside the destination and rename it
 * over the destination only once everything was written: a failed write
 * removes the half-written file and leaves an existing palette untouched.
 * The streams opened that way are remembered with their two paths. */
typedef struct PendingWrite {
  FILE* file;
  char* temporary;
  char* destination;
  struct PendingWrite* next;
} PendingWrite;

static PendingWrite* pendingWrites = NULL;
static pthread_mutex_t pendingMutex = PTHREAD_MUTEX_INITIALIZER;

static void rememberPending(FILE* f, char* temporary, char* destination) {
  PendingWrite* p = (PendingWrite*)malloc(sizeof *p);
  if (!p) {
    /* Without a record the stream is finished as a direct write. */
    free(temporary);
    free(destination);
    return;
  }
  p->file = f;
  p->temporary = temporary;
  p->destination = destination;
  pthread_mutex_lock(&pendingMutex);
  p->next = pendingWrites;
  pendingWrites = p;
  pthread_mutex_unlock(&pendingMutex);
}

static PendingWrite* takePending(FILE* f) {
  pthread_mutex_lock(&pendingMutex);
  PendingWrite** at = &pendingWrites;
  while (*at && (*at)->file != f)
    at = &(*at)->next;
  PendingWrite* found = *at;
  if (found)
    *at = found->next;
  pthread_mutex_unlock(&pendingMutex);
  return found;
}

/* Creates the file `temporary` names, its last six characters replaced by
 * fresh letters, with `mode` less the umask: the kernel applies the mask, so
 * nobody has to read it by setting it for the whole process. */
static int createTemporary(char* temporary, mode_t mode) {
  static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static unsigned long counter;
  char* x = temporary + strlen(temporary) - 6;
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned long long bits = 0;
    if (getrandom(&bits, sizeof bits, GRND_NONBLOCK) != (ssize_t)sizeof bits) {
      /* No entropy yet: the name need only be unlikely, O_EXCL keeps it safe. */
      struct timespec now;
      clock_gettime(CLOCK_MONOTONIC, &now);
      bits = ((unsigned long long)now.tv_nsec ^ ((unsigned long long)getpid() << 32)) +
             __atomic_fetch_add(&counter, 1, __ATOMIC_RELAXED) * 0x9E3779B97F4A7C15ull;
    }
    for (int i = 0; i < 6; ++i, bits /= 62)
      x[i] = letters[bits % 62];
    int fd = open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST)
      return fd;
  }
  errno = EEXIST;
  return -1;
}

static FILE* openDirect(ACStringRef path) {
  ACStringRef mode = sfStringFromUTF8("wb");
  FILE* f = ACStringOpenAsFile(path, mode);
  int saved = errno;
  ACStringRelease(mode);
  errno = saved;
  return f;
}

FILE* sfOpenForWriting(ACStringRef path) {
  if (!path)
    return NULL;
  char* destination = ACStringCopyCString(path, kACStringEncodingUTF8);
  if (!destination || !*destination) {
    free(destination);
    return openDirect(path);
  }
  struct stat st;
  int exists = stat(destination, &st) == 0;
  /* Devices, pipes and the like are written in place, never replaced. */
  if (exists && !S_ISREG(st.st_mode)) {
    free(destination);
    return openDirect(path);
  }
  size_t n = strlen(destination);
  char* temporary = (char*)malloc(n + 8);
  if (!temporary) {
    free(destination);
    return openDirect(path);
  }
  memcpy(temporary, destination, n);
  memcpy(temporary + n, ".XXXXXX", 8);
  /* A new palette is an ordinary file; a replaced one keeps its permissions. */
  int fd = createTemporary(temporary, exists ? 0600 : 0666);
  if (fd < 0) {
    /* A folder we may not create files in: write in place as before. */
    free(temporary);
    free(destination);
    return openDirect(path);
  }
  if (exists)
    fchmod(fd, st.st_mode & 07777);
  FILE* f = fdopen(fd, "wb");
  if (!f) {
    int saved = errno;
    close(fd);
    unlink(temporary);
    free(temporary);
    free(destination);
    errno = saved;
    return NULL;
  }
  rememberPending(f, temporary, destination);
  return f;
}

int sfFinishWrite(FILE* f, ACStringRef path, int ok) {
  PendingWrite* pending = takePending(f);
  struct stat st;
  int regular = fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode);
  /* Buffered data reaches the file only here: a full disk shows up now. */
  int error = 0;
  if (ferror(f))
    ok = 0;  /* a write failed somewhere, whether its caller looked or not */
  if (fflush(f) != 0) {
    error = errno;
    ok = 0;
  }
  if (ok && regular && fsync(fileno(f)) != 0) {
    error = errno;
    ok = 0;
  }
  if (fclose(f) != 0 && !error) {
    error = errno;
    ok = 0;
  }
  /* Files have no type and creator codes here; nothing to set. */
  if (pending) {
    if (ok && rename(pending->temporary, pending->destination) != 0) {
      error = errno;
      ok = 0;
    }
    if (!ok)
      unlink(pending->temporary);
    free(pending->temporary);
    free(pending->destination);
    free(pending);
  } else if (!ok && regular) {
    char* p = ACStringCopyCString(path, kACStringEncodingUTF8);
    if (p)
      unlink(p);
    free(p);
  }
  if (error)
    errno = error;
  return ok;
}
