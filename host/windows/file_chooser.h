#pragma once

// The file chooser of the custody windows: Qt's own dialog (translated with
// the platform's Qt translations), shown through the modal seam so tests can
// drive it, with the kind's filter beside all files, starting in the folder
// used last. That folder is kept in the host's settings between runs.

#include <QString>

#include <optional>

class QWidget;

namespace norva::host {

enum class CustodyFile { Remittance, Return };

// Asks for a file to write (a remittance) or to read (a return), starting
// at `current` when it names a folder that exists, else in the last folder.
// Nothing when the user cancels.
std::optional<QString> chooseCustodyFile(QWidget* parent, CustodyFile kind, const QString& current);

// The folder used last (the user's home folder at first) and keeping it.
QString lastCustodyFolder();
void rememberCustodyFolder(const QString& filePath);

// The name offered for a batch's remittance: at most 21 characters, the
// longest name the module accepts.
QString suggestedRemittanceName(double batchId);

} // namespace norva::host
