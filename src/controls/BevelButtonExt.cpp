/*
 * Clears the three values before Open, so handlers can set them.
 */
#include "controls/BevelButtonExt.h"

BevelButtonExt::BevelButtonExt(QWidget* parent) : QPushButton(parent) {}

void BevelButtonExt::Event_Open()
{
    FuncIconID = -1;
    Dauer = -1;
    MemoryRouteCall = -1;
    emit Open();
}
