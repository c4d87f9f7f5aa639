#pragma once
#include <QString>

class QLineEdit;

// A value the program puts into an edit field (a read answer, a redraw of what the window holds)
// is shown from its first character: Qt's own setText leaves the cursor at the end and, in a
// field narrower than the text, scrolls the start out of sight, which makes 4294967295 read as
// 294967295. A field too narrow for its whole text shows all of it as its tooltip.
namespace controls {

// Puts `text` into `field` as the program's value (textEdited, the user's edit, is not raised).
// A field the user is typing in keeps the cursor where it was.
void showFieldText(QLineEdit* field, const QString& text);

// Whether `field` is too narrow to show its whole text at once.
bool fieldCutsText(const QLineEdit* field);

// The width at which `field`, in its font, shows `text` whole.
int fieldWidthShowing(const QLineEdit* field, const QString& text);

}   // namespace controls
