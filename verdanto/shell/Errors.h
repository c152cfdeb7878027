#pragma once
// The failures that recur across the shell: an absent object used, or an index
// outside a list. Both are ordinary exceptions; the application object's
// crash hook lists whatever nobody caught.

#include <stdexcept>
#include <string>

namespace vdt::shell {

class MissingObjectException : public std::runtime_error {
 public:
  explicit MissingObjectException(const std::string& what) : std::runtime_error(what) {}
};

class OutOfRangeException : public std::out_of_range {
 public:
  explicit OutOfRangeException(const std::string& what) : std::out_of_range(what) {}
};

// A file that could not be written; the previous file at that place is kept.
class SaveFailedException : public std::runtime_error {
 public:
  explicit SaveFailedException(const std::string& what) : std::runtime_error(what) {}
};

// A save whose written file does not read back as what was saved; the file
// that was there is kept.
class ReadBackFailedException : public SaveFailedException {
 public:
  using SaveFailedException::SaveFailedException;
};

} // namespace vdt::shell
