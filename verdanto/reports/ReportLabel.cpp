/*
 * Draws a text in its box in a font chosen to fit. Draw asks DrawnFont, which starts from FontAt
 * and shrinks a single line where needed; FontAt gets the family's spelling from MatchFontFamily
 * and keeps the last font it made. Widths are compared in dots, so the dpi and the dots per unit
 * passed in must describe the same page.
 */
#include "ReportLabel.h"

#include <QFontDatabase>
#include <QFontMetricsF>

#include <cmath>

namespace Reports {

ReportLabel::ReportLabel(const QString& name) : ReportControl(name) {}

QString MatchFontFamily(const QString& family) {
  // Kept for the life of the process, unmatched names included, so a font installed later is not
  // noticed for a family already looked up.
  static QHash<QString, QString> known;
  const QString key = family.toCaseFolded();
  auto it = known.constFind(key);
  if (it != known.constEnd())
    return *it;
  QString match = family;
  const QStringList families = QFontDatabase().families();
  for (const QString& f : families)
    if (f.compare(family, Qt::CaseInsensitive) == 0) {
      match = f;
      break;
    }
  known.insert(key, match);
  return match;
}

QFont ReportLabel::FontAt(double dpi) const {
  // The fields are public and may change between prints, so each one that shapes the font is
  // compared.
  if (fontDpi_ == dpi && fontSize_ == TextSize && fontFamily_ == TextFont && fontBold_ == Bold &&
      fontItalic_ == Italic && fontUnderline_ == Underline)
    return font_;
  QFont font(MatchFontFamily(TextFont));
  // Sized in dots of the page, so the picture replays at the same size on a
  // printer of that resolution whatever the recording device claims.
  font.setPixelSize(std::max(1, int(std::lround(TextSize * dpi / 72.0))));
  font.setBold(Bold);
  font.setItalic(Italic);
  font.setUnderline(Underline);
  font_ = font;
  fontFamily_ = TextFont;
  fontSize_ = TextSize;
  fontDpi_ = dpi;
  fontBold_ = Bold;
  fontItalic_ = Italic;
  fontUnderline_ = Underline;
  return font;
}

namespace {

double advance(const QFont& font, const QString& text) { return QFontMetricsF(font).horizontalAdvance(text); }

} // namespace

QFont ReportLabel::DrawnFont(double dpi, double dotsPerUnit) const {
  // A copy, so shrinking it leaves the font kept by FontAt at full size.
  QFont font = FontAt(dpi);
  if (Text.isEmpty() || Multiline || WordWrap)
    return font;
  const double room = Width * dotsPerUnit;
  // Glyph advances do not scale exactly with the size, so step down until
  // the text fits.
  for (int guard = 0; guard < 8 && font.pixelSize() > 1; ++guard) {
    const double wide = advance(font, Text);
    if (wide <= room)
      break;
    // At 50 dots, with room for 400 and a width of 500, the next size is 40. Taking at least one
    // dot off makes each pass shrink the font. After eight passes or at one dot the text may still
    // be too wide, which TextFits reports.
    const int smaller = std::max(1, int(std::floor(font.pixelSize() * room / wide)));
    font.setPixelSize(smaller < font.pixelSize() ? smaller : font.pixelSize() - 1);
  }
  return font;
}

bool ReportLabel::TextFits(double dpi, double dotsPerUnit) const {
  return Text.isEmpty() || advance(DrawnFont(dpi, dotsPerUnit), Text) <= Width * dotsPerUnit + 1e-6;
}

void ReportLabel::Draw(PrintContext& context) {
  Ink& ink = context.ink;
  const QRectF box = context.toDots(Left, Top, Width, Height);
  if (HasBackColor)
    ink.fill(box, BackColor);
  if (Text.isEmpty())
    return;
  // The box only aligns the text; cutting is left to the clip already set on the painter.
  // Alignment values outside the listed ones fall back to left and middle.
  int flags = Qt::TextDontClip;
  flags |= TextAlign == 1 ? Qt::AlignHCenter : TextAlign == 2 ? Qt::AlignRight : Qt::AlignLeft;
  flags |= VerticalAlign == 0 ? Qt::AlignTop : VerticalAlign == 2 ? Qt::AlignBottom : Qt::AlignVCenter;
  if (WordWrap)
    flags |= Qt::TextWordWrap;
  if (!Multiline)
    flags |= Qt::TextSingleLine;
  ink.setFont(DrawnFont(context.dpi, context.scale));
  ink.setPen(QColor(TextColor));
  ink.painter.drawText(box, flags, Text);
}

} // namespace Reports
