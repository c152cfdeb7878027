/*
 * Hands out the page of a registered factory, or a plain container when none is set or its page
 * has no widget.
 */
#include "VerificationPages.h"

#include "kvContainerControl.h"

namespace VerificationPages {

StandardizePageFactory createStandardizePage;

StandardizePage makeStandardizePage(QWidget* parent, std::function<void(const QString& file)> newTarget) {
  if (createStandardizePage) {
    StandardizePage page = createStandardizePage(parent, std::move(newTarget));
    if (page.widget)
      return page;
  }
  // SetTarget stays empty here.
  StandardizePage plain;
  plain.widget = new kvContainerControl(parent);
  plain.widget->setObjectName(QStringLiteral("customPanel"));
  return plain;
}

}  // namespace VerificationPages
