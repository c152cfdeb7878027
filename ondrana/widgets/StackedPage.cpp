/*
 * The page reports zero size while hidden and makes its parent ask again whenever it is shown or
 * hidden.
 */
#include "widgets/StackedPage.h"

#include <QEvent>

StackedPage::StackedPage(QWidget* parent) : QWidget(parent) {}

// isHidden() is true only for a page hidden itself, not for one whose parent is not yet shown.
QSize StackedPage::sizeHint() const { return isHidden() ? QSize(0, 0) : QWidget::sizeHint(); }

QSize StackedPage::minimumSizeHint() const { return isHidden() ? QSize(0, 0) : QWidget::minimumSizeHint(); }

int StackedPage::heightForWidth(int width) const { return isHidden() ? 0 : QWidget::heightForWidth(width); }

bool StackedPage::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  // The stack asks again for the room of the page it shows now.
  if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
    if (QWidget* stack = parentWidget())
      stack->updateGeometry();
  return handled;
}
