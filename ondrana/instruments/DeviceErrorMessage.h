#pragma once
// The user's message for an instrument error code (the framework's, its
// device services' and the program's own -1, 9999 and 10001), translated in
// the context "QObject". Code 0 (no error) gives an empty text.

#include <QString>

QString deviceErrorMessage(int code);

// The box text of an instrument's own diagnostic failure (28 the instrument,
// 62 the USB port's power, 65 the spectral sensor), naming the instrument;
// empty for any other code.
QString hardwareDiagnosticMessage(int code, const QString& instrumentName);
