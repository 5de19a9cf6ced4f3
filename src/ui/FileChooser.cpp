#include "FileChooser.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>

#include "Feedback.h"

QString endingOfFilter(const QString& filter) {
    static const QRegularExpression ending(QStringLiteral("\\*\\.(\\w+)"));
    const auto match = ending.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

namespace {

// The longest file name that the usual file systems (ext4, XFS, Btrfs, APFS)
// take, in bytes of its encoding on disk.
constexpr qsizetype kMaxNameBytes = 255;

// Qt's own dialog, whose name field is read as typed. Its accept() would
// read quoted names as a list of files, and would silently stay open on a
// name too long for the file system; here a name is taken whole (a folder's
// name still opens that folder), and what is wrong with it is said after.
class WholeNameDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    QString typedName() const {
        const auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        return name ? name->text() : QString();
    }

protected:
    void accept() override {
        const QString name = typedName();
        if (name.isEmpty()) return;
        if (QFileInfo(directory().filePath(name)).isDir()) {
            QFileDialog::accept();  // opens the folder
            return;
        }
        QDialog::accept();
    }
};

class DesktopChooser final : public FileChooser {
public:
    std::optional<Choice> chooseSaveFile(QWidget* parent, const QString& caption,
                                         const QString& suggestedName,
                                         const QStringList& filters) override {
        // Replacing is asked about once the name is made whole (askSaveFileName).
        WholeNameDialog dialog(parent, caption, suggestedName);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilters(filters);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        Choice choice;
        choice.folder = dialog.directory().absolutePath();
        choice.ending = endingOfFilter(dialog.selectedNameFilter());
        choice.typedName = dialog.typedName();
        if (choice.typedName.isEmpty()) return std::nullopt;
        return choice;
    }

    bool confirm(QWidget* parent, const QString& question) override {
        return QMessageBox::question(parent, QStringLiteral("Brevant"), question,
                                     QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    }
};

DesktopChooser desktopChooser;
FileChooser* installed = nullptr;

}  // namespace

FileChooser& FileChooser::current() { return installed ? *installed : desktopChooser; }

void FileChooser::install(FileChooser* chooser) { installed = chooser; }

SaveName resolveSaveName(const FileChooser::Choice& choice, const QStringList& endings) {
    const QString typed = choice.typedName;
    const QString folder = QDir::cleanPath(QDir(choice.folder).absolutePath());
    QString path;
    if (QDir::isAbsolutePath(typed)) {
        path = QDir::cleanPath(typed);
    } else {
        path = QDir::cleanPath(folder + QLatin1Char('/') + typed);
        if (!path.startsWith(folder + QLatin1Char('/')))
            return {{},
                    QStringLiteral("The file name \"%1\" leads out of the folder %2: choose a "
                                   "name in that folder.")
                        .arg(typed, QDir::toNativeSeparators(folder))};
    }
    // An ending that names a type (".svg", ".PNG", ".jpg") is kept, and one
    // the pictures cannot be saved as is then refused by name; any other
    // text after a point ("results v1.2", "p < .001") is part of the name.
    static const QRegularExpression type(QStringLiteral("^[A-Za-z][A-Za-z0-9]{1,3}$"));
    const QString suffix = QFileInfo(path).suffix();
    bool named = type.match(suffix).hasMatch();
    for (const QString& ending : endings) named |= suffix.compare(ending, Qt::CaseInsensitive) == 0;
    if (!named && !choice.ending.isEmpty()) path += QLatin1Char('.') + choice.ending;
    const qsizetype bytes = QFile::encodeName(QFileInfo(path).fileName()).size();
    if (bytes > kMaxNameBytes)
        return {{},
                QStringLiteral("The file name is %1 bytes long; a file name can have at most %2 "
                               "bytes: choose a shorter name.")
                    .arg(bytes)
                    .arg(kMaxNameBytes)};
    return {path, {}};
}

QString askSaveFileName(QWidget* parent, const QString& caption, const QString& suggestedName,
                        const QStringList& filters) {
    FileChooser& chooser = FileChooser::current();
    const auto choice = chooser.chooseSaveFile(parent, caption, suggestedName, filters);
    if (!choice) return {};
    QStringList endings;
    for (const QString& filter : filters) endings << endingOfFilter(filter);
    const SaveName resolved = resolveSaveName(*choice, endings);
    if (resolved.path.isEmpty()) {
        Feedback::current().message(parent, resolved.message);
        return {};
    }
    const QString path = resolved.path;
    const QFileInfo info(path);
    // A symbolic link is written through (as a saved file is): the question
    // names the file that is really replaced.
    if (info.isSymLink()) {
        const QString target = info.symLinkTarget();
        const QString question =
            QStringLiteral("%1 is a link to %2. Replace %2?")
                .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(target));
        return chooser.confirm(parent, question) ? path : QString();
    }
    if (info.exists()) {
        const QString question =
            QStringLiteral("%1 already exists. Replace it?").arg(QDir::toNativeSeparators(path));
        return chooser.confirm(parent, question) ? path : QString();
    }
    return path;
}
