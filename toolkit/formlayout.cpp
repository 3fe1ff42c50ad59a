/*
 * Helpers for hand-placed windows. FitToControls shifts a form's visible direct child controls so
 * that their union starts at the origin, then sizes the form to that union. ClickOnKeys adds
 * window-wide shortcuts that click a button.
 */
#include "formlayout.h"

#include <QAbstractButton>
#include <QShortcut>
#include <QWidget>

void FitToControls(QWidget *form)
{
    QRect bounds;
    const auto controls = form->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *control : controls) {
        if (!control->isWindow() && !control->isHidden())
            bounds |= control->geometry();
    }
    // With no visible control the form keeps its size.
    if (bounds.isNull())
        return;
    for (QWidget *control : controls) {
        if (!control->isWindow() && !control->isHidden())
            control->move(control->pos() - bounds.topLeft());
    }
    form->resize(bounds.size());
}

void ClickOnKeys(QAbstractButton *button, const QList<QKeySequence> &keys)
{
    for (const QKeySequence &key : keys) {
        auto *shortcut = new QShortcut(key, button->window());
        QObject::connect(shortcut, &QShortcut::activated, button, &QAbstractButton::click);
    }
}
