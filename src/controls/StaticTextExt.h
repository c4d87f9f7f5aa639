#pragma once
#include <QLabel>

// The label class of the program's windows; a class of its own so that every label can be
// given shared behaviour in one place.
class StaticTextExt : public QLabel {
    Q_OBJECT
public:
    explicit StaticTextExt(QWidget* parent = nullptr) : QLabel(parent) {}
    explicit StaticTextExt(const QString& text, QWidget* parent = nullptr) : QLabel(text, parent) {}
};
