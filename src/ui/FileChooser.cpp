#include "FileChooser.h"

#include <QFileDialog>
#include <QRegularExpression>

namespace {

// "PNG image (*.png)" -> "png"
QString endingOf(const QString& filter) {
    static const QRegularExpression ending(QStringLiteral("\\*\\.(\\w+)"));
    const auto match = ending.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

class DesktopChooser final : public FileChooser {
public:
    QString saveFileName(QWidget* parent, const QString& caption, const QString& suggestedName,
                         const QStringList& filters) override {
        QFileDialog dialog(parent, caption, suggestedName);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilters(filters);
        // The dialog adds the chosen filter's ending before it asks about
        // replacing a file, so the question is about the file written.
        dialog.setDefaultSuffix(endingOf(filters.value(0)));
        QObject::connect(
            &dialog, &QFileDialog::filterSelected, &dialog,
            [&dialog](const QString& filter) { dialog.setDefaultSuffix(endingOf(filter)); });
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        return dialog.selectedFiles().constFirst();
    }
};

DesktopChooser desktopChooser;
FileChooser* installed = nullptr;

}  // namespace

FileChooser& FileChooser::current() { return installed ? *installed : desktopChooser; }

void FileChooser::install(FileChooser* chooser) { installed = chooser; }
