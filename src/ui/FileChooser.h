// The file dialog of the program's Save commands, behind a seam like the
// one of Feedback.h: tests install a chooser that answers with a folder and
// a typed name at once instead of opening a dialog, and records the
// questions it is asked.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

class FileChooser {
public:
    virtual ~FileChooser() = default;

    // What the user chose: the folder the dialog shows, the name as typed
    // (whole: a name with quotes in it is one name, not a list of them) and
    // the ending of the chosen type ("png").
    struct Choice {
        QString folder;
        QString typedName;
        QString ending;
    };

    // The choice, or none when the user cancels. `filters` are the dialog's
    // name filters ("PNG image (*.png)"), the first one chosen at the start.
    virtual std::optional<Choice> chooseSaveFile(QWidget* parent, const QString& caption,
                                                 const QString& suggestedName,
                                                 const QStringList& filters) = 0;
    // Asks a yes/no question (replacing a file); true for yes.
    virtual bool confirm(QWidget* parent, const QString& question) = 0;

    // The chooser in use: the installed one, or the real dialog.
    static FileChooser& current();
    // Installs a replacement (not owned); nullptr restores the real one.
    static void install(FileChooser* chooser);
};

// "PNG image (*.png)" -> "png"
QString endingOfFilter(const QString& filter);

// The file a choice names, or what is wrong with it in one sentence. A
// typed name is one file: in the folder shown (a relative name that steps
// out of it is refused) or where an absolute name puts it. A name that ends
// in a type (one of `endings` in any case, or another such as ".jpg") keeps
// it; any other gets the chosen type's ending added. A file name of more than 255 bytes cannot be made.
struct SaveName {
    QString path;     // empty when the name cannot be saved
    QString message;  // then: why
};
SaveName resolveSaveName(const FileChooser::Choice& choice, const QStringList& endings);

// The whole Save question: the dialog, then a message for a name that
// cannot be saved, or a question before replacing a file that exists (about
// the file really replaced: a symbolic link is written through, and the
// question names its target). The path, or empty when nothing is to be
// saved.
QString askSaveFileName(QWidget* parent, const QString& caption, const QString& suggestedName,
                        const QStringList& filters);
