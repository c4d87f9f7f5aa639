/*
 * Opens a JSON text in a new tree window and offers the same through a hook, for callers that need
 * no window pointer.
 */
#include "windows/json/JsonViewer.h"

#include "stationfiles/StationFiles.h"
#include "windows/json/WindowJSONtree.h"

namespace jsonviewer {

WindowJSONtree* ShowDocument(const QString& text, const QString& name)
{
    // Checked before a window is created, so a refusal leaves none behind.
    if (WindowJSONtree::TooDeepToShow(text)) {
        WindowJSONtree::TellTooDeep(name);
        return nullptr;
    }
    auto* w = new WindowJSONtree();
    w->show();
    w->FillInJSONdata(text, name);
    return w;
}

void InstallJsonViewer()
{
    files().jsonViewerHook = [](const QString& text, const QString& name) { ShowDocument(text, name); };
}
}
