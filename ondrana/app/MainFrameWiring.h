#pragma once
// The main frame's signal wiring as data: which signal of which object goes
// to which slot of which other object, in the order the connections are
// made (and so the order in which one signal's slots run).
//
// Objects are named by role: the frame's page and model roles (page()), the
// form's buttons and the workflow pane's step buttons by object name, and
// the few names below for objects that are neither. Signatures are
// written normalised, without the SIGNAL()/SLOT() code prefix.

#include <QString>

#include <functional>
#include <vector>

class QObject;

namespace MainFrameWiring {

struct Connection {
  const char* sender;
  const char* signal;
  const char* receiver;
  const char* slot;
};

// The frame itself.
inline constexpr char kFrame[] = "this";
// The application object (its aboutToQuit).
inline constexpr char kApplication[] = "qApp";
// Customization::instance and M3MismatchDialog::instance.
inline constexpr char kCustomization[] = "Customization::instance";
inline constexpr char kMismatchDialog[] = "M3MismatchDialog::instance";
// The tree widget inside the asset browser (_assetView) and the one inside
// the saved-workflow browser (_savedWorkflowView).
inline constexpr char kAssetTree[] = "assetTree";
inline constexpr char kSavedWorkflowTree[] = "savedWorkflowTree";
// The workflow pane's receivers of meta-information and page-number texts.
inline constexpr char kMetaInfoReceiver[] = "metaInfoReceiver";
inline constexpr char kPageNumInfoReceiver[] = "pageNumInfoReceiver";
// The asset side of the scanning-table transmissive workflow (its instance).
inline constexpr char kTransmissiveAssets[] = "Tarvo3TransmissiveAssets::instance";

// Everything the frame connects once while it is constructed.
const std::vector<Connection>& frameConnections();
// The printer patch-set page's connections; made whenever that page is made.
const std::vector<Connection>& patchSetViewConnections();

// The object of a role, or null when it does not exist.
using Resolver = std::function<QObject*(const QString& role)>;

// Makes the connections in order through assertConnect. A row one of whose
// objects does not exist is skipped (a missing page is reported where the
// frame fails to make it). Returns the number of rows attempted.
int apply(const std::vector<Connection>& rows, const Resolver& resolve);

} // namespace MainFrameWiring
