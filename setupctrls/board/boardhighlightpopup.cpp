// The ring's popup window, its entry in the group menu and the guided tour.

#include "boardhighlight.h"

#include "boardimage.h"
#include "popupform.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>

#include <utility>

namespace {
// The windows of the program itself, as the old toolkit listed its forms: not Qt's
// menus, drop-down lists, completers, tool tips and message boxes.
bool IsProgramWindow(const QWidget *window)
{
    switch (window->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return false;
    default:
        return !qobject_cast<const QMessageBox *>(window);
    }
}
} // namespace

void TBoardHighlight::PinPopup()
{
    // A ring clicked again after its group's popup was closed from the keyboard or
    // the menu: the popup is shown again first, so that a pinned, checked entry never
    // stands for a hidden window.
    if (!FLit) {
        for (TBoardHighlight *h : LinkedHighlights()) {
            if (h->FPopup && h->FPopup->isHidden()) {
                MouseEnter(0);
                break;
            }
        }
    }
    if (FPopup) {
        FPinned = true;
        SetMenuChecked(true);
    }
    for (const QPointer<TBoardHighlight> &h : LinkedGuarded()) {
        if (h)
            h->PinAndFocusPopup();
    }
}

void TBoardHighlight::PinAndFocusPopup()
{
    if (!FPopup)
        return;
    FPinned = true;
    SetMenuChecked(true);
    if (FPopup->isVisible()) {
        FPopup->raise();
        FPopup->activateWindow();
    }
}

void TBoardHighlight::ShowPopup()
{
    if (FPopup) {
        if (FPopup->isHidden())
            FPinned = false;
        // Shown again, it takes no focus, also under window managers that activate
        // every window that is shown.
        FPopup->setAttribute(Qt::WA_ShowWithoutActivating, true);
        FPopup->show();
        FPopup->raise();
        return;
    }
    // A linked highlight that owns the group's popup already made a window with this
    // caption and tag.
    if (PopupCaptionTaken())
        return;

    // The window built ahead for the group, else a new one.
    TPopupForm *popup = nullptr;
    for (TBoardHighlight *h : LinkedHighlights()) {
        if (h->FPopupAhead) {
            popup = std::exchange(h->FPopupAhead, nullptr);
            break;
        }
    }
    if (!popup)
        popup = new TPopupForm(this);
    const int tag = int(FHighlightType);
    FPopup = popup;
    FPinned = false;
    popup->setWindowTitle(FCaptionText);
    Vcl::SetTag(popup, tag);
    TakePopup(popup);
    popup->Arrange(FRadioPanel, parentWidget(), static_cast<TBoardImage *>(BoardImage()));
    popup->ShowFirstTime();
}

bool TBoardHighlight::IsBuiltAhead(const QWidget *window)
{
    const auto *popup = qobject_cast<const TPopupForm *>(window);
    const auto *owner = popup ? qobject_cast<const TBoardHighlight *>(popup->Owner()) : nullptr;
    return owner && owner->FPopupAhead == popup;
}

bool TBoardHighlight::PopupCaptionTaken() const
{
    // Only the program's own windows count, not the menus, lists and message boxes
    // that Qt makes, nor a window built ahead, which has no caption yet.
    const int tag = int(FHighlightType);
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (IsProgramWindow(window) && !IsBuiltAhead(window) &&
            window->windowTitle() == FCaptionText && Vcl::Tag(window) == tag)
            return true;
    }
    return false;
}

void TBoardHighlight::BuildPopupAhead()
{
    if (!FCreatePopup || Vcl::InDesignMode(this))
        return;
    for (TBoardHighlight *h : LinkedHighlights()) {
        if (h->FPopup || h->FPopupAhead)
            return;
    }
    for (TBoardHighlight *h : LinkedHighlights()) {
        if (h->FCreatePopup) {
            if (h != this)
                return;
            break;
        }
    }
    if (PopupCaptionTaken())
        return;
    auto *popup = new TPopupForm(this);
    FPopupAhead = popup;
    popup->BuildAhead(FRadioPanel, parentWidget(), static_cast<TBoardImage *>(BoardImage()));
}

void TBoardHighlight::TakePopup(TPopupForm *popup)
{
    popup->SetOwner(this);
    connect(popup, &TPopupForm::PreviousRequested, this, [this] { PreviousClick(); });
    connect(popup, &TPopupForm::NextRequested, this, [this] { NextClick(); });
    connect(popup, &TPopupForm::DoneRequested, this, [this] {
        const QPointer<TBoardHighlight> self(this);
        DoneClick();
        if (self)
            ReturnFocus();
    });
    connect(popup, &TPopupForm::ActiveChanged, this,
            [this](bool active) { SetPopupActive(active, true); });
    connect(popup, &TPopupForm::Closed, this, &TBoardHighlight::PopupClosed);
}

void TBoardHighlight::ReturnFocus()
{
    QWidget *main = window();
    if (!main->isVisible())
        return;
    // The ring the user came from when it was one of the group's, else this one.
    QWidget *target = this;
    if (auto *focused = qobject_cast<TBoardHighlight *>(main->focusWidget());
        focused && LinkedHighlights().contains(focused))
        target = focused;
    main->activateWindow();
    if (target->isVisible() && (target->focusPolicy() & Qt::TabFocus))
        target->setFocus(Qt::OtherFocusReason);
}

void TBoardHighlight::PopupClosed()
{
    SetMenuChecked(false);
    if (FPopup)
        FPopup->SetEnteredByMouse(false);
    for (const QPointer<TBoardHighlight> &h : LinkedGuarded()) {
        if (h)
            h->Unlight();
    }
}

void TBoardHighlight::StepToNeighbour(int direction)
{
    if (!FMenu)
        return;
    bool listed = false;
    QAction *neighbour = Group().Neighbour(FTitle, direction, &listed);
    if (!listed)
        return;
    if (FPopup)
        FPopup->close();
    if (auto *target = qobject_cast<TBoardHighlight *>(TGroupMenu::HandlerOf(neighbour)))
        target->MenuItemClick(this);
}

void TBoardHighlight::DoneClick(QObject *)
{
    if (FPopup)
        FPopup->close();
}

void TBoardHighlight::StartTourHere(int wParam)
{
    // Enter, click, leave: the ring's popup opens, pinned, and stays.
    MouseEnter(wParam);
    Click();
    MouseLeave(wParam);
}

bool TBoardHighlight::GroupPinned() const
{
    for (TBoardHighlight *h : LinkedHighlights()) {
        if (h->FPopup && h->FPopup->isVisible() && h->FPinned)
            return true;
    }
    return false;
}

void TBoardHighlight::MenuItemClick(QObject *sender)
{
    auto *entry = qobject_cast<QAction *>(sender);
    // The entry has already flipped its own mark: its state before the click is the
    // opposite of what it shows now.
    const bool wasChecked = entry && entry->isCheckable() && !entry->isChecked();
    if (wasChecked) {
        if (FPopup) {
            FPopup->close();
        } else {
            for (const QPointer<TBoardHighlight> &h : LinkedGuarded()) {
                if (h && h != this && h->FPopup)
                    h->MenuItemClick(sender);
            }
        }
    } else {
        MouseEnter(0);
        PinPopup();
        MouseLeave(0);
    }
    // The mark shows the pinned state only, whatever the entry did to itself. An
    // entry that no longer carries this highlight's title is never marked: nothing
    // would clear the mark when the popup closes.
    if (entry && TGroupMenu::HandlerOf(entry) == this)
        entry->setChecked(entry == Group().FindEntry(FTitle) && GroupPinned());
}
