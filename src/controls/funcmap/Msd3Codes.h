#pragma once
#include <QImage>
#include <QString>

#include "controls/PopupMenu.h"

// The meaning of the three bytes of a 64-line mapping entry: trigger and effect share one code
// table, the condition byte is a bit field of motion, direction and level groups. The menus are
// built as plain data so that their rows can be read without showing them.
namespace funcmap {
// The text of a trigger or effect code ("reserved" for codes without one, "<empty>" for 255).
QString TextTriggerMSD3(qint64 code);

bool IsConditionNurImStand(qint64 v);
bool IsConditionNurBeiFahrt(qint64 v);
bool IsConditionNurBeiVorwaerts(qint64 v);
bool IsConditionNurBeiRueckwaerts(qint64 v);
bool IsConditionPegelEin(qint64 v);
bool IsConditionPegelAus(qint64 v);
bool IsConditionFlankeSteigend(qint64 v);
bool IsConditionFlankeFallend(qint64 v);

// Tags of the menu rows: the code or group value; the edit row -1; the clear row 255 (trigger)
// or 0 (condition); "Standard" and "voltage high" carry these two stand-ins for their value 0.
constexpr qint64 kTagEdit = -1;
constexpr qint64 kTagStandard = -96;
constexpr qint64 kTagLevelHigh = -95;

PopupMenu TriggerEffectMenu(qint64 current);
// The two letter pictures are the grid's own (standstill "S", driving "F").
PopupMenu ConditionMenu(qint64 current, const QImage& pictS, const QImage& pictF);
// The new condition byte for the chosen row's tag.
qint64 ConditionResult(qint64 current, qint64 tag);
}
