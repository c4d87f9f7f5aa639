#pragma once
#include "controls/ListBoxExt.h"

// The configuration values of one SUSI module: one row per value (column 0 its label, column 1
// the value in decimal). The first two rows are the module's read-only identity; the rest are
// written to the decoder together as one run of bytes.
class SUSIListBox : public ListBoxExt {
    Q_OBJECT
public:
    explicit SUSIListBox(QWidget* parent = nullptr);

    // Makes the value cells editable from row 2 on. Runs from the constructor and again
    // whenever the owner has added the rows.
    void Event_Open() override;

    // Appends the labelled rows "CV #first" onwards, one per value, and opens them as above.
    void AddSUSIRows(qint64 firstCV, qint64 count = 40);

    void ClearSUSICVvalues(bool all);
    void SetSUSICVValue(qint64 row, qint64 value);
    // The values of rows 2 to the last as hexadecimal pairs (upper case, the low byte of each;
    // an empty cell gives 00); "" for a list of two rows or fewer.
    QString GetWritableSUSICVValueHexed() const;
};
