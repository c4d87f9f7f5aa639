#include "windows/json/JsonViewer.h"

#include "app/App.h"
#include "windows/json/WindowJSONtree.h"

namespace jsonviewer {

WindowJSONtree* ShowDocument(const QString& text, const QString& name)
{
    auto* w = new WindowJSONtree();
    w->show();
    w->FillInJSONdata(text, name);
    return w;
}

void InstallJsonViewer()
{
    app().jsonViewerHook = [](const QString& text, const QString& name) { ShowDocument(text, name); };
}
}
