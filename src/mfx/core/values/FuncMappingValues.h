#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The decisions of the function-mapping page that do not need its grids: the rows of the
// decoder-type popup and which one is chosen, which grid and column layout a block version and
// decoder type call for, where the grids go, which list a byte read from the mapping block
// belongs to, and when the mapping buttons may be used. The grids themselves keep the cells.
namespace mfx {

// --- decoder-type popup ------------------------------------------------------------------------------
struct DecoderTypePopup {
    QStringList rows;
    int selected = -1;   // -1: no row
};
// The popup's rows for the mapping block `version` (2: the 64-line families) with `heading` as
// row 0, and its chosen row: the `remembered` one while it still exists, else by the decoder's
// manufacturer for a 64-line block, else the heading.
DecoderTypePopup DecoderTypePopupRows(const QString& heading, qint64 version, int remembered, qint64 manufacturer);
// Read all, write and read icons may be used: a decoder family is chosen.
bool MappingButtonsEnabled(int listIndex, int rowCount);

// --- layout of the grids ---------------------------------------------------------------------------------
struct MappingLayout {
    bool grid64 = false;          // ListboxFuncMapping64 shown, else ListboxFuncMapping16
    int moveTo = -1;              // the popup's row becomes this one (-1: left as it is)
    enum class Columns { None, LoPi, MSD } columns = Columns::None;
    qint64 code = 0;              // the layout code for AdjustColumnsM4LoPi / AdjustColumnsMSD2011DCC
};
// What the block version and the chosen decoder-type row ask of the grids.
MappingLayout MappingLayoutFor(qint64 version, int listIndex);

// Where the function list and the shown grid lie on a page `pageWidth` wide, the function list
// starting at `basicLeft`. No width comes out negative, however narrow the page.
struct MappingGeometry {
    int basicWidth = 224;
    bool basicScrollBar = false;
    int gridLeft = 0;
    int gridWidth = 0;
};
MappingGeometry MappingGeometryFor(bool grid64, int basicLeft, int pageWidth);

// The text size of the mapping lists for the window's base size, held within what can be read.
qint64 MappingListTextSize(qint64 baseSize);

// --- lines and bytes -----------------------------------------------------------------------------------------
// The label of a function line: the grid's words for the drive and standstill lines, else the
// name itself ("F3", "Sensor 1").
QString MappingLineLabel(const QString& name, const QString& fahrt, const QString& stand);

// Where a byte read from the mapping block goes. `in16` / `in64`: the 16-line grid has a line
// for its CV (version 1) / the 64-line grid has one (version 2).
struct MappingByteTarget {
    enum class List { Drop, Grid16, Grid64, Basic } list = List::Drop;
    qint64 code = 0;   // the 16-line grid's layout code
};
MappingByteTarget MappingByteTargetFor(qint64 version, int listIndex, bool in16, bool in64);

}
