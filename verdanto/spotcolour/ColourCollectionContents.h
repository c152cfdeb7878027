#pragma once
// The colours of one collection on the spot-colour page: a sample, the name
// and L*, a*, b* per row, row i showing entry i of the collection. Names and
// Lab values are edited in place; every change is written to the collection
// file at once. While measuring is on, spot readings of the handheld
// spectrophotometers become new, automatically named colours; one for a
// collection whose file was not read whole is refused with the reason, and
// one taken with no collection shown is not kept (readingNotKept).

#include "ColourCollection.h"
#include "KvDeviceHelper.h"
#include "KvDeviceObservers.h"
#include "OculaMeasurementReceiver.h"
#include "kvListBox.h"

#include <functional>
#include <memory>

Q_DECLARE_METATYPE(kvNamedColourPtr)

class ColourCollectionContents : public kvListBox,
                                 public KvDeviceCommandResponseObserver,
                                 public OculaMeasurementReceiver {
  Q_OBJECT
 public:
  explicit ColourCollectionContents(QWidget* parent = nullptr);
  ~ColourCollectionContents() override;

  std::shared_ptr<ColourCollection> myCollection;
  bool measurementActive = false;
  bool updating = false;

  void SetCollection(const std::shared_ptr<ColourCollection>& collection);
  void DisplayCollection();
  // Appends the colour's row, and the colour to the collection (written at
  // once) when asked. Without a collection that raises MissingObjectException.
  // A collection kept as it is takes nothing: refused says why.
  void addColour(const kvNamedColourPtr& colour, bool addToCollection);
  // A new automatically named colour of the Lab value; nothing without a
  // collection.
  void addLab(const KvColorRefPtr& lab, bool selectRow);
  // Removes the selected rows and their colours, from the last one up.
  void removeSelectedColour();
  // True, with refused raised, when the collection shown is kept as it is
  // (its file was not read whole) and so takes no change.
  bool refusesChanges();
  // Runs a change that saves the collection; a file that would not read back
  // is told through refused and gives false.
  bool saved(const std::function<void()>& change);
  bool getMeasurementActive() override { return measurementActive; }
  void setMeasurementActive(bool active) { measurementActive = active; }

  // The colour of a row; none outside the rows.
  kvNamedColourPtr colourAt(int row) const;
  // The page's line for a reading taken while no collection is shown.
  static QString noCollectionMessage();

  // Measuring.
  void commandResponseReceived(const std::shared_ptr<KvDeviceCommandResponseRef>& response) override;
  KvDeviceHelper::DeviceMessages ProcessMeasurement(const std::shared_ptr<KvDeviceCommandResponseRef>& response);
  void ReceiveOculaMeasurement(const KvColorRefPtr& colour) override;

  // The list's close: the registrations with the device centre and the
  // serial instrument made at its open (the first show) end. The page calls
  // it when it closes; destroying the list does too.
  void Close();

 signals:
  void passSelectionChanged();
  void DeviceMessage(qint64 message);
  // A change the collection shown cannot take, with the message for the user.
  void refused(const QString& message);
  // A reading came while no collection is shown, so it was not kept.
  void readingNotKept();

 private:
  void onOpen();
  void onCellAction(int row, int column);
  bool onKey(int row, int column, QKeyEvent* key);
  bool paintSample(QPainter& g, int row, int column);
  void showValues(int row, const kvNamedColourPtr& colour);

  bool registered_ = false;
};
