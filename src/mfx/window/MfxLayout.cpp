#include "mfx/window/MfxLayout.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace mfx::layout {

QString element(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

int ValueColumnWidth(int canvasWidth)
{
    return canvasWidth < 500 ? 90 : canvasWidth - 420;
}

namespace {

// One run of the pass. Every value a rule reads is either a design value or one written earlier
// in the same run, so reads look at what was written first.
class Pass {
public:
    Pass(int w, int h, const Rects& design, const Widths& needs) : W(w), H(h), d(design), n(needs) {}

    const int W;
    const int H;
    Rects out;

    bool has(const QString& n) const { return d.contains(n); }
    QRect get(const QString& n) const { return out.contains(n) ? out.value(n) : d.value(n); }
    int left(const QString& n) const { return get(n).x(); }
    int top(const QString& n) const { return get(n).y(); }
    int width(const QString& n) const { return get(n).width(); }
    int height(const QString& n) const { return get(n).height(); }

    // QRect keeps left and width apart from each other, so moving never resizes.
    void setLeft(const QString& n, int v) { change(n, [v](QRect& r) { r.moveLeft(v); }); }
    void setTop(const QString& n, int v) { change(n, [v](QRect& r) { r.moveTop(v); }); }
    void setWidth(const QString& n, int v) { change(n, [v](QRect& r) { r.setWidth(v); }); }
    void setHeight(const QString& n, int v) { change(n, [v](QRect& r) { r.setHeight(v); }); }

    // --- the shared rules ---------------------------------------------------------------------
    enum class Height { TwiceTop, TopPlus15 };
    // Page frame: the canvas fills the page up to its scroll bar. Returns the canvas's name.
    QString frame(const char* canvas, const char* bar, Height mode)
    {
        const QString c = QLatin1String(canvas);
        const QString s = QLatin1String(bar);
        if (!has(c))
            return c;
        const QString panel = QStringLiteral("PagePanelCV");
        setWidth(c, left(panel) + width(panel) - left(c) - (has(s) ? width(s) : 16) - 2);
        setLeft(s, left(c) + width(c) + 2);
        setHeight(c, mode == Height::TwiceTop ? H - 2 * top(c) : H - top(c) - 15);
        setHeight(s, height(c));
        return c;
    }
    // The width the control's caption needs where that is more than designed; 0 otherwise.
    int need(const QString& c) const { return n.value(c); }
    // How much wider than designed the control's caption needs it to be.
    int grown(const QString& c) const { return has(c) ? std::max(0, n.value(c) - width(c)) : 0; }
    // Gives the control the width its caption needs; returns by how much it grew. The width is
    // set even where the design width is enough, so that a control widened for a longer caption
    // of another language gets its design width back.
    int fit(const QString& c)
    {
        const int g = grown(c);
        setWidth(c, width(c) + g);
        return g;
    }
    struct Row;
    int valueColumn(const QString& canvas, const Row& names) const;

    void groupBox(const QString& canvas, const QString& box) { setWidth(box, width(canvas) - 4); }
    void groupBoxes(const QString& canvas, const char* name, int first, int last)
    {
        for (int i = first; i <= last; ++i)
            groupBox(canvas, element(name, i));
    }

    struct Row {
        const char* edit;
        const char* read;
        const char* write;
    };
    // Value row r: the value controls take the column's width, the field and buttons follow it.
    void row(const QString& canvas, int v, const Row& names, int r, std::initializer_list<QString> valueControls)
    {
        fit(element(names.read, r));
        fit(element(names.write, r));
        for (const QString& control : valueControls)
            setWidth(control, v);
        const QString e = element(names.edit, r);
        setLeft(e, left(canvas) + 50 + v);
        buttonsAfter(names, r, has(e) ? left(e) + width(e) + 20 : Missing);
    }
    static constexpr int Missing = -0x7fffffff;
    // The read button at `readLeft`, the write button 10 pixels after it.
    void buttonsAfter(const Row& names, int r, int readLeft)
    {
        if (readLeft == Missing)
            return;
        const QString rd = element(names.read, r);
        setLeft(rd, readLeft);
        if (has(rd))
            setLeft(element(names.write, r), left(rd) + width(rd) + 10);
    }
    // Check boxes of one line of a group in `columns` equal columns spread over the group's width,
    // `order[i]` standing in column i % columns; each box may fill its column.
    void spread(const QString& group, const char* boxes, std::initializer_list<int> order, int columns, int inset = 10)
    {
        if (!has(group))
            return;
        const int column = (width(group) - 2 * inset) / columns;
        int i = 0;
        for (int b : order) {
            const QString box = element(boxes, b);
            setLeft(box, left(group) + inset + (i % columns) * column);
            setWidth(box, column - 4);
            ++i;
        }
    }
    // `second` starts no sooner than 10 pixels after `first` ends.
    void after(const QString& second, const QString& first)
    {
        if (has(first))
            setLeft(second, std::max(left(second), left(first) + width(first) + 10));
    }
    // The label stands on its slider's line, after the slider and 6 pixels before the field;
    // the slider gives it the room, so the two never cover each other.
    void beside(const QString& label, const QString& slider, const QString& edit)
    {
        fit(label);
        if (!has(label) || !has(slider) || !has(edit))
            return;
        setLeft(label, left(edit) - 6 - width(label));
        setWidth(slider, std::max(0, left(label) - 4 - left(slider)));
    }

private:
    template <class F>
    void change(const QString& n, F f)
    {
        if (!has(n))
            return;
        QRect r = get(n);
        f(r);
        out.insert(n, r);
    }
    const Rects& d;
    const Widths& n;
};

// The value column gives way by what the page's buttons grew for their captions, so that its
// rows still end where they were designed to.
int Pass::valueColumn(const QString& canvas, const Row& names) const
{
    int most = 0;
    for (int r = 0; r < 64; ++r)
        most = std::max(most, grown(element(names.read, r)) + grown(element(names.write, r)));
    return ValueColumnWidth(width(canvas)) - most;
}

QString name(const char* n)
{
    return QLatin1String(n);
}

void navigation(Pass& p)
{
    const QString panel = name("PagePanelCV");
    p.setHeight(panel, p.H);
    p.setWidth(panel, p.W - p.left(panel));
    // The hints wrap: each gets the room of two lines, and what stands below moves down by as much.
    constexpr int kTwoLines = 40;
    int down = 0;
    const std::pair<const char*, const char*> hints[] = {{"HinweisTextLesenSchreiben", nullptr},
                                                         {"HinweisTextDelayBetweenTwoCVReads", "PopupMenuDelayBetweenTwoCVReads"},
                                                         {"HinweisTextTimeOutWriteCV", "PopupMenuTimeOutWriteCV"}};
    for (const auto& [hint, popup] : hints) {
        const QString h = name(hint);
        if (!p.has(h))
            continue;
        p.setWidth(h, p.W - 25 - p.left(h));
        p.setTop(h, p.top(h) + down);
        down += std::max(0, kTwoLines - p.height(h));
        p.setHeight(h, std::max(kTwoLines, p.height(h)));
        if (popup)
            p.setTop(name(popup), p.top(name(popup)) + down);
    }
    const QString list = name("ListBoxMainLeft");
    const QString bar = name("ListBottomBack");
    p.setHeight(list, p.H - p.top(list) - (p.has(bar) ? p.height(bar) : 25));
    p.setTop(bar, p.top(list) + p.height(list) + 1);
    for (const char* b : {"ListBottomCharSizeDec", "ListBottomCharSizeInc", "ListBottomShowTaskmenu"})
        p.setTop(name(b), p.top(bar));
}

void identifyPage(Pass& p)
{
    const QString c = p.frame("CanvasIdentifyRoots", "ScrollBarIdentifyRoots", Pass::Height::TwiceTop);
    if (!p.has(c))
        return;
    const QString box = name("GroupBoxM4RootWhatToRead");
    const int cw = p.width(c);
    p.setWidth(box, cw >= 660 ? p.left(c) + cw - 8 - p.left(box) : 180);
    const QString motor = name("CheckBoxLabelReadMotorElements");
    p.setWidth(motor, p.width(box) - 40);
    for (const char* label : {"CheckBoxLabelReadMiscElements", "CheckBoxLabelReadBasicM4LocoValues",
                              "CheckBoxLabelReadFuncMapElements", "CheckBoxLabelReadLegacyElements",
                              "CheckBoxLabelReadOutputConfigElements", "CheckBoxLabelReadSemaphoreKonfig",
                              "CheckBoxLabelReadSoundElements", "CheckBoxLabelReadSpieleweltSim",
                              "CheckBoxLabelReadTelemetrieInfos", "CheckBoxLabelClearValuesOnNewSearch"})
        p.setWidth(name(label), p.width(motor));
}

void infoPage(Pass& p)
{
    const QString c = p.frame("CanvasRootInfo", "ScrollBarRootInfo", Pass::Height::TwiceTop);
    for (int r = 0; r <= 4; ++r) {
        const QString g = element("GroupBoxRootInfo", r);
        p.groupBox(c, g);
        if (!p.has(g))
            continue;
        const int right = p.left(g) + p.width(g);
        const QString read = element("PushButtonRootInfoReadCV", r);
        const QString write = element("PushButtonRootInfoWriteCV", r);
        // Buttons that grow for their caption grow to the left: their right edge stays.
        if (r <= 1) {
            const int grown = p.fit(read) + p.fit(write);
            p.setLeft(read, right - 258 - grown);
            if (p.has(read)) {
                p.setLeft(write, p.left(read) + p.width(read) + 10);
                // The text field ends before the buttons that grew towards it.
                const QString edit = element("EditFieldRootInfo", r);
                if (p.has(edit))
                    p.setWidth(edit, std::min(p.width(edit), p.left(read) - 10 - p.left(edit)));
            }
        } else if (r == 2) {
            // The two stand one above the other, equally wide.
            const int grown = std::max(p.fit(read), p.fit(write));
            const int wide = std::max(p.width(read), p.width(write));
            p.setWidth(read, wide);
            p.setWidth(write, wide);
            p.setLeft(read, right - 128 - grown);
            if (p.has(read))
                p.setLeft(write, p.left(read));
        } else if (r == 3) {
            const QString scan = name("PushButtonM4ScanVersion");
            const int grown = p.fit(scan);
            p.setLeft(scan, right - 128 - grown);
            p.setWidth(name("ListboxM4VersionStrings"), p.width(g) - 151 - grown);
        } else {
            const QString scan = name("PushButtonM4CmdAnalogInfoScan");
            p.setLeft(scan, right - 128 - p.fit(scan));
        }
    }
}

void motorPage(Pass& p)
{
    const QString c = p.frame("CanvasMotors", "ScrollBarMotors", Pass::Height::TwiceTop);
    if (!p.has(c))
        return;
    const int v = p.valueColumn(c, Pass::Row{"EditFieldMotorCV", "PushButtonMotorReadCV", "PushButtonMotorWriteCV"});
    const Pass::Row names{"EditFieldMotorCV", "PushButtonMotorReadCV", "PushButtonMotorWriteCV"};
    const QString popups[] = {name("PopupMenuMotorCVReglerAnalog"), name("PopupMenuMotorCVReglerTyp"),
                              name("PopupMenuMotorCVType")};
    const QString boxes[] = {name("CheckBoxMotorCVDirection"), element("CheckBoxMotorCVMBremsstrecke", 0),
                             element("CheckBoxMotorCVMBremsstrecke", 4), element("CheckBoxMotorCVMBremsstrecke", 5)};
    for (int r = 0; r <= 40; ++r) {
        p.groupBox(c, element("GroupBoxMotor", r));
        if (r == 20) {
            const QString pwm = name("StaticTextMotorCVPWM");
            p.setLeft(pwm, p.left(c) + 50 + v);
            p.buttonsAfter(names, r, p.has(pwm) ? p.left(pwm) + p.width(pwm) + 20 : Pass::Missing);
        } else if (r == 24) {
            const QString high = element("EditFieldMotorGearByte", 1);
            const QString low = element("EditFieldMotorGearByte", 0);
            p.setLeft(high, p.left(c) + 50 + v);
            if (!p.has(high))
                continue;
            p.setLeft(low, p.left(high) - 15 - p.width(low));
            p.buttonsAfter(names, r, p.left(high) + p.width(high) + 20);
            if (p.has(low))
                p.setLeft(name("CheckBoxMotorGearByteLittleEndian"), p.left(low));
        } else if (r == 18 || r == 19 || r == 23) {
            p.row(c, v, names, r, {popups[0], popups[1], popups[2]});
        } else if (r == 21 || r == 22) {
            // The boxes stand on rows of their own: each as wide as its caption, the second of a
            // row after the first.
            p.row(c, v, names, r, {});
            for (const QString& box : boxes)
                p.fit(box);
            p.after(boxes[3], boxes[2]);
        } else if (r == 29) {
            p.row(c, v, names, r, {});
            const QString first = element("CheckBoxMotorCVBremswegKonfig", 0);
            const QString second = element("CheckBoxMotorCVBremswegKonfig", 1);
            p.fit(first);
            p.fit(second);
            p.after(second, first);
        } else {
            p.row(c, v, names, r, {element("SliderMotorCV", r)});
        }
    }
    const std::pair<const char*, int> labels[] = {
        {"StaticTextExplainMotorCVAcc", 2},
        {"StaticTextExplainMotorCVDec", 3},
        {"StaticTextExplainMotorCVEMKMax", 16},
        {"StaticTextExplainMotorCVRadumfang", 28},
        {"StaticTextExplainMotorCVBrakeDistanceForward", 30},
        {"StaticTextExplainMotorCVBrakeDistanceBackward", 31},
    };
    for (const auto& [label, slider] : labels)
        p.beside(name(label), element("SliderMotorCV", slider), element("EditFieldMotorCV", slider));
}

void speedPage(Pass& p)
{
    const QString panel = name("PagePanelCV");
    const QString graph = name("CanvasCVSpeed");
    const QString list = name("ListboxCVSpeed");
    const QString gap = name("CanvasHorizontalSliderCVSpeed");
    p.setLeft(graph, p.left(panel) + 12);
    if (!p.has(graph))
        return;
    p.setWidth(graph, (p.width(panel) - 10 - 2 * (p.left(graph) - p.left(panel))) / 2);
    p.setLeft(list, p.left(graph) + p.width(graph) + 10);
    p.setWidth(list, p.width(graph));
    if (!p.has(list))
        return;
    p.setHeight(list, p.H - p.top(list) - 30);
    p.setHeight(graph, p.height(list));
    p.setLeft(gap, p.left(list) - 7);
    p.setTop(gap, p.top(list) - 3 + p.height(list) / 2);
}

void mappingPage(Pass& p)
{
    const QString panel = name("PagePanelCV");
    const QString basic = name("ListboxFuncBasic");
    if (!p.has(basic))
        return;
    p.setLeft(basic, p.left(panel) + 9);
    p.setHeight(basic, p.H - p.top(basic) - 30);
    for (const char* n : {"ListboxFuncMapping16", "ListboxFuncMapping64"}) {
        const QString list = name(n);
        p.setTop(list, p.top(basic));
        p.setLeft(list, p.left(basic) + p.width(basic) + 9);
        p.setWidth(list, p.left(panel) + p.width(panel) - 9 - p.left(list));
        p.setHeight(list, p.H - p.top(list) - 30);
    }
}

void timerPage(Pass& p)
{
    const QString c = p.frame("CanvasTimer1", "ScrollBarTimer1", Pass::Height::TwiceTop);
    if (!p.has(c))
        return;
    const int v = p.valueColumn(c, Pass::Row{"EditFieldTimerCV", "PushButtonTimerReadCV", "PushButtonTimerWriteCV"});
    for (int r = 0; r <= 3; ++r) {
        p.groupBox(c, element("GroupBoxTimer", r));
        p.row(c, v, {"EditFieldTimerCV", "PushButtonTimerReadCV", "PushButtonTimerWriteCV"}, r, {element("SliderTimerCV", r)});
        p.beside(element("StaticTextExplainTimerCV", r), element("SliderTimerCV", r), element("EditFieldTimerCV", r));
    }
    for (int r = 0; r <= 2; ++r) {
        p.groupBox(c, element("GroupBoxRandom", r));
        p.row(c, v, {"EditFieldRandomCV", "PushButtonRandomReadCV", "PushButtonRandomWriteCV"}, r, {element("SliderRandomCV", r)});
        p.beside(element("StaticTextExplainRandomCV", r), element("SliderRandomCV", r), element("EditFieldRandomCV", r));
    }
}

void outputsPage(Pass& p)
{
    const QString panel = name("PagePanelCV");
    const QString list = name("ListboxOutputs");
    p.setLeft(list, p.left(panel) + 9);
    p.setWidth(list, p.width(panel) - 18);
    p.setHeight(list, p.H - p.top(list) - 30);
}

void legacyPages(Pass& p)
{
    const QString analog = p.frame("CanvasLegacyAnalog", "ScrollBarLegacyAnalog", Pass::Height::TwiceTop);
    if (p.has(analog))
        p.groupBoxes(analog, "GroupBoxLegacy", 0, 1);
    const QString mmdcc = p.frame("CanvasLegacyMMDCC", "ScrollBarLegacyMMDCC", Pass::Height::TwiceTop);
    if (p.has(mmdcc))
        p.groupBoxes(mmdcc, "GroupBoxLegacy", 2, 4);
}

void soundPage(Pass& p)
{
    const QString c = p.frame("CanvasSounds", "ScrollBarSounds", Pass::Height::TopPlus15);
    if (!p.has(c))
        return;
    const int v = p.valueColumn(c, Pass::Row{"EditFieldSoundCV", "PushButtonSoundReadCV", "PushButtonSoundWriteCV"});
    for (int r = 0; r <= 14; ++r) {
        p.groupBox(c, element("GroupBoxSound", r));
        p.row(c, v, {"EditFieldSoundCV", "PushButtonSoundReadCV", "PushButtonSoundWriteCV"}, r, {element("SliderSoundCV", r)});
    }
    // The announcement count follows its caption; the check boxes share the line below it.
    const QString count = name("StaticTextSoundCVMultiAnzahl");
    p.fit(count);
    if (p.has(count))
        p.setLeft(name("PopupMenuSoundCVMultiAnzahl"), p.left(count) + p.width(count) + 4);
    p.spread(element("GroupBoxSound", 9), "CheckBoxSoundCVMultiBahnhof", {0, 1, 2}, 3);
}

void miscPage(Pass& p)
{
    const QString c = p.frame("CanvasMisc", "ScrollBarMisc", Pass::Height::TopPlus15);
    if (!p.has(c))
        return;
    p.groupBoxes(c, "GroupBoxMisc", 0, 9);
    for (int r = 0; r <= 11; ++r) {
        const int b = r <= 5 ? r : r <= 9 ? 6 : r == 10 ? 7 : 8;
        const QString g = element("GroupBoxMisc", b);
        const QString read = element("PushButtonMiscReadCV", r);
        if (!p.has(g) || !p.has(read))
            continue;
        const QString write = element("PushButtonMiscWriteCV", r);
        const int grown = p.fit(read) + p.fit(write);
        p.setLeft(read, p.left(g) + p.width(g) - 258 - grown);
        if (r >= 6 && r <= 9)
            p.setWidth(element("StaticTextOCinfo", r - 6), p.left(read) - 290);
        if (p.has(write))
            p.setLeft(write, p.left(read) + p.width(read) + 10);
        const QString edit = element("EditFieldMiscCV", r);
        p.setLeft(edit, p.left(read) - 20 - p.width(edit));
    }
    // A current-threshold label longer than its room moves the four rows' fields and buttons to
    // the right, as far as the box leaves free room after them.
    const QString box = element("GroupBoxMisc", 6);
    int excess = 0;
    int room = p.has(box) ? p.left(box) + p.width(box) - 8 : 0;
    for (int r = 6; r <= 9; ++r) {
        const QString label = element("StaticTextOCinfo", r - 6);
        const QString edit = element("EditFieldMiscCV", r);
        const QString write = element("PushButtonMiscWriteCV", r);
        if (!p.has(label) || !p.has(edit) || !p.has(write))
            continue;
        excess = std::max(excess, p.left(label) + p.need(label) + 4 - p.left(edit));
        room = std::min(room, p.left(box) + p.width(box) - 8 - (p.left(write) + p.width(write)));
    }
    const int shift = std::max(0, std::min(excess, room));
    for (int r = 6; r <= 9 && shift > 0; ++r) {
        for (const char* n : {"EditFieldMiscCV", "PushButtonMiscReadCV", "PushButtonMiscWriteCV"})
            p.setLeft(element(n, r), p.left(element(n, r)) + shift);
        const QString label = element("StaticTextOCinfo", r - 6);
        p.setWidth(label, std::max(p.width(label), p.left(element("EditFieldMiscCV", r)) - 4 - p.left(label)));
    }
    const QString edit3 = element("EditFieldMiscCV", 3);
    const QString first = element("CheckBoxMiscPorts1Bit", 0);
    if (!p.has(edit3) || !p.has(first))
        return;
    const int column = p.left(edit3) - 10 - p.left(first);
    for (int i = 0; i <= 2; ++i)
        p.setWidth(element("CheckBoxMiscPersistenceBit", i), column);
    p.setWidth(name("CheckBoxMiscPreserveDirection"), column);
    const char* const ports[4] = {"CheckBoxMiscPorts1Bit", "CheckBoxMiscPorts2Bit", "CheckBoxMiscPorts3Bit", "CheckBoxMiscPorts4Bit"};
    for (int k = 0; k < 4; ++k)
        p.spread(element("GroupBoxMisc", 2 + k), ports[k], {0, 1, 2, 3, 4, 5, 6}, 2, 8);
    for (int i = 0; i <= 2; ++i)
        p.setWidth(element("CheckBoxMiscErrorInfoBit", i), column);
}

void simulationPage(Pass& p)
{
    const QString c = p.frame("CanvasSpieleweltSim", "ScrollBarSpieleweltSim", Pass::Height::TopPlus15);
    if (!p.has(c))
        return;
    const int v = p.valueColumn(c, Pass::Row{"EditFieldSpieleweltSimCV", "PushButtonSpieleweltSimReadCV", "PushButtonSpieleweltSimWriteCV"});
    p.groupBoxes(c, "GroupBoxSpieleweltSim", 0, 11);
    const Pass::Row names{"EditFieldSpieleweltSimCV", "PushButtonSpieleweltSimReadCV", "PushButtonSpieleweltSimWriteCV"};
    for (int r = 0; r <= 23; ++r) {
        const bool slider = (r >= 1 && r <= 3) || (r >= 7 && r <= 11) || (r >= 13 && r <= 17);
        if (r == 0)
            p.row(c, v, names, r, {name("CheckBoxSpieleweltSimMode")});
        else if (slider)
            p.row(c, v, names, r, {element("SliderSpieleweltSimCV", r)});
        else
            p.row(c, v, names, r, {});
        if (r == 23)
            p.setWidth(name("PopupMenuSpieleweltFahrpulttyp"), v);
    }
    // The mode check box's caption is longer than the value column in every language: its field
    // and buttons stand at the right end of their group and leave it the room before them.
    const QString mode = name("CheckBoxSpieleweltSimMode");
    const QString modeGroup = element("GroupBoxSpieleweltSim", 0);
    const QString write0 = element(names.write, 0);
    const QString read0 = element(names.read, 0);
    const QString edit0 = element(names.edit, 0);
    if (p.has(modeGroup) && p.has(write0) && p.has(read0) && p.has(edit0)) {
        p.setLeft(write0, p.left(modeGroup) + p.width(modeGroup) - 8 - p.width(write0));
        p.setLeft(read0, p.left(write0) - 10 - p.width(read0));
        p.setLeft(edit0, p.left(read0) - 20 - p.width(edit0));
        p.setWidth(mode, p.left(edit0) - 4 - p.left(mode));
    }
    const std::pair<int, const char*> sliderLabels[] = {
        {7, "StaticTextExplainFuelFactorACV"},     {8, "StaticTextExplainFuelFactorBCV"},
        {9, "StaticTextExplainFuelFactorCCV"},     {10, "StaticTextExplainFuelIntervallACV"},
        {11, "StaticTextExplainFuelIntervallBCV"}, {16, "StaticTextExplainNotlaufGeschwindigkeitLeer"},
        {17, "StaticTextExplainNotlaufGeschwindigkeitReserve"},
    };
    const std::pair<int, const char*> rowLabels[] = {
        {4, "StaticTextExplainFuelCapacityACV"}, {5, "StaticTextExplainFuelCapacityBCV"},
        {6, "StaticTextExplainFuelCapacityCCV"}, {19, "StaticTextSpieleweltSimFahrdauerUnit"},
    };
    // A label longer than the value column leaves moves the fields and buttons of the rows below the
    // mode row to the right, as far as the free room after them allows.
    constexpr int kShortestSlider = 60;
    const int valueStart = p.left(c) + 15;
    int valueEnd = valueStart + v;
    int excess = 0;
    for (const auto& [r, label] : sliderLabels) {
        p.fit(name(label));
        if (p.has(name(label)) && p.has(element("SliderSpieleweltSimCV", r)))
            excess = std::max(excess, p.left(name(label)) + p.width(name(label)) + 6 + kShortestSlider - valueEnd);
    }
    for (const auto& [r, label] : rowLabels) {
        p.fit(name(label));
        if (p.has(name(label)) && p.has(element(names.edit, r)))
            excess = std::max(excess, valueStart + p.width(name(label)) + 6 - p.left(element(names.edit, r)));
    }
    int room = excess;
    for (int r = 1; r <= 23; ++r) {
        const QString write = element(names.write, r);
        const QString group = element("GroupBoxSpieleweltSim", 0);
        if (p.has(write) && p.has(group))
            room = std::min(room, p.left(group) + p.width(group) - 8 - (p.left(write) + p.width(write)));
    }
    const int shift = std::max(0, room);
    for (int r = 1; r <= 23 && shift > 0; ++r)
        for (const char* n : {names.edit, names.read, names.write})
            p.setLeft(element(n, r), p.left(element(n, r)) + shift);
    p.setWidth(name("PopupMenuSpieleweltFahrpulttyp"), p.width(name("PopupMenuSpieleweltFahrpulttyp")) + shift);
    valueEnd += shift;
    // Every slider ends where the value column does. The fill gauges share their line with their
    // percentage, which takes its room from the slider.
    for (int r = 1; r <= 17; ++r) {
        const QString slider = element("SliderSpieleweltSimCV", r);
        if (p.has(slider))
            p.setWidth(slider, valueEnd - p.left(slider));
    }
    const std::pair<int, const char*> gauges[] = {
        {1, "StaticTextExplainFuelActualACV"},      {2, "StaticTextExplainFuelActualBCV"},
        {3, "StaticTextExplainFuelActualCCV"},      {13, "StaticTextExplainNotlaufschwelleACV"},
        {14, "StaticTextExplainNotlaufschwelleBCV"}, {15, "StaticTextExplainNotlaufschwelleCCV"},
    };
    for (const auto& [r, label] : gauges) {
        const QString slider = element("SliderSpieleweltSimCV", r);
        p.fit(name(label));
        if (!p.has(slider) || !p.has(name(label)))
            continue;
        p.setWidth(slider, valueEnd - p.width(name(label)) - 4 - p.left(slider));
        // In a window too narrow for both the percentage still starts where its line does.
        p.setLeft(name(label), std::max(p.left(slider), valueEnd - p.width(name(label))));
    }
    // A label before a slider takes what it needs of the slider's room.
    for (const auto& [r, label] : sliderLabels) {
        const QString slider = element("SliderSpieleweltSimCV", r);
        if (!p.has(slider) || !p.has(name(label)))
            continue;
        p.setLeft(slider, std::max(p.left(slider), p.left(name(label)) + p.width(name(label)) + 6));
        p.setWidth(slider, valueEnd - p.left(slider));
    }
    // Labels of rows without a slider have the value column to themselves and end before the field.
    for (const auto& [r, label] : rowLabels) {
        const QString l = name(label);
        const QString edit = element(names.edit, r);
        if (!p.has(l) || !p.has(edit))
            continue;
        p.setLeft(l, valueStart);
        p.setWidth(l, std::min(p.width(l), p.left(edit) - 6 - valueStart));
    }
}

void signalPage(Pass& p)
{
    const QString c = p.frame("CanvasSemaphoreKonfig", "ScrollBarSemaphoreKonfig", Pass::Height::TopPlus15);
    if (!p.has(c))
        return;
    const int v = p.valueColumn(c, Pass::Row{"EditFieldSemaphoreKonfigCV", "PushButtonSemaphoreKonfigReadCV", "PushButtonSemaphoreKonfigWriteCV"});
    p.groupBoxes(c, "GroupBoxSemaphoreKonfig", 0, 22);
    const Pass::Row names{"EditFieldSemaphoreKonfigCV", "PushButtonSemaphoreKonfigReadCV", "PushButtonSemaphoreKonfigWriteCV"};
    p.row(c, v, names, 0, {});
    // The later rows line up with the first whatever their own design says.
    for (int r = 1; r <= 22; ++r) {
        for (const char* n : {names.edit, names.read, names.write})
            if (p.has(element(n, 0)))
                p.setLeft(element(n, r), p.left(element(n, 0)));
        p.fit(element(names.read, r));
        p.fit(element(names.write, r));
        QString control;
        if (r == 4)
            control = element("SliderSemaphoreKonfigCV", 4);
        else if (r == 5)
            control = name("PopupMenuSemaphoreMastTypMain");
        else if (r == 6)
            control = name("PopupMenuSemaphoreMastTypVorsignal");
        else if (r >= 7 && r <= 14)
            control = element("PopupMenuSemaphoreKonfigurationsListe", r - 7);
        else if (r == 15)
            control = name("PopupMenuSemaphoreBewegungsmuster");
        else if (r == 20)
            control = name("PopupMenuSemaphoreModusPresetM83");
        if (!control.isEmpty())
            p.setWidth(control, v);
        // The flags stand one a line in the value column.
        if (r == 3)
            for (int bit = 0; bit < 8; ++bit)
                p.setWidth(element("CheckBoxSemaphoreFlagsBit", bit), v);
        if (r == 22 && p.has(element(names.read, 0)))
            p.setWidth(name("ListBoxSemaphoreKonfigSidings"), p.left(element(names.read, 0)) - 223);
    }
    // Field 22 is the turntable's second position byte, in group 21 with the first: the two stand in
    // index order, the second in the column of the others and the first before it.
    if (p.has(element(names.edit, 22)))
        p.setLeft(element(names.edit, 21), p.left(element(names.edit, 22)) - 10 - p.width(element(names.edit, 21)));
}

void servoPage(Pass& p)
{
    const QString c = p.frame("CanvasSemaphoreServo", "ScrollBarSemaphoreServo", Pass::Height::TopPlus15);
    if (!p.has(c))
        return;
    const int v = p.valueColumn(c, Pass::Row{"EditFieldSemaphoreServoCV", "PushButtonSemaphoreServoReadCV", "PushButtonSemaphoreServoWriteCV"});
    p.groupBoxes(c, "GroupBoxSemaphoreServo", 0, 2);
    p.row(c, v, {"EditFieldSemaphoreServoCV", "PushButtonSemaphoreServoReadCV", "PushButtonSemaphoreServoWriteCV"}, 0, {});
    for (int k = 1; k <= 2; ++k) {
        const int n = k - 1;
        const QString g = element("GroupBoxSemaphoreServo", k);
        const QString graph = element("CanvasCVServo", n);
        const QString list = element("ListboxCVServo", n);
        const QString gap = element("CanvasHorizontalSliderCVServo", n);
        if (!p.has(g) || !p.has(graph))
            continue;
        p.setWidth(graph, p.left(g) + p.width(g) / 2 - 8 - p.left(graph));
        p.setWidth(list, p.width(graph));
        p.setLeft(gap, p.left(graph) + p.width(graph) + 3);
        if (p.has(gap))
            p.setLeft(list, p.left(gap) + p.width(gap) + 3);
    }
}

void telemetryPage(Pass& p)
{
    const QString c = p.frame("CanvasTelemetry", "ScrollBarTelemetry", Pass::Height::TopPlus15);
    if (!p.has(c))
        return;
    const int v = p.valueColumn(c, Pass::Row{"EditFieldTelemetryCV", "PushButtonTelemetryReadCV", "PushButtonTelemetryWriteCV"});
    const Pass::Row names{"EditFieldTelemetryCV", "PushButtonTelemetryReadCV", "PushButtonTelemetryWriteCV"};
    for (int r = 0; r <= 3; ++r) {
        const QString group = element("GroupBoxTelemetry", r);
        p.groupBox(c, group);
        p.row(c, v, names, r, {});
        // The fields are wider than the value column leaves them: a field gives up what its
        // buttons would otherwise stand beyond the group's edge, keeping a width for ten digits.
        const QString edit = element(names.edit, r);
        const QString write = element(names.write, r);
        if (!p.has(group) || !p.has(edit) || !p.has(write))
            continue;
        const int over = p.left(write) + p.width(write) - (p.left(group) + p.width(group) - 8);
        if (over > 0) {
            p.setWidth(edit, std::max(80, p.width(edit) - over));
            p.buttonsAfter(names, r, p.left(edit) + p.width(edit) + 20);
        }
    }
    // No slider on this page: the label is centred in the column a slider would have.
    const QString box = element("GroupBoxTelemetry", 0);
    const QString first = element("StaticTextExplainTelemetryFahrdauer", 0);
    if (!p.has(box) || !p.has(first))
        return;
    p.setLeft(first, p.left(box) + 8 + (v - p.width(first)) / 2);
    p.setLeft(element("StaticTextExplainTelemetryFahrdauer", 1), p.left(first));
}

void energyPage(Pass& p)
{
    const QString c = p.frame("CanvasEnergy", "ScrollBarEnergy", Pass::Height::TopPlus15);
    if (!p.has(c))
        return;
    const int v = p.valueColumn(c, Pass::Row{"EditFieldEnergyCV", "PushButtonEnergyReadCV", "PushButtonEnergyWriteCV"});
    // The page's groups grow downwards with the lines their switches and labels take, so the page
    // sizes them itself, to the canvas's width.
    for (int r = 0; r <= 12; ++r)
        p.row(c, v, {"EditFieldEnergyCV", "PushButtonEnergyReadCV", "PushButtonEnergyWriteCV"}, r, {});
    const QString read = element("PushButtonEnergyReadCV", 0);
    if (!p.has(read))
        return;
    const std::pair<QString, int> labels[] = {
        {element("StaticTextEnergyWegeCV", 0), 4},   {element("StaticTextEnergyWegeCV", 1), 5},
        {element("StaticTextEnergyWegeCV", 2), 6},   {element("StaticTextEnergyZeitenCV", 0), 7},
        {element("StaticTextEnergyZeitenCV", 1), 8}, {element("StaticTextEnergyZeitenCV", 2), 9},
        {element("StaticTextEnergyFaktorCV", 0), 10}, {element("StaticTextEnergyWartenCV", 0), 11},
        {element("StaticTextEnergyWartenCV", 1), 12},
    };
    // A label longer than the value column moves every row's field and buttons to the right, as far
    // as the free room after them allows.
    int excess = 0;
    int room = p.left(c) + p.width(c) - 13;
    for (int r = 0; r <= 12; ++r) {
        const QString write = element("PushButtonEnergyWriteCV", r);
        if (p.has(write))
            room = std::min(room, p.left(c) + p.width(c) - 13 - (p.left(write) + p.width(write)));
    }
    for (const auto& [label, r] : labels) {
        const QString edit = element("EditFieldEnergyCV", r);
        if (p.has(label) && p.has(edit))
            excess = std::max(excess, p.left(label) + p.need(label) + 6 - p.left(edit));
    }
    const int shift = std::max(0, std::min(excess, room));
    for (int r = 0; r <= 12 && shift > 0; ++r)
        for (const char* n : {"EditFieldEnergyCV", "PushButtonEnergyReadCV", "PushButtonEnergyWriteCV"})
            p.setLeft(element(n, r), p.left(element(n, r)) + shift);
    // The page sizes the labels itself, to the lines their captions take before the fields.
}

void susiPage(Pass& p)
{
    const QString c = p.frame("CanvasSUSI", "ScrollBarSUSI", Pass::Height::TopPlus15);
    if (!p.has(c))
        return;
    const int v = p.valueColumn(c, Pass::Row{"EditFieldSusiCV", "PushButtonSusiReadCV", "PushButtonSusiWriteCV"});
    const Pass::Row names{"EditFieldSusiCV", "PushButtonSusiReadCV", "PushButtonSusiWriteCV"};
    const QString read0 = element(names.read, 0);
    const QString write0 = element(names.write, 0);
    for (int r = 0; r <= 5; ++r) {
        p.groupBox(c, element("GroupBoxSUSI", r));
        if (r <= 2) {
            p.row(c, v, names, r, {});
            continue;
        }
        // The list rows keep their buttons in the column of the first row's.
        p.fit(element(names.read, r));
        p.fit(element(names.write, r));
        if (p.has(read0)) {
            p.setLeft(element(names.read, r), p.left(read0));
            p.setWidth(element("ListboxSusiCV", r), p.left(read0) - 10 - p.left(element("ListboxSusiCV", r)));
        }
        if (p.has(write0))
            p.setLeft(element(names.write, r), p.left(write0));
        // The hint names the rows a write sends: it stands towards the buttons, but ends before
        // the read button instead of running under both.
        const QString write = element(names.write, r);
        const QString read = element(names.read, r);
        const QString hint = element("StaticTextHintSusiCV", r);
        p.fit(hint);
        if (p.has(write) && p.has(read) && p.has(hint))
            p.setLeft(hint, std::max(p.left(element("ListboxSusiCV", r)), std::min(p.left(write), p.left(read) - 10 - p.width(hint))));
    }
}

}

Rects AdjustControlsToWindowSize(int w, int h, const Rects& design, const Widths& needs)
{
    Pass p(w, h, design, needs);
    navigation(p);
    identifyPage(p);
    infoPage(p);
    motorPage(p);
    speedPage(p);
    mappingPage(p);
    timerPage(p);
    outputsPage(p);
    legacyPages(p);
    soundPage(p);
    miscPage(p);
    simulationPage(p);
    signalPage(p);
    servoPage(p);
    telemetryPage(p);
    energyPage(p);
    susiPage(p);
    return p.out;
}

}
