/*
 * Publishes the one App through app() from construction to destruction, and raises the quitting
 * flags on close.
 */
#include "app/App.h"

#include "platform/TickClock.h"

namespace {
App* gApp = nullptr;
}

App& app()
{
    Q_ASSERT(gApp);
    return *gApp;
}

App::App()
{
    Q_ASSERT(!gApp);
    gApp = this;
}

App::~App()
{
    gApp = nullptr;
}

void App::Event_Open()
{
}

void App::Event_Close()
{
    gAppIsQuitting = true;
    TickClock::setQuitting(true);
}
