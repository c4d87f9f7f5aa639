#pragma once
#include <QString>

class WindowJSONtree;

// The application's side of the JSON viewer: JSON files opened from disk and documents
// downloaded from the station each get a viewer window of their own.
namespace jsonviewer {
// A new viewer window, shown, with `text` loaded under `name`; none for a document nested too
// deep to show, which is told in a box instead.
WindowJSONtree* ShowDocument(const QString& text, const QString& name);
void InstallJsonViewer();
}
