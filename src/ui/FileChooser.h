// The file dialog of the program's Save commands, behind a seam like the
// one of Feedback.h: tests install a chooser that answers with a file name
// at once instead of opening a dialog.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

class FileChooser {
public:
    virtual ~FileChooser() = default;

    // The file to save to, or an empty text when the user cancels. `filters`
    // are the dialog's name filters ("PNG image (*.png)"); the first one's
    // ending is added to a name typed without one. The real dialog asks
    // before replacing a file that exists.
    virtual QString saveFileName(QWidget* parent, const QString& caption,
                                 const QString& suggestedName, const QStringList& filters) = 0;

    // The chooser in use: the installed one, or the real dialog.
    static FileChooser& current();
    // Installs a replacement (not owned); nullptr restores the real one.
    static void install(FileChooser* chooser);
};
