#include "ReportLabel.h"

#include <QFontDatabase>

#include <cmath>

namespace Reports {

ReportLabel::ReportLabel(const QString& name) : ReportControl(name) {}

QString MatchFontFamily(const QString& family) {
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

void ReportLabel::Draw(PrintContext& context) {
  Ink& ink = context.ink;
  const QRectF box = context.toDots(Left, Top, Width, Height);
  if (HasBackColor)
    ink.fill(box, BackColor);
  if (Text.isEmpty())
    return;
  int flags = Qt::TextDontClip;
  flags |= TextAlign == 1 ? Qt::AlignHCenter : TextAlign == 2 ? Qt::AlignRight : Qt::AlignLeft;
  flags |= VerticalAlign == 0 ? Qt::AlignTop : VerticalAlign == 2 ? Qt::AlignBottom : Qt::AlignVCenter;
  if (WordWrap)
    flags |= Qt::TextWordWrap;
  if (!Multiline)
    flags |= Qt::TextSingleLine;
  ink.setFont(FontAt(context.dpi));
  ink.setPen(QColor(TextColor));
  ink.painter.drawText(box, flags, Text);
}

} // namespace Reports
