#pragma once
// The module Extensions: dictionary-XML files and XML helpers, the standard
// folders, version text, number and colour conversions, sort comparisons and
// window placement on several screens.

#include "Dictionary.h"

#include <QColor>
#include <QDomDocument>
#include <QDomNode>
#include <QList>
#include <QRect>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>

class QPainter;
class QWidget;

namespace Extensions {

// ---- Dictionary XML --------------------------------------------------------

// The text form in which a value is written: texts unchanged, Booleans "True"
// or "False", integers in decimal, doubles as the shortest decimal text of at
// most seven significant digits (exponent form where the magnitude needs it)
// with "." whatever the user's locale.
QString ValueText(const QVariant& value);

// Builds the dictionary-XML document (root "dictionary", one "entry" per key
// with "key" lower-cased and "value"). When a file is given the document is
// saved there atomically once it reads back entry by entry: a failed save
// raises SaveFailedException (ReadBackFailedException for a file that does
// not read back) and keeps the file that was there.
std::optional<QDomDocument> DictToXML(const Dictionary* dict, const QString& file = QString());
void DictToFile(const Dictionary* dict, const QString& file);
// Reads the entries of a dictionary-XML document; none when there is no
// document or no root named "dictionary". With unread, the root's elements
// that gave no entry go there too: an "entry" without its "key" or "value"
// attribute (a misspelt one) or with a blank key, and elements of other
// names. An entry whose "value" is blank is the written form of an empty text
// and counts as read.
std::optional<Dictionary> XMLtoDict(const QDomDocument* document, QVector<QDomElement>* unread = nullptr);
// Opens and parses the file; none for a missing, unreadable or malformed file.
std::optional<Dictionary> XMLFileToDict(const QString& file, QVector<QDomElement>* unread = nullptr);
// Saves any XML document atomically (write-then-rename); raises
// SaveFailedException when it cannot.
void SaveXMLDocument(const QDomDocument& document, const QString& file);

// First child of the node with that name (letter case ignored); a null node
// when none. A null node argument raises MissingObjectException.
QDomNode getChildWithName(const QDomNode& node, const QString& name);
// Text of the named child element when its first child is a text node.
QString getChildTextNodeValue(const QDomNode& node, const QString& name);
// Appends <name>text</name> to the node.
void addTextNode(QDomNode node, const QString& name, const QString& text);

// ---- Numbers read and written as text ---------------------------------------

// The number at the start of the text (leading white space skipped, "." as
// the separator, independent of the locale); 0 when there is none.
double LeadingNumber(const QString& text, bool* found = nullptr);
// The same, truncated toward zero into a 64-bit integer (clamped).
qint64 LeadingInteger(const QString& text);
// Formats a number with a pattern of "#", "0", "." and a leading "-" or "+":
// "#" a digit shown only when significant, "0" a digit always shown; "+"
// writes the sign of every value ("+0.00" for zero), and a signed pattern
// writes a zero that has no required digit as "0".
QString FormatNumber(double value, const QString& pattern);

// ---- Folders ---------------------------------------------------------------

// "Verdanto" in the user's documents folder, created when missing.
QString getDocumentsFolder();
// name + "_support" in the user's application-support folder, created when
// missing; raises MissingObjectException when it cannot be named.
QString GetSupportFolder(const QString& name);
// The Resources folder of the running bundle (beside the executable's folder),
// or empty when it does not exist. Tests point it elsewhere.
QString GetResourceFolder();
void setResourceFolderOverride(const QString& folder);
// The path the outside libraries take: the absolute POSIX path.
QString UnixPath(const QString& item);
// Whether the file or folder lies somewhere below the folder, links resolved
// on both sides; false when either does not exist.
bool IsInsideFolder(const QString& item, const QString& folder);
// A file named name + extension inside folder, or empty when the name would
// reach outside the folder (separators, "..", a leading dot, control characters).
QString ChildFileByName(const QString& folder, const QString& name, const QString& extension);

// ---- Version text and conversions ------------------------------------------

struct VersionInfo {
  int major = 0;
  int minor = 0;
  int revision = 0;
  int stage = 3;  // 0 development, 1 alpha, 2 beta, 3 final
  int build = 0;
};
QString printableVersion(const VersionInfo& version);
// The tray reminder's variant: no build number on a final release.
QString printableVersionTray(const VersionInfo& version);

QString cleanStringNumber(const QString& text);
QString doubleArrayToString(const QVector<double>& values, const QString& pattern, const QString& separator);
QVector<double> stringToDoubleArray(const QString& text);
// The colour that, drawn as generic RGB, gives these device values on the main
// screen. Without colour management on the desktop the two are the same.
QColor ConvertColorForDisplay(const QColor& colour);

// Sort comparisons: negative puts a before b.
template <typename ImportedColor>
int SortCxFImportedColorByPatchID(const ImportedColor& a, const ImportedColor& b) {
  return a.patchID < b.patchID ? -1 : (a.patchID > b.patchID ? 1 : 0);
}
int SortFolderItemByName(const QString& a, const QString& b);
// Baseline that centres one line of the painter's font between top and bottom
// (-1: the top or the bottom of the painter's device).
int VerticalCenterPosition(QPainter* graphics, int top, int bottom);

// ---- Screens and window placement --------------------------------------------

struct ScreenArea {
  QRect bounds;
  QRect available;
};
// The screens, numbered as the desktop numbers them. Tests replace the source.
QList<ScreenArea> Screens();
void setScreenSource(std::function<QList<ScreenArea>()> source);

// A window's left and top are those of its content, below the frame.
void SaveWindowLocation(QWidget* window, const QString& name, bool saveWidth, bool saveHeight);
void RestoreWindowLocation(QWidget* window, const QString& name, bool restoreWidth, bool restoreHeight);
void setRelativePosition(QWidget* window, int screen, int x, int y);
void getRelativePositionOnScreen(QWidget* window, int screen, int& x, int& y);
int isInScreen(QWidget* window);
int LocateScreen(QWidget* window);
double PercentageOfWindowOnScreen(QWidget* window, int screen);
double PercentageOfControlOnScreen(int left, int top, int width, int height, int screen);
// Places a new window before it is first shown, where the desktop would
// leave it at the screen's corner (without a window manager), over the
// window it was opened from: on the opener's screen below, right of, above
// or left of `opener`, or in a corner of the screen, whichever covers least
// of it. A place that covers none of the opener's controls marked with the
// property kKeepClearProperty (its navigation) comes before one that covers
// some, and places just above and below those controls are tried too.
// Without an opener, or one not shown, centred on the primary screen.
void PlaceNewWindow(QWidget* window, QWidget* opener);
constexpr const char* kKeepClearProperty = "keepClear";
void ControlAbsolutePosition(QWidget* control, int& x, int& y);
int DisplayIndexForControlRect(QWidget* control);
int DisplayIndexForControlRect(QWidget* control, int x, int y, int width, int height);

} // namespace Extensions
