#pragma once
// Writing a file so that a failure never costs the file already there: the
// writer fills a file of its own beside the target, which replaces the target
// only when complete.

#include <QString>

#include <functional>

namespace ReplacingWrite {

// Calls write with the path of a new file in the target's folder; when it
// answers true, that file takes the target's name (and the access rights of
// the file it replaces, or the usual ones for a new file). False when
// anything failed; the target is then as it was and the part file is gone.
bool writeReplacing(const QString& file, const std::function<bool(const QString& part)>& write);

}  // namespace ReplacingWrite
