#pragma once
#include <QStringList>

class QWidget;

namespace testsupport {
// Every caption of `window` that its control cuts off (labels, buttons, check boxes, radio
// buttons, group titles, wrapping labels whose lines need more height), one line each naming
// the control, for a failure message. Only widths count: a control scrolled out of view on a
// canvas is not cut.
QStringList clippedCaptions(QWidget* window);
}
