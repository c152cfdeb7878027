#include "core/Files.h"

#include "Vantor.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>

namespace vantor {

namespace {

// A file named `path` + ".XXXXXX" with six fresh letters, created with mode
// 0666 so that the kernel applies the umask (and a folder's default ACL).
// Reading the umask would mean setting it, for the whole process.
int createBeside(const std::string& path, std::string& temporary) {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::atomic<uint64_t> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) {
      // No entropy yet: the name need only be unlikely, O_EXCL keeps it safe.
      timespec now{};
      ::clock_gettime(CLOCK_MONOTONIC, &now);
      bits = (static_cast<uint64_t>(now.tv_nsec) ^ (static_cast<uint64_t>(::getpid()) << 32)) +
             counter.fetch_add(1) * 0x9E3779B97F4A7C15ull;
    }
    temporary = path + '.';
    for (int i = 0; i < 6; ++i, bits /= 62)
      temporary += kLetters[bits % 62];
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST)
      return fd;
  }
  errno = EEXIST;
  return -1;
}

} // namespace

bool writeAll(int fd, const uint8_t* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

int64_t replaceFile(const std::string& path, const std::function<int64_t(int fd)>& write) {
  if (path.empty())
    return KV_ERR_FILE_CREATE;
  std::string temporary;
  const int fd = createBeside(path, temporary);
  if (fd < 0)
    return KV_ERR_FILE_CREATE;
  int64_t result = KV_OK;
  try {
    result = write(fd);
  } catch (...) {
    ::close(fd);
    ::unlink(temporary.c_str());
    throw;
  }
  if (result == KV_OK && ::fsync(fd) != 0)
    result = KV_ERR_FILE_WRITE;
  // A failed close may be a write that never reached the disk.
  if (::close(fd) != 0 && result == KV_OK)
    result = KV_ERR_FILE_WRITE;
  if (result == KV_OK && ::rename(temporary.c_str(), path.c_str()) != 0)
    result = KV_ERR_FILE_WRITE;
  if (result != KV_OK)
    ::unlink(temporary.c_str());
  return result;
}

int64_t replaceFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  return replaceFile(path, [&](int fd) {
    return writeAll(fd, bytes.data(), bytes.size()) ? int64_t{KV_OK} : int64_t{KV_ERR_FILE_WRITE};
  });
}

} // namespace vantor
