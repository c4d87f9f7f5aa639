#pragma once
#include <QtGlobal>

// How a frame row reads once it is turned into text.
enum class FrameLine : quint8 {
    In,            // "in: " + frame view
    InCdb,         // "in: " + frame view + " cdb"
    InWithLength,  // "in: " + frame view + a note when the datagram is not 13 bytes long
    Out,           // "out: " + frame view
    OutZ21,        // "out: " + Z21 packet view
};
