// The file dialog of the program's Open command (Check Text's Open Text
// File...), behind a seam like the one of Feedback.h: tests install an
// opener that answers with a file name at once instead of opening a dialog.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

class FileOpener {
public:
    virtual ~FileOpener() = default;

    // The file to open, or an empty text when the user cancels. `filters`
    // are the dialog's name filters ("Text files (*.txt)").
    virtual QString openFileName(QWidget* parent, const QString& caption,
                                 const QStringList& filters) = 0;

    // The opener in use: the installed one, or the real dialog.
    static FileOpener& current();
    // Installs a replacement (not owned); nullptr restores the real one.
    static void install(FileOpener* opener);
};
