#pragma once
// A hot spot on the card photograph: a coloured ring over the part of the card that
// one option concerns. Hovering lights it and opens the option's popup window,
// clicking pins the popup, and the highlight adds the option to a group menu of the
// main window. Highlights on one board image with the same title and kind are
// linked: they light together and share one popup, one menu entry and one panel.

#include "groupmenu.h"
#include "highlightring.h"
#include "popupform.h"
#include "radiopanel.h"

#include <QAction>
#include <QList>
#include <QMenuBar>
#include <QPointer>

class TBoardHighlight : public THighlightRing
{
    Q_OBJECT
    Q_PROPERTY(TRadioPanel *RadioPanel READ RadioPanel WRITE SetRadioPanel)

public:
    explicit TBoardHighlight(QWidget *parent = nullptr);
    ~TBoardHighlight() override;

    TRadioPanel *RadioPanel() const { return FRadioPanel; }
    // Refused (the panel is not stored) when another highlight of the same parent
    // that is not linked with this one already shows the panel.
    void SetRadioPanel(TRadioPanel *panel);

    // Pins the group's popup: marked in the menu, in front and active.
    void PinPopup() override;

    // The popup window of the group and the buttons in it.
    void ShowPopup() override;
    // Builds the group's popup window ahead of its first showing, hidden, when this is
    // the first highlight of its group that makes popups and the group has no window
    // yet. The highlight of the group that is lit first takes the window and shows it.
    void BuildPopupAhead();
    // The group's popup was closed: the menu mark goes and the rings go dark.
    void PopupClosed();
    void PreviousClick(QObject * = nullptr) { StepToNeighbour(-1); }
    void NextClick(QObject * = nullptr) { StepToNeighbour(1); }
    // The guided tour's step: closes the popup and opens the one of the neighbouring
    // entry of the group menu, `direction` 1 the next, -1 the previous.
    void StepToNeighbour(int direction);
    void DoneClick(QObject *sender = nullptr);

    // The entry of the option in its group menu.
    void BuildMenuEntry();
    void SetMenuChecked(bool checked);
    // Handler of the menu entry. A menu entry as sender is read as just triggered (it
    // has flipped its own check mark); any other sender opens and pins the popup.
    void MenuItemClick(QObject *sender);

    // The highlight children of the parent board image with the same title and kind,
    // this one included, in the parent's child order.
    QList<TBoardHighlight *> LinkedHighlights() const;

    // Read access for the popup and for tests.
    bool Pinned() const { return FPinned; }
    TPopupForm *Popup() const { return FPopup; }
    QMenuBar *Menu() const { return FMenu; }
    QAction *MenuEntry() const { return FMenuEntry; }

protected:
    // Leaving the ring closes its popup, or pins it when the pointer went into it.
    void PointerLeaving() override;
    // The ring's entry goes into the board's menu.
    void FirstPainted() override;

private:
    void PinAndFocusPopup();
    // The popup is this ring's from now on: its buttons, activation and closing are
    // reported here.
    void TakePopup(TPopupForm *popup);
    // After Done: the keyboard goes back to the main window, onto the ring of the
    // group, so that Tab and Space go on from where the popup was opened.
    void ReturnFocus();
    // LinkedHighlights for a walk that runs handlers: ones they delete read as null.
    QList<QPointer<TBoardHighlight>> LinkedGuarded() const;
    void AssignLinkedRadioPanel(TRadioPanel *panel) { FRadioPanel = panel; }
    // The group menus of the highlight's kind in the main window's menu bar.
    TGroupMenu Group() const { return TGroupMenu(FMenu, FHighlightType); }
    bool GroupPinned() const;
    // A window of the program other than a popup built ahead has the caption and
    // tag of this highlight's popup.
    bool PopupCaptionTaken() const;
    static bool IsBuiltAhead(const QWidget *window);

    QPointer<TPopupForm> FPopup;      // deleted with this highlight or with the window it is on
    QPointer<TPopupForm> FPopupAhead; // built ahead for the group, not shown yet
    QPointer<QMenuBar> FMenu;
    QPointer<QAction> FMenuEntry;
    bool FPinned = false;
    QPointer<TRadioPanel> FRadioPanel;
};
