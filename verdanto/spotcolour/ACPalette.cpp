#include "ACPalette.h"

#include "Binder.h"
#include "Extensions.h"
#include "Vantor.h"

#include <QFile>

namespace {
void* paletteRef(int64_t handle) { return reinterpret_cast<void*>(static_cast<intptr_t>(handle)); }
int64_t paletteHandle(void* ref) { return static_cast<int64_t>(reinterpret_cast<intptr_t>(ref)); }
} // namespace

ACPalette::ACPalette() { handle = paletteHandle(vdt::binder::swatchform().call<void*()>("ACPaletteCreate")); }

ACPalette::ACPalette(const QString& file) {
  if (file.isEmpty())
    Vantor::missing("ACPalette: no file");
  // The library reads anything it does not know as an empty colour book:
  // a file whose start is no palette file's is not handed to it.
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly))
    return;
  const QByteArray start = in.read(6);
  in.close();
  if (!vdt::binder::swatchform().call<int32_t(const void*, int32_t)>("ACPaletteCanLoadFromData", start.constData(),
                                                                      int32_t(start.size())))
    return;
  const ACString path(Extensions::UnixPath(file), false);
  if (!path.isValid())
    return;
  handle = paletteHandle(
      vdt::binder::swatchform().call<void*(void*)>("ACPaletteCreateWithFile", paletteRef(path.getHandle())));
}

ACPalette::~ACPalette() { destroy(); }

void ACPalette::AddColor(const ACColorPtr& colour) {
  if (!colour)
    Vantor::missing("ACPalette.AddColor: no colour");
  if (!isValid() || !colour->isValid())
    return;
  vdt::binder::swatchform().call<void(void*, void*)>("ACPaletteAddColor", paletteRef(handle),
                                                     paletteRef(colour->getHandle()));
}

ACColorPtr ACPalette::GetColorAtIndex(int32_t index) const {
  if (index < 0 || index >= GetColorCount())
    return nullptr;
  const int64_t lent = paletteHandle(vdt::binder::swatchform().call<void*(void*, int32_t)>(
      "ACPaletteGetColorAtIndex", paletteRef(handle), index));
  if (lent <= 0)
    return nullptr;
  return std::make_shared<ACColor>(lent);
}

int32_t ACPalette::GetColorCount() const {
  if (!isValid())
    return 0;
  return vdt::binder::swatchform().call<int32_t(void*)>("ACPaletteGetColorCount", paletteRef(handle));
}

bool ACPalette::WriteToFile(Swatchform::ACFileType type, const QString& file) const {
  if (file.isEmpty())
    Vantor::missing("ACPalette.WriteToFile: no file");
  const char* writer = nullptr;
  switch (type) {
    case Swatchform::ACFileType::ACO: writer = "ACPaletteWriteACOToFile"; break;
    case Swatchform::ACFileType::ACB: writer = "ACPaletteWriteACBToFile"; break;
    case Swatchform::ACFileType::ASE: writer = "ACPaletteWriteASEToFile"; break;
  }
  if (!writer || !isValid())
    return false;
  const ACString path(Extensions::UnixPath(file), false);
  if (!path.isValid())
    return false;
  return vdt::binder::swatchform().call<int32_t(void*, void*)>(writer, paletteRef(handle),
                                                               paletteRef(path.getHandle())) != 0;
}

void ACPalette::cleanup() {
  if (handle > 0)
    vdt::binder::swatchform().call<void(void*)>("ACPaletteRelease", paletteRef(handle));
}
