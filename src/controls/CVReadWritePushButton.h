#pragma once
#include <QPushButton>

// A push button that knows the decoder configuration address it reads or writes, so that one
// handler can serve every area's button by asking the pressed button for its address.
class CVReadWritePushButton : public QPushButton {
    Q_OBJECT
public:
    explicit CVReadWritePushButton(QWidget* parent = nullptr);

    qint64 Rangfolge = 0;      // 0 read button, 1 write button
    qint64 CVnr = 0;           // -1 while switched off
    qint64 CVByteCount = 0;    // consecutive one-byte indexes covered
    qint64 CVStartIndex = 0;

    // Points the button at a CV and its index range (the help tag names them) and enables it;
    // with enable false the address is forgotten and the button is disabled.
    virtual void SetToM4CV(qint64 cv, qint64 startIndex, qint64 byteCount, bool enable);
};

class CVReadPushButton : public CVReadWritePushButton {
    Q_OBJECT
public:
    explicit CVReadPushButton(QWidget* parent = nullptr);
    // Marks the button as a read button whatever the layout gave, then tells the window.
    virtual void Event_Open();
signals:
    void Open();
};

class CVWritePushButton : public CVReadWritePushButton {
    Q_OBJECT
public:
    explicit CVWritePushButton(QWidget* parent = nullptr);
    virtual void Event_Open();
signals:
    void Open();
};
