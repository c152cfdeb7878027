#include "VerificationPages.h"

#include "kvContainerControl.h"

namespace VerificationPages {

PrintPageFactory createPrintPage;
StandardizePageFactory createStandardizePage;

PrintPage makePrintPage(QWidget* parent, std::function<QCGroupPtr()> getQCGroup) {
  if (createPrintPage) {
    PrintPage page = createPrintPage(parent, std::move(getQCGroup));
    if (page.widget)
      return page;
  }
  PrintPage plain;
  plain.widget = new kvContainerControl(parent);
  plain.widget->setObjectName(QStringLiteral("VerificationPrinter1"));
  return plain;
}

StandardizePage makeStandardizePage(QWidget* parent, std::function<void(const QString& file)> newTarget) {
  if (createStandardizePage) {
    StandardizePage page = createStandardizePage(parent, std::move(newTarget));
    if (page.widget)
      return page;
  }
  StandardizePage plain;
  plain.widget = new kvContainerControl(parent);
  plain.widget->setObjectName(QStringLiteral("customPanel"));
  return plain;
}

}  // namespace VerificationPages
