/*
 * Asks for a custody file and remembers where the last one was. Remittances and returns share one
 * stored folder, so choosing either kind moves the starting point of the other. The folder is
 * written when the dialog is accepted, or when a caller reports a path it used; cancelling leaves
 * it as it was.
 */
#include "file_chooser.h"

#include "platform/db/value.h"
#include "platform/ui/seams/modal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

namespace norva::host {

namespace {

const QString kFolderKey = QStringLiteral("custody/lastFolder");

// Returns the whole path, not just its folder, so the dialog opens there with the name already
// filled in. A blank path, or one whose folder is gone, falls back to the last folder.
QString startPath(const QString& current)
{
    const QFileInfo info(current);
    if (!current.trimmed().isEmpty() && info.absoluteDir().exists())
        return info.absoluteFilePath();
    return lastCustodyFolder();
}

} // namespace

std::optional<QString> chooseCustodyFile(QWidget* parent, CustodyFile kind, const QString& current)
{
    const bool remittance = kind == CustodyFile::Remittance;
    QFileDialog dialog(parent,
                       remittance ? QCoreApplication::translate("norva::host::FileChooser", "Arquivo de remessa")
                                  : QCoreApplication::translate("norva::host::FileChooser", "Arquivo de retorno"),
                       startPath(current));
    dialog.setObjectName(QStringLiteral("CustodyFileDialog"));
    // Qt's own dialog, the same on every desktop and driven by tests.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The remittance window asks about an existing file itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(remittance ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(remittance ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QString allFiles = QCoreApplication::translate("norva::host::FileChooser", "Todos os arquivos (*)");
    dialog.setNameFilters({remittance ? QCoreApplication::translate("norva::host::FileChooser", "Remessa (*.REM *.rem)")
                                      : QCoreApplication::translate("norva::host::FileChooser", "Retorno (*.RET *.ret)"),
                           allFiles});
    if (ui::execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = dialog.selectedFiles().constFirst();
    rememberCustodyFolder(chosen);
    return chosen;
}

QString lastCustodyFolder()
{
    // The stored folder may have been deleted or unmounted since, hence the existence test before
    // it is used.
    const QString folder = QSettings().value(kFolderKey).toString();
    if (!folder.isEmpty() && QDir(folder).exists())
        return folder;
    return QDir::homePath();
}

void rememberCustodyFolder(const QString& filePath)
{
    QSettings().setValue(kFolderKey, QFileInfo(filePath).absolutePath());
}

QString suggestedRemittanceName(double batchId)
{
    // The fixed parts take 12, 8 and 4 characters. So up to 9 digits fit the first form, 10 to 13
    // the second, and a longer number keeps its last 17 characters, which with ".REM" makes
    // exactly 21.
    const QString number = db::formatNumber(batchId);
    for (const QString& name : {QStringLiteral("CUSTODIA%1.REM").arg(number), QStringLiteral("CUST%1.REM").arg(number)}) {
        if (name.size() <= 21)
            return name;
    }
    return number.right(17) + QStringLiteral(".REM");
}

} // namespace norva::host
