#pragma once
// The simulated instruments' virtual press: each print's page files are laid
// in a folder of their own under the user's data folder, where the
// simulator takes the newest print from.

#include <QString>
#include <QStringList>

namespace pressel {

// "<data folder>/KorvelDevice/Virtual Press".
QString pressFolder();

// Lays copies of the files (in order, "page-001.tif", ...) as one new print
// and keeps the newest `keep` prints. The print appears whole or not at all;
// false (and nothing laid) when it cannot be written.
//
// A head position goes into the print as its file "head": page, row and
// column counted from 1 ("1 2 5"), the patch on which the simulated
// handheld's head rests when the print is laid (else on the first patch).
struct Head {
  int page = 0, row = 0, column = 0;  // from 1; 0: none
};
// The new print's folder goes to laid when it is given.
bool layOnPress(const QStringList& files, int keep = 10, const Head& head = {}, QString* laid = nullptr);

} // namespace pressel
