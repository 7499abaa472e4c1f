// For the window's own panels on Qt (the move list, the chart): the forms' font and the layer's
// colours as Qt's, so that they look like the forms beside them.
#pragma once

#include <QColor>
#include <QFont>

#include "vcl/Graphics.h"

namespace vcl {

// The one place where 0x00BBGGRR meets Qt's colours.
inline QColor ToQColor(TColor c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

// The forms' font at pixels high (0: the platform's default height).
QFont FormFont(int pixels);

}  // namespace vcl
