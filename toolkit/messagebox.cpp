/*
 * Builds and runs message boxes from a flag word. ButtonsOf and IconOf decode groups of the flags
 * into Qt buttons and an icon. CreateMessageBox sets the default, escape and stay-on-top choices,
 * and MessageBoxResult maps the clicked button back to an ID value. ShowMessageBox runs the box
 * modally unless a hook is installed, which then answers instead. SetMessageBoxHook swaps the hook
 * and hands back the old one.
 */
#include "messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

TMessageBoxHook &Hook()
{
    static TMessageBoxHook hook;
    return hook;
}

struct TButtonSet
{
    QMessageBox::StandardButton First;
    QMessageBox::StandardButton Second; // NoButton for a single button
};

// The low four bits choose the button set; any other value there gives a single OK.
TButtonSet ButtonsOf(unsigned flags)
{
    switch (flags & 0xF) {
    case MB_OKCANCEL:
        return {QMessageBox::Ok, QMessageBox::Cancel};
    case MB_YESNO:
        return {QMessageBox::Yes, QMessageBox::No};
    case MB_RETRYCANCEL:
        return {QMessageBox::Retry, QMessageBox::Cancel};
    default:
        return {QMessageBox::Ok, QMessageBox::NoButton};
    }
}

QMessageBox::Icon IconOf(unsigned flags)
{
    // Bits four to seven choose the icon; an unknown value gives none.
    switch (flags & 0xF0) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

QMessageBox *CreateMessageBox(const QString &text, const QString &caption, unsigned flags,
                              QWidget *parent)
{
    const TButtonSet buttons = ButtonsOf(flags);
    auto *box =
        new QMessageBox(IconOf(flags), caption, text, buttons.First | buttons.Second, parent);
    // The second-default flag is ignored for a one-button box, which keeps its only button as the
    // default.
    const bool second = (flags & 0xF00) == MB_DEFBUTTON2 && buttons.Second != QMessageBox::NoButton;
    // Messages carry paths and the system's words: shown as they stand, never as HTML.
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(second ? buttons.Second : buttons.First);
    // Closing from the title bar answers Cancel where the box has one, else its
    // only button, as on the old platform.
    box->setEscapeButton(buttons.Second == QMessageBox::Cancel ? buttons.Second : buttons.First);
    if (flags & MB_TOPMOST)
        box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    return box;
}

int MessageBoxResult(const QMessageBox &box)
{
    // Cancel, and no clicked button at all, fall through to IDCANCEL.
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Retry:
        return IDRETRY;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        return IDCANCEL;
    }
}

int ShowMessageBox(const QString &text, const QString &caption, unsigned flags)
{
    if (Hook())
        return Hook()(text, caption, flags);
    // Owned here, so the box is deleted once exec returns and its answer has been read.
    std::unique_ptr<QMessageBox> box(CreateMessageBox(text, caption, flags));
    if (flags & MB_SETFOREGROUND) {
        box->show();
        box->raise();
        box->activateWindow();
    }
    box->exec();
    return MessageBoxResult(*box);
}

TMessageBoxHook SetMessageBoxHook(TMessageBoxHook hook)
{
    // Assigning an empty function removes the hook and brings back the real box.
    TMessageBoxHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}
