/*
 * Passes each drawing call through to the wrapped style unchanged and steps in only when Qt asks
 * for a style hint. Four hints get a fixed answer; the others go to QProxyStyle with their
 * arguments intact.
 */
#include "widgets/QOcProxyStyle.h"

// QProxyStyle takes ownership of a given style; with null it wraps the platform's default style.
QOcProxyStyle::QOcProxyStyle(QStyle* style) : QProxyStyle(style) {}

void QOcProxyStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                                 const QString& text, QPalette::ColorRole textRole) const {
  QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
}

void QOcProxyStyle::drawItemPixmap(QPainter* painter, const QRect& rect, int alignment, const QPixmap& pixmap) const {
  QProxyStyle::drawItemPixmap(painter, rect, alignment, pixmap);
}

void QOcProxyStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const {
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void QOcProxyStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const {
  QProxyStyle::drawControl(element, option, painter, widget);
}

void QOcProxyStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                       const QWidget* widget) const {
  QProxyStyle::drawComplexControl(control, option, painter, widget);
}

int QOcProxyStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                             QStyleHintReturn* returnData) const {
  switch (hint) {
    case QStyle::SH_Menu_SubMenuPopupDelay:
    case QStyle::SH_ComboBox_Popup:
    case QStyle::SH_Menu_SloppySubMenus:
    case QStyle::SH_UnderlineShortcut:
      // Callers read this 0 as a delay in milliseconds for the submenu popup and as false for the
      // other three hints. returnData stays untouched for these four.
      return 0;
    default:
      return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
}
