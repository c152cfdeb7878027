#pragma once
// Whether the user sees a widget whole where the program shows it: it has
// the room its text or contents ask for, and nothing around it (a scroll
// area's view, a parent narrower than it, the window) cuts a part off.
// Shared by the tests that look at a running program's pages.

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QRegion>
#include <QScrollArea>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace vdt::test {

inline QString widgetPath(const QWidget& widget) {
  QStringList chain;
  for (const QWidget* w = &widget; w && chain.size() < 3; w = w->parentWidget())
    chain << QStringLiteral("%1(%2)").arg(QLatin1String(w->metaObject()->className()), w->objectName());
  return chain.join(QLatin1String(" < "));
}

// What keeps a shown widget from being seen whole, empty when nothing does.
// A label's text needs its size hint (for a wrapped label, the height its
// text takes at its width); a button needs its size hint.
inline QString cutShort(const QWidget& widget) {
  if (!widget.isVisible())
    return QStringLiteral("%1 is not shown").arg(widgetPath(widget));
  QSize need = widget.sizeHint();
  QString what;
  if (auto* label = qobject_cast<const QLabel*>(&widget)) {
    what = label->text();
    if (label->wordWrap())
      need = QSize(label->minimumSizeHint().width(), label->heightForWidth(label->width()));
  } else if (auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
    what = button->text();
  }
  QStringList faults;
  if (widget.width() < need.width() || widget.height() < need.height())
    faults << QStringLiteral("has %1 x %2 of the %3 x %4 it needs")
                  .arg(widget.width())
                  .arg(widget.height())
                  .arg(need.width())
                  .arg(need.height());
  const QRect seen = widget.visibleRegion().boundingRect();
  if (seen != widget.rect())
    faults << QStringLiteral("shows only %1,%2 %3 x %4 of itself")
                  .arg(seen.x())
                  .arg(seen.y())
                  .arg(seen.width())
                  .arg(seen.height());
  if (faults.isEmpty())
    return QString();
  return QStringLiteral("%1 \"%2\" %3").arg(widgetPath(widget), what, faults.join(QLatin1String(", ")));
}

// The faults of every shown label with a text under root, and of the
// given widgets.
inline QStringList cutShortUnder(const QWidget& root, const QList<const QWidget*>& alsoWhole = {}) {
  QStringList faults;
  for (const QLabel* label : root.findChildren<QLabel*>()) {
    if (!label->isVisible() || label->text().isEmpty())
      continue;
    const QString fault = cutShort(*label);
    if (!fault.isEmpty())
      faults << fault;
  }
  for (const QWidget* widget : alsoWhole) {
    const QString fault = widget ? cutShort(*widget) : QStringLiteral("a widget asked for is missing");
    if (!fault.isEmpty())
      faults << fault;
  }
  return faults;
}

// The page held as the frame holds it: in a scroll area that resizes it,
// styled with the program's style sheet (it sets the headlines' size);
// false when the sheet cannot be read.
inline bool holdInPageArea(QScrollArea& area, QWidget* page, const QString& styleSheetFile) {
  QFile sheet(styleSheetFile);
  if (!sheet.open(QIODevice::ReadOnly))
    return false;
  area.setStyleSheet(QString::fromLatin1(sheet.readAll()));
  area.setWidgetResizable(true);
  area.setWidget(page);
  return true;
}

// The faults of a page laid out in the page area a frame gives it, the
// area's widget, resized to room: those of cutShortUnder, and the page
// needing more room than the area's view shows. Each layout answers its own
// request, one level of nesting a pass; settle runs the events in between.
inline QStringList faultsInPageArea(QScrollArea& area, const QWidget& page, const QSize& room,
                                    const QList<const QWidget*>& alsoWhole, const std::function<void()>& settle) {
  area.resize(room);
  area.show();
  for (int pass = 0; pass < 8; ++pass) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    settle();
  }
  QStringList faults = cutShortUnder(page, alsoWhole);
  if (page.width() > area.viewport()->width() || page.height() > area.viewport()->height())
    faults << QStringLiteral("the page needs %1 x %2 of the area's %3 x %4")
                  .arg(page.width())
                  .arg(page.height())
                  .arg(area.viewport()->width())
                  .arg(area.viewport()->height());
  return faults;
}

} // namespace vdt::test
