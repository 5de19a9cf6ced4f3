// The program's pictures, loaded by file name ("Help.png", "Brevant.png")
// on first use and kept for the life of the process. A load that yields no
// picture is not kept, so the next use tries again.
//
// The pictures are compiled into the program (Qt's resource system, under
// :/pictures), so a brevant binary on its own has its banner and its help
// buttons. A file of the same name in the installed share folder
// (<prefix>/share/brevant, found from the program's own folder) takes the
// place of the built-in one, so the artwork can be changed without a build.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace Pictures {

QPixmap get(const QString& fileName);

// Where pictures are looked for, in order: the share folder of an installed
// program ("../share/brevant" from the program's folder), then the
// pictures compiled in (":/pictures").
QStringList folders();

// The icon of the program's windows, at the sizes compiled in up to 128 px.
QIcon windowIcon();

}  // namespace Pictures
