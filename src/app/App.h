#pragma once
#include <QObject>

#include "app/AppConnection.h"
#include "app/AppFiles.h"
#include "app/AppHelpers.h"
#include "app/AppMenus.h"
#include "app/AppPhrases.h"
#include "app/AppSettings.h"

// The one application object: the settings store and the helpers every window reaches through
// app(). Its members come from small per-area parts so that each area keeps its own header.
class App : public QObject,
            public AppSettings,
            public AppHelpers,
            public AppPhrases,
            public AppConnection,
            public AppFiles,
            public AppMenus {
    Q_OBJECT
public:
    App();
    ~App() override;

    // Start-up after the constructor, before the start window exists.
    void Event_Open();
    // Quitting: stops running waits and stores the preferences.
    void Event_Close();
};

App& app();
