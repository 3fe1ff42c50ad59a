#include "boardhighlight.h"

#include "boardimage.h"
#include "popupform.h"
#include "radiopanel.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

#include <utility>

namespace {

bool IsBoardHighlight(const QObject *object)
{
    return object && object->metaObject() == &TBoardHighlight::staticMetaObject;
}

} // namespace

TBoardHighlight::TBoardHighlight(QWidget *parent) : THighlightRing(parent) {}

TBoardHighlight::~TBoardHighlight()
{
    // The menu entry outlives the highlight (the main window owns it): it must not
    // name a handler that is gone.
    if (FMenuEntry && TGroupMenu::HandlerOf(FMenuEntry) == this)
        TGroupMenu::ClearHandler(FMenuEntry);
    // The popup is a child widget and would be deleted after this object has become a
    // plain QWidget; deleting it here keeps its last activation reports away.
    if (FPopup) {
        disconnect(FPopup, nullptr, this, nullptr);
        delete FPopup;
        FPopup = nullptr;
    }
    delete FPopupAhead;
}

void TBoardHighlight::SetRadioPanel(TRadioPanel *panel)
{
    if (panel == FRadioPanel)
        return;
    if (!panel) {
        FRadioPanel = nullptr;
        return;
    }
    QWidget *parent = parentWidget();
    const bool designing = parent && Vcl::InDesignMode(parent);
    if (parent) {
        for (QObject *child : parent->children()) {
            if (child == this || !IsBoardHighlight(child))
                continue;
            auto *other = static_cast<TBoardHighlight *>(child);
            if (other->FRadioPanel != panel)
                continue;
            if (IsLinkedWith(other))
                continue;
            if (designing) {
                QMessageBox box(QMessageBox::Critical, QString(),
                                panel->objectName() +
                                    QStringLiteral(" has already been assigned to ") +
                                    other->objectName() + QStringLiteral("."),
                                QMessageBox::Ok, parent->window());
                box.setWindowFlag(Qt::WindowStaysOnTopHint);
                box.exec();
            }
            return;
        }
    }
    FRadioPanel = panel;
    if (!designing)
        return;
    for (TBoardHighlight *other : LinkedHighlights()) {
        if (other == this || other->FRadioPanel == panel)
            continue;
        QMessageBox box(QMessageBox::Question, QString(),
                        objectName() +
                            QStringLiteral("'s RadioPanel property changed. Synchronize linked "
                                           "component ") +
                            other->objectName() + QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No, parent->window());
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        if (box.exec() == QMessageBox::Yes)
            other->AssignLinkedRadioPanel(panel);
    }
}

QList<TBoardHighlight *> TBoardHighlight::LinkedHighlights() const
{
    // Linked rings are of this very class.
    QList<TBoardHighlight *> linked;
    for (THighlightRing *ring : LinkedRings())
        linked.append(static_cast<TBoardHighlight *>(ring));
    return linked;
}

QList<QPointer<TBoardHighlight>> TBoardHighlight::LinkedGuarded() const
{
    const QList<TBoardHighlight *> linked = LinkedHighlights();
    return QList<QPointer<TBoardHighlight>>(linked.begin(), linked.end());
}

void TBoardHighlight::FirstPainted()
{
    if (auto *board = static_cast<TBoardImage *>(BoardImage())) {
        FMenu = board->Menu();
        BuildMenuEntry();
    } else {
        FMenu = nullptr;
    }
}

void TBoardHighlight::PointerLeaving()
{
    if (FPopup && !FPinned) {
        // The notification comes after the pointer moved: where it is now decides.
        if (FPopup->frameGeometry().contains(QCursor::pos())) {
            FPopup->SetEnteredByMouse(true);
            PinPopup();
        } else {
            FPopup->close();
        }
    }
}

void TBoardHighlight::BuildMenuEntry()
{
    if (!FMenu)
        return;
    const TGroupMenu group = Group();
    QMenu *menu = group.Ensure();
    for (QAction *entry : menu->actions()) {
        if (entry->text() == FTitle)
            return;
    }
    if (FTitle.isEmpty())
        return;
    QAction *entry = group.AddEntry(menu, FTitle, MenuNameStem(FIdentText), this);
    connect(entry, &QAction::triggered, this, [this, entry] { MenuItemClick(entry); });
    FMenuEntry = entry;
}

void TBoardHighlight::SetMenuChecked(bool checked)
{
    // The entry's mark follows the pinned state, and so does what the rings report.
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        changed.pressed = changed.checked = true;
        for (TBoardHighlight *h : LinkedHighlights()) {
            QAccessibleStateChangeEvent event(h, changed);
            QAccessible::updateAccessibility(&event);
        }
    }
    if (!FMenu)
        return;
    if (QAction *entry = Group().FindEntry(FTitle))
        entry->setChecked(checked);
}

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
