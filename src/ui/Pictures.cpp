#include "Pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QHash>

namespace Pictures {

QStringList folders() {
    const QString appDir = QCoreApplication::applicationDirPath();
    return {QDir::cleanPath(QDir(appDir).filePath(QStringLiteral("../share/brevant"))),
            QStringLiteral(":/pictures")};
}

QPixmap get(const QString& fileName) {
    static QHash<QString, QPixmap> cache;
    if (const auto it = cache.constFind(fileName); it != cache.constEnd()) return *it;
    for (const QString& folder : folders()) {
        const QPixmap picture(QDir(folder).filePath(fileName));
        if (!picture.isNull()) {
            cache.insert(fileName, picture);
            return picture;
        }
    }
    return {};
}

QIcon windowIcon() {
    // Up to 128 px: the sizes a window manager draws a window's icon at (title
    // bar, task bar, switcher), at twice the scale too. Qt decodes every file
    // given here at start-up and sends every size to the X server with each
    // window; the 256 px picture alone would be three quarters of those
    // pixels. Launchers take the larger sizes from the installed icon theme.
    constexpr int kLargestSize = 128;
    QIcon icon;
    QDirIterator files(QStringLiteral(":/icons"), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();  // :/icons/SIZExSIZE/apps/brevant.png
        if (file.section(QLatin1Char('/'), 2, 2).section(QLatin1Char('x'), 0, 0).toInt() <=
            kLargestSize)
            icon.addFile(file);
    }
    return icon;
}

}  // namespace Pictures
