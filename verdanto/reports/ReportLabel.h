#pragma once
// A text of a band: a fixed caption in a font sized in points, aligned in
// its box, over an optional painted background.

#include "ReportControl.h"

#include <QFont>
#include <QRgb>

namespace Reports {

class ReportLabel : public ReportControl {
 public:
  explicit ReportLabel(const QString& name);

  QString Text;
  QString TextFont = QStringLiteral("Arial");
  double TextSize = 12;
  // 0: points, the only unit the reports use.
  int TextUnit = 0;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  QRgb TextColor = 0x000000;
  QRgb BackColor = 0xFFFFFF;
  // The back colour is painted only when this is on.
  bool HasBackColor = false;
  // 0 left, 1 centre, 2 right.
  int TextAlign = 0;
  // 0 top, 1 middle, 2 bottom.
  int VerticalAlign = 1;
  bool Multiline = false;
  bool WordWrap = false;
  // 0 is the default spacing.
  double Linespacing = 0;

  // The font of the text at a page resolution: the family as the font
  // database spells it (letter case ignored), its size in dots.
  QFont FontAt(double dpi) const;

  // The font the text is drawn in on a page of that resolution and that
  // many dots per report unit: FontAt, made smaller for a single line that
  // would run out of its box, so that no text prints over its neighbour's.
  QFont DrawnFont(double dpi, double dotsPerUnit) const;
  // Whether the text, in the font it is drawn in, stays within the box's
  // width.
  bool TextFits(double dpi, double dotsPerUnit) const;

 protected:
  void Draw(PrintContext& context) override;

 private:
  // The font last made, and what it was made of.
  mutable QFont font_;
  mutable QString fontFamily_;
  mutable double fontSize_ = -1, fontDpi_ = -1;
  mutable bool fontBold_ = false, fontItalic_ = false, fontUnderline_ = false;
};

// The family spelt as an installed one when one matches ignoring case, else
// as given (the font configuration's substitutes then apply).
QString MatchFontFamily(const QString& family);

} // namespace Reports
