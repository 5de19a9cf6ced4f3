/*
 * Builds fonts and sets text colours in widget palettes for the page controls. Fonts start from
 * the application font or a typewriter family and take pixel sizes; the colour setters copy a
 * widget's palette, set WindowText and Text for the chosen colour groups, and set the palette
 * back.
 */
#include "Styles.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace Styles {

QFont systemFont(int size, bool bold, bool italic) {
    QFont font = QApplication::font();
    font.setPixelSize(size);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont courierFont(int size) {
    QFont font(QStringLiteral("Courier"));
    // Courier is asked for by name; the TypeWriter hint lets font matching fall back to a
    // fixed-pitch family where Courier is missing.
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(size);
    return font;
}

void setTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    // Only the Active and Inactive groups change, so the Disabled group keeps the style's colours.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, color);
        palette.setColor(group, QPalette::Text, color);
    }
    widget->setPalette(palette);
}

void setDisabledTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Disabled, QPalette::WindowText, color);
    palette.setColor(QPalette::Disabled, QPalette::Text, color);
    widget->setPalette(palette);
}

}  // namespace Styles
