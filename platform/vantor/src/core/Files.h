#pragma once
// Writing files as a whole: every file the engine writes (profiles, charts,
// pictures) is written beside its destination and renamed over it, so a
// reader never sees half a file and a failure leaves an existing file as it
// was.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vantor {

// Creates a new file beside `path`, lets `write` fill it through the open
// descriptor (it returns KV_OK or a KV_ERR_* code and leaves the descriptor
// open), flushes it to the disk and renames it over `path`. Returns KV_OK,
// write's code, or KV_ERR_FILE_CREATE / KV_ERR_FILE_WRITE; on failure no
// temporary file is left. The file has the permissions of any new file
// (0666 less the umask), also when it replaces one.
int64_t replaceFile(const std::string& path, const std::function<int64_t(int fd)>& write);
int64_t replaceFile(const std::string& path, const std::vector<uint8_t>& bytes);

// Writes all of `size` bytes, going on after interrupted and partial writes.
bool writeAll(int fd, const uint8_t* data, size_t size);

} // namespace vantor
