#pragma once
// The real colour engine with a private resource folder holding the Lab
// reference and sRGB profiles, so named colours get real display colours.

#include "ColourCollection.h"
#include "KvColorRef.h"
#include "KvProfileRef.h"
#include "kvListBox.h"

#include <gtest/gtest.h>

#include <QString>

namespace spottest {

KvColorRefPtr lab(double L, double a, double b);
kvNamedColourPtr named(const QString& name, double L, double a, double b, bool autoNamed = false);
QString fileText(const QString& path);
// The file of the collection of that name in the user's spot folder.
QString spotFile(const QString& name);
// The row of a list whose first cell reads the text; -1 without one.
int rowNamed(const kvListBox& list, const QString& text);
// The Lab reference and sRGB profiles named colours are shown through, in
// the resources folder's "profiles".
void writeDisplayProfiles(const QString& resources);
// Profile files made by LittleCMS with a description of their own: a CMYK
// printer profile of a simple press model (both directions), an RGB printer
// profile (sRGB's primaries) and a grey profile; returns the file.
// With a creator, the header names it in place of LittleCMS ("kvcm" for one
// the engine made).
enum class TestProfile { Cmyk, Rgb, Grey };
QString writeTestProfile(const QString& folder, const QString& description, TestProfile kind,
                         const char* creator = nullptr);
// The profiles the engine bindings have loaded, as the program's discovery
// leaves them (Vantor.Profiles); SpotTest empties the list again.
void installProfiles(const QVector<KvProfileRefPtr>& profiles);

// One colour of a colour book written for a test. A book-order number of 0
// takes the book's next one.
struct DeckColour {
  QString number;
  QString company;
  double L = 0, a = 0, b = 0;
  int32_t bookOrder = 0;
  QVector<double> spectrum = {};
  bool hasLab = true;
};
// Points the binder at the build's libMarluneColor.
void useMarluneColor();
// A colour book written by libMarluneColor at file, perPage colours a page
// (the library's default for 0); returns the file.
QString writeDeck(const QString& file, const QString& title, const QVector<DeckColour>& colours, int perPage = 0);

// The real engine, its discovery limited to the test's own folders.
class SpotTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  QString resources;
};

} // namespace spottest
