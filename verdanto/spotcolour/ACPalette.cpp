/*
 * Loads, builds and saves palettes through the library's exported functions, holding one library
 * reference that cleanup returns. Reading checks the file's first bytes before the library gets
 * the path; writing picks one of three exported writers by file type. Colours pass in and out as
 * ACColor wrappers: AddColor hands over a wrapper's handle, and GetColorAtIndex wraps a lent one
 * anew.
 */
#include "ACPalette.h"
#include "SwatchformRefs.h"

#include "Binder.h"
#include "Extensions.h"
#include "Vantor.h"

#include <QFile>

#include <optional>

ACPalette::ACPalette() { handle = swatchformHandle(vdt::binder::swatchform().call(VDT_FN(ACPaletteCreate))); }

ACPalette::ACPalette(const QString& file) {
  if (file.isEmpty())
    Vantor::missing("ACPalette: no file");
  // The library reads anything it does not know as an empty colour book:
  // a file whose start is no palette file's is not handed to it.
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly))
    return;
  // A file shorter than six bytes gives a shorter array, so the real size goes along with it.
  // Returning early leaves the palette without a handle.
  const QByteArray start = in.read(6);
  in.close();
  if (!vdt::binder::swatchform().call(VDT_FN(ACPaletteCanLoadFromData), start.constData(),
                                      int32_t(start.size())))
    return;
  const ACString path(Extensions::UnixPath(file), false);
  if (!path.isValid())
    return;
  handle = swatchformHandle(
      vdt::binder::swatchform().call(VDT_FN(ACPaletteCreateWithFile), stringRef(path.getHandle())));
}

ACPalette::~ACPalette() { destroy(); }

void ACPalette::AddColor(const ACColorPtr& colour) {
  if (!colour)
    Vantor::missing("ACPalette.AddColor: no colour");
  if (!isValid() || !colour->isValid())
    return;
  vdt::binder::swatchform().call(VDT_FN(ACPaletteAddColor), paletteRef(handle), colourRef(colour->getHandle()));
}

ACColorPtr ACPalette::GetColorAtIndex(int32_t index) const {
  // The count is 0 for an invalid palette, so this range test also turns away a wrapper without a
  // handle. With three colours, 0 to 2 pass and 3 gives null.
  if (index < 0 || index >= GetColorCount())
    return nullptr;
  const int64_t lent = swatchformHandle(vdt::binder::swatchform().call(VDT_FN(ACPaletteGetColorAtIndex), paletteRef(handle), index));
  if (lent <= 0)
    return nullptr;
  // This constructor retains the lent colour, so the result does not depend on the palette wrapper
  // staying alive.
  return std::make_shared<ACColor>(lent);
}

int32_t ACPalette::GetColorCount() const {
  if (!isValid())
    return 0;
  return vdt::binder::swatchform().call(VDT_FN(ACPaletteGetColorCount), paletteRef(handle));
}

bool ACPalette::WriteToFile(Swatchform::ACFileType type, const QString& file) const {
  if (file.isEmpty())
    Vantor::missing("ACPalette.WriteToFile: no file");
  // The three writers share one signature, so one optional can hold whichever the type selects. A
  // value outside the three leaves it empty, and the method returns false before any path is
  // built.
  std::optional<vdt::binder::Exported<int32_t(ACPaletteRef, ACStringRef)>> writer;
  switch (type) {
    case Swatchform::ACFileType::ACO: writer = VDT_FN(ACPaletteWriteACOToFile); break;
    case Swatchform::ACFileType::ACB: writer = VDT_FN(ACPaletteWriteACBToFile); break;
    case Swatchform::ACFileType::ASE: writer = VDT_FN(ACPaletteWriteASEToFile); break;
  }
  if (!writer || !isValid())
    return false;
  const ACString path(Extensions::UnixPath(file), false);
  if (!path.isValid())
    return false;
  return vdt::binder::swatchform().call(*writer, paletteRef(handle), stringRef(path.getHandle())) != 0;
}

void ACPalette::cleanup() {
  if (handle > 0)
    vdt::binder::swatchform().call(VDT_FN(ACPaletteRelease), paletteRef(handle));
}
