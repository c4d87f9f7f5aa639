#pragma once
#include <utility>

#include "mfx/areas/MfxAreaPanel.h"

// An area whose logic is one values class: the values take the read-reply router's bytes, the
// scan's calls and the clearing, and the panel shows them again after each. A panel gives only
// what differs: which bytes are its own and how the values take them (`take`), and how the values
// are shown (`render`).
template <class Values>
class MfxValuesPanel : public MfxAreaPanel {
public:
    // `args` make the values (most take the decoder's block model).
    template <class... Args>
    MfxValuesPanel(MfxAreaHost& host, QWidget* parent, Args&&... args)
        : MfxAreaPanel(host, parent), v(std::forward<Args>(args)...)
    {
    }

    bool areaValue(mfx::RouteTarget target, qint64 cv, qint64 index, qint64 value, qint64 step) override
    {
        if (!take(target, cv, index, value, step))
            return false;
        render();
        return true;
    }
    bool arm(const mfx::PanelCall& call) override
    {
        if (!v.arm(call))
            return false;
        render();
        return true;
    }
    void clear() override
    {
        v.clear();
        render();
    }

    const Values& values() const { return v; }
    Values& values() { return v; }

protected:
    // Hands a byte the router gave to the values; false when it is not this area's.
    virtual bool take(mfx::RouteTarget target, qint64 cv, qint64 index, qint64 value, qint64 step) = 0;
    virtual void render() = 0;
    // What a button or an edit asked for: shows the values, lets the window carry out `effects`
    // and shows the values as they are after it.
    void act(const mfx::Effects& effects)
    {
        showAndRun(effects, [this] { render(); });
    }

    Values v;
};
