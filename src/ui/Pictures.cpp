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
    QIcon icon;
    QDirIterator files(QStringLiteral(":/icons"), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) icon.addFile(files.next());
    return icon;
}

}  // namespace Pictures
