#pragma once
// Files scanner profiling makes for itself.

#include <QString>

// A folder of this process's own (mode 0700), made on first use, for the
// unpacked references and rotated scans: the shared temporary folder would
// let another user's file stand in for ours. Empty when it cannot be made.
QString scannerTemporaryFolder();
