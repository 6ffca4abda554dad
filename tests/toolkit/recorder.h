// A form observer that records what the model told it, for the toolkit's tests.
#pragma once

#include "toolkit/form.h"

#include <QString>
#include <vector>

// Each callback appends to its own list in call order, so a test can act on a form and then
// compare the lists; the order between different lists is not kept. Controls are held as bare
// pointers, which serve to compare identity and must not be followed once the control is
// destroyed.
struct Recorder : FormObserver {
    struct Change {
        const Control* control;
        Property property;
    };
    std::vector<const Control*> added;
    std::vector<QString> removing; // names with index, as "skinimage(3)"
    std::vector<Change> changes;
    std::vector<Property> formChanges;
    std::vector<const Control*> zOrders;
    std::vector<const Control*> focus;

    void controlAdded(Control& c) override { added.push_back(&c); }
    void controlRemoving(Control& c) override
    {
        // Stored as text, so the entry stays readable after the control is gone; without an index
        // the bare name is kept.
        removing.push_back(c.index() ? QStringLiteral("%1(%2)").arg(c.name()).arg(*c.index()) : c.name());
    }
    void controlChanged(Control& c, Property p) override { changes.push_back({&c, p}); }
    void formChanged(Property p) override { formChanges.push_back(p); }
    void zOrderChanged(Control* container) override { zOrders.push_back(container); }
    void focusChanged(Control* c) override { focus.push_back(c); }

    // Keeps order and repeats: one property changed on two controls gives two entries.
    std::vector<Property> properties() const
    {
        std::vector<Property> ps;
        for (const Change& c : changes)
            ps.push_back(c.property);
        return ps;
    }
    // Assigning a fresh object empties every list, so a list added later needs no extra line here.
    void clear() { *this = Recorder(); }
};
