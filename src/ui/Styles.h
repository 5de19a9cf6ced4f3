// Fonts and colours of the page controls. Sizes are in the same device-
// independent pixels as the control geometry, so text fits its boxes.
#pragma once

#include <QColor>
#include <QFont>

class QWidget;

namespace Styles {

QFont systemFont(int size, bool bold = false, bool italic = false);
QFont courierFont(int size);

// Sets the text colour for the enabled states; a disabled control keeps
// the style's disabled look.
void setTextColor(QWidget* widget, const QColor& color);

// Sets the text colour of a control while it is disabled.
void setDisabledTextColor(QWidget* widget, const QColor& color);

inline const QColor kCaptionRed{0xCC, 0x00, 0x00};
inline const QColor kResultText{0x80, 0x00, 0x02};
inline const QColor kResultCaption{0x99, 0x99, 0x99};
inline const QColor kProbabilityCaption{0x77, 0x77, 0x77};
// The p caption is shown disabled, yet it labels the figure that matters
// most: its grey keeps a contrast above 4.5:1 on the tab page (#FBFBFB in
// the Fusion style: 4.8:1; on white 5.0:1), where the style's own disabled
// grey has about 1.9:1.
inline const QColor kDisabledProbabilityCaption{0x70, 0x70, 0x70};
inline const QColor kAboutGrey{0xB3, 0xB3, 0xB3};

}  // namespace Styles
