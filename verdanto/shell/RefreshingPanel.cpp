/*
 * Passes page changes on as Change, without the index; QStackedWidget ignores an index without a
 * page.
 */
#include "RefreshingPanel.h"

RefreshingPanel::RefreshingPanel(QWidget* parent) : QStackedWidget(parent) {
  connect(this, &QStackedWidget::currentChanged, this, [this](int) { emit Change(); });
}

void RefreshingPanel::setValue(int index) { setCurrentIndex(index); }

void RefreshingPanel::DoSetPanel(int index) { setValue(index); }
