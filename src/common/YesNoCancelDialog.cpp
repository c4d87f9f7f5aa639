/*
 * Builds one modal dialog whose buttons finish it with their answer number, which Ask() passes on
 * to its caller. Setup() fills in the text and captions and must come before Ask(), as the
 * constructor leaves the buttons without captions. Withdraw() ends the same wait from program
 * code, and a set answerHook bypasses the wait altogether.
 */
#include "common/Settings.h"
#include "common/YesNoCancelDialog.h"


#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

std::function<int(const WindowYesNoCancel&)> WindowYesNoCancel::answerHook;

WindowYesNoCancel::WindowYesNoCancel(QWidget* parent)
    : QDialog(parent),
      m_text(new QLabel(this)),
      m_yes(new QPushButton(this)),
      m_no(new QPushButton(this)),
      m_cancel(new QPushButton(this))
{
    setModal(true);
    // Without a title of its own the system would show the executable's name.
    setWindowTitle(settings().gAppName);
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_no);
    buttons->addWidget(m_yes);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addLayout(buttons);
    // The layout fits the height to the text.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_yes->setDefault(true);
    connect(m_yes, &QPushButton::clicked, this, [this] { done(Yes); });
    connect(m_no, &QPushButton::clicked, this, [this] { done(No); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { done(Cancel); });
}

void WindowYesNoCancel::Setup(const QString& text, const QString& yesCaption,
                              const QString& noCaption, const QString& cancelCaption)
{
    m_text->setText(text);
    m_text->setMinimumWidth(360);
    m_yes->setText(yesCaption);
    m_no->setText(noCaption);
    // Decided at every Setup(), so a reused dialog gets its no button back once a caption is
    // given.
    m_no->setVisible(!noCaption.isEmpty());
    m_cancel->setText(cancelCaption);
}

int WindowYesNoCancel::Ask()
{
    if (answerHook)
        return answerHook(*this);
    const int result = exec();
    // Closing the window or pressing Escape gives QDialog's Rejected, which is 0 like Cancel; a
    // number outside the four answers also becomes Cancel.
    return result == Yes || result == No || result == Withdrawn ? result : Cancel;
}

void WindowYesNoCancel::Withdraw()
{
    // With no question on screen there is nothing to end, so the call has no effect.
    if (isVisible())
        done(Withdrawn);
}

QString WindowYesNoCancel::Text() const { return m_text->text(); }
QString WindowYesNoCancel::YesCaption() const { return m_yes->text(); }
QString WindowYesNoCancel::NoCaption() const { return m_no->text(); }
QString WindowYesNoCancel::CancelCaption() const { return m_cancel->text(); }
