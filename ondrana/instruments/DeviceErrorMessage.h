#pragma once
// The user's message for an instrument error code (the framework's, its
// device services' and the program's own -1, 9999 and 10001), translated in
// the context "QObject". Code 0 (no error) gives an empty text.

#include <QString>

QString deviceErrorMessage(int code);
