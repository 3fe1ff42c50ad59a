#pragma once
// A hot spot on the card photograph: a coloured ring over the part of the card that
// one option concerns. Hovering lights it and opens the option's popup window,
// clicking pins the popup, and the highlight adds the option to a group menu of the
// main window. Highlights on one board image with the same title and kind are
// linked: they light together and share one popup, one menu entry and one panel.

#include "boardring.h"
#include "groupmenu.h"
#include "popupform.h"
#include "radiopanel.h"
#include "ringshade.h"
#include "vcl.h"

#include <QAction>
#include <QColor>
#include <QImage>
#include <QList>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

class TBoardHighlight : public QWidget, public TBoardRing
{
    Q_OBJECT
    Q_PROPERTY(bool CreatePopup READ CreatePopup WRITE SetCreatePopup)
    Q_PROPERTY(THighlightType HighlightType READ HighlightType WRITE SetHighlightType)
    Q_PROPERTY(TRadioPanel *RadioPanel READ RadioPanel WRITE SetRadioPanel)
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)

public:
    explicit TBoardHighlight(QWidget *parent = nullptr);
    ~TBoardHighlight() override;

    bool CreatePopup() const { return FCreatePopup; }
    void SetCreatePopup(bool value) { FCreatePopup = value; }
    THighlightType HighlightType() const { return FHighlightType; }
    void SetHighlightType(THighlightType value);
    TRadioPanel *RadioPanel() const { return FRadioPanel; }
    // Refused (the panel is not stored) when another highlight of the same parent
    // that is not linked with this one already shows the panel.
    void SetRadioPanel(TRadioPanel *panel);
    const QString &Title() const { return FTitle; }
    void SetTitle(const QString &value);

    TNotifyEvent OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent handler) { FOnClick = std::move(handler); }

    // Pointer notifications; wParam 1 marks one passed on from a linked highlight.
    void MouseEnter(int wParam);
    void MouseLeave(int wParam);
    // A click on the ring: OnClick, then the popup is pinned.
    void Click();
    // Space or Enter on a focused ring, or an assistive tool's Press: opens and pins
    // the popup as the ring's menu entry does.
    void Press();
    void PinPopup();
    // The board image's guided tour starts at this ring.
    void StartTourHere(int wParam) override;
    void SetPopupActive(bool active, bool passOn);
    void Unlight();

    // The popup window of the group and the buttons in it.
    void ShowPopup();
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

    static QString StripAmpersands(const QString &text) { return ::StripAmpersands(text); }
    static QString MakeIdentifier(const QString &text) { return ::MakeIdentifier(text); }

    // Read access for the popup and for tests.
    bool Lit() const { return FLit; }
    bool Pinned() const { return FPinned; }
    bool PopupActive() const { return FPopupActive; }
    bool ImagesReady() const { return FImagesReady; }
    TPopupForm *Popup() const { return FPopup; }
    QMenuBar *Menu() const { return FMenu; }
    QAction *MenuEntry() const { return FMenuEntry; }
    const QString &CaptionText() const { return FCaptionText; }
    const QString &IdentText() const { return FIdentText; }
    QColor RingColor() const { return FRingColor; }
    float NormalLevel() const { return FNormalLevel; }
    float MediumLevel() const { return FMediumLevel; }
    float BrightLevel() const { return FBrightLevel; }
    const QImage &NormalImage() const { return FNormalImage; }
    const QImage &MediumImage() const { return FMediumImage; }
    const QImage &BrightImage() const { return FBrightImage; }
    // The image the highlight shows in its present state.
    const QImage &CurrentImage() const;

    // Renders the three ring images from what lies beneath the highlight now.
    void PrepareImages();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void PrepareOnFirstPaint();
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
    QWidget *BoardImage() const;
    // The group menus of the highlight's kind in the main window's menu bar.
    TGroupMenu Group() const { return TGroupMenu(FMenu, FHighlightType); }
    bool GroupPinned() const;
    // A window of the program other than a popup built ahead has the caption and
    // tag of this highlight's popup.
    bool PopupCaptionTaken() const;
    static bool IsBuiltAhead(const QWidget *window);

    QImage FNormalImage;
    QImage FBrightImage;
    QImage FMediumImage;
    float FNormalLevel = 0.5f;
    float FBrightLevel = 1.0f;
    float FMediumLevel = 0.75f;
    QColor FRingColor = QColor(0xFF, 0xFF, 0x00);
    bool FLit = false;
    QPointer<TPopupForm> FPopup;      // deleted with this highlight or with the window it is on
    QPointer<TPopupForm> FPopupAhead; // built ahead for the group, not shown yet
    QString FCaptionText;
    QString FIdentText;
    QPointer<QMenuBar> FMenu;
    QPointer<QAction> FMenuEntry;
    bool FImagesReady = false;
    bool FPinned = false;
    bool FPopupActive = false;
    bool FCreatePopup = true;
    THighlightType FHighlightType = htSettings;
    QPointer<TRadioPanel> FRadioPanel;
    QString FTitle;
    TNotifyEvent FOnClick;
    bool FPressed = false;
    bool FPreparing = false;
};
