#include "FileOpener.h"

#include <QFileDialog>

namespace {

class DesktopOpener final : public FileOpener {
public:
    QString openFileName(QWidget* parent, const QString& caption,
                         const QStringList& filters) override {
        QFileDialog dialog(parent, caption);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters(filters);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        return dialog.selectedFiles().constFirst();
    }
};

DesktopOpener desktopOpener;
FileOpener* installed = nullptr;

}  // namespace

FileOpener& FileOpener::current() { return installed ? *installed : desktopOpener; }

void FileOpener::install(FileOpener* opener) { installed = opener; }
