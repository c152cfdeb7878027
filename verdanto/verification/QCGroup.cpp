#include "QCGroup.h"

#include "Errors.h"
#include "ToleranceFile.h"

namespace {

bool isDescription(const QDomNode& node) {
  return node.isElement() && node.toElement().tagName().compare(QStringLiteral("QCDescription"), Qt::CaseInsensitive) == 0;
}

} // namespace

QCGroup::QCGroup(const QString& file, const QVector<kvMeasuredPatchPtr>& patches,
                 Vantor::KvInstrumentLayoutTypes layoutType) {
  try {
    const auto document = ToleranceFile::readDocument(file);
    if (!document)
      return;
    // The document element, not the first child: a declaration or a comment
    // in front of the root is no root.
    const QDomElement root = document->documentElement();
    if (root.isNull())
      return;
    Name = root.attribute(QStringLiteral("Name"));
    ChartFormat = root.attribute(QStringLiteral("ChartFormat"));
    QVector<QDomNode> candidates;
    if (root.tagName().compare(QStringLiteral("Tolerances"), Qt::CaseInsensitive) == 0) {
      for (QDomNode n = root.firstChild(); !n.isNull(); n = n.nextSibling())
        candidates << n;
    } else {
      for (QDomNode n = root; !n.isNull(); n = n.nextSibling())
        candidates << n;
    }
    for (const QDomNode& node : candidates)
      if (isDescription(node))
        QCs << std::make_shared<QC>(node.toElement(), patches, layoutType, Name, ChartFormat);
  } catch (...) {
    // A set that cannot be built ends the reading; earlier sets stay.
  }
}

QCPtr QCGroup::fetchQC(int64_t index) const {
  if (index < 0)
    throw vdt::shell::OutOfRangeException("QCGroup.fetchQC: negative index");
  return index < QCs.size() ? QCs[int(index)] : nullptr;
}
