#pragma once
#include <QString>
#include <QtGlobal>
#include <vector>

#include "mfx/core/MfxPage.h"

class ListBox;
class MfxAreaPanel;
class WindowMfxProgramming;

namespace mfx {
class MfxBlockModel;

// Where a list's rows live in the decoder, for its CV lines.
struct ListCopyAddress {
    qint64 cv = 79;
    qint64 indexOffset = 1;
};
// The speed table's CV with offset 1 (its row k holds index k + 1), a servo list's CV with offset
// 0; a list may name its own with the properties "copyCV" and "copyIndexOffset". Others, and a list
// whose CV the decoder has not told yet, keep CV 79 with offset 1.
ListCopyAddress CopyAddressOfList(const ListBox* list, const MfxBlockModel& model);

// The list's selected rows as CV lines on the clipboard; nothing happens without rows or a row.
void EditCopySpecialActionCVlist(const ListBox* list, qint64 cv, qint64 indexOffset);
// One column of every row as "(a,b,c)" on the clipboard.
void EditCopySpecialActionCValueSequence(const ListBox* list, qint64 column);
// The lines of the areas on page `panel` that has lines, in the areas' order, each ended by CR LF.
QString PanelCopyText(const std::vector<MfxAreaPanel*>& areas, Page panel);
// The captioned lines of the areas on page `panel`, each ended by CR LF; pages without lines (and
// numbers outside the window) put an empty text on the clipboard.
void EditCopySpecialActionPanelM4values(const WindowMfxProgramming& window, Page panel);
// Gives the window's Edit commands their clipboard texts.
void InstallCopySpecial(WindowMfxProgramming& window);
}
