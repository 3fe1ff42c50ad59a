#pragma once
// The small stay-on-top tool window of one group of linked highlights: the group's
// option panel at the top, its explanation text below, the Previous, Next and Done
// buttons of the guided tour and a status bar. It is built once and hidden, never
// destroyed, when closed. The ring that owns it deletes it; the popup knows nothing of
// rings and tells its owner what happens through its signals.

#include "anchors.h"
#include "vcl.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class TBoardImage;
class TRadioPanel;
class TStatusPanel;

class TPopupForm : public QWidget
{
    Q_OBJECT

public:
    // A window of `owner`'s window, with its font.
    explicit TPopupForm(QWidget *owner);
    ~TPopupForm() override;

    // The widget that made the window or, for a window built ahead, took it.
    QWidget *Owner() const { return FOwner; }
    void SetOwner(QWidget *owner) { FOwner = owner; }

    bool EnteredByMouse() const { return FEnteredByMouse; }
    void SetEnteredByMouse(bool value) { FEnteredByMouse = value; }

    // Builds the window and places it. With a `panel`, the window adopts it at its
    // top, sizes itself to hold it with its explanation and the rows below, shows the
    // panel's lines and stands where the panel was laid out next to the board image
    // `image`. Without one, it has a fixed size with the explanation alone and stands
    // above the top edge of `board`, the widget the ring lies on. Both places move as
    // far as `board` has moved since `image` was first painted, and are kept on the
    // screen.
    void Arrange(TRadioPanel *panel, const QWidget *board, const TBoardImage *image);
    // Builds the window ahead of its first showing and leaves it hidden: its size rule
    // and children for `panel` (or for none), its place, the panel's explanation in
    // the memo, its style and its native window. The panel is not adopted; Arrange
    // does that at the first showing and finds the rest made.
    void BuildAhead(const TRadioPanel *panel, const QWidget *board, const TBoardImage *image);

    // The first showing after Arrange: on the screen, in front, and the keyboard in
    // the panel's first control that takes it (or on Done without a panel).
    void ShowFirstTime();

    // Creates the memo, the buttons and the status bar for a client area of
    // `clientWidth` x `clientHeight` with a memo `memoHeight` high.
    void BuildChildren(int clientWidth, int clientHeight, int memoHeight);

    // The size the window has outside its client area: none before the window
    // manager framed it (and never on the offscreen platform).
    QSize FrameExtra() const;

    // The window's size rule: `base` is its outer size (`baseIsOuter`) or its client
    // size, and the outer size is at least `minimumOuter`, which is also the smallest
    // outer size the user can give it. Applied now and again once the window manager
    // has framed the window, since Qt knows the frame only then.
    void SetSizeRule(QSize base, bool baseIsOuter, QSize minimumOuter);
    // The client size that the rule gives with a frame of `frame` (outer - client).
    static QSize ClientSizeFor(QSize base, bool baseIsOuter, QSize minimumOuter, QSize frame);

    // Moves the window's outer rectangle onto the primary screen.
    void KeepOnScreen();
    // Where an outer rectangle must move to lie on a screen of `screen` size: a
    // negative left or top becomes 0, one reaching past the far edge is pulled back
    // so that the edge meets the screen's; larger than the screen ends negative.
    static QPoint OnScreenPosition(const QRect &outer, const QSize &screen);

    // Gives the focus to `target` once the window is active, so that the focus
    // really moves into it (a listener sees an entry, not a window switch).
    void FocusWhenActive(QWidget *target);

    QStatusBar *PopupStatus = nullptr;
    // The line in the status bar: shown whole, or as much as the bar's width takes
    // with an ellipsis and the whole line as its tooltip, fitted again whenever the
    // bar gives it another width. Nothing before the bar is built.
    void SetStatusText(const QString &text);
    QString StatusText() const; // the whole line
    QPushButton *PreviousButton = nullptr;
    QPushButton *NextButton = nullptr;
    QPushButton *DoneButton = nullptr;
    QPlainTextEdit *StatusMemo = nullptr;

    // Published events, run when the window becomes active or inactive; the adopted
    // panel's events of the same name run right after them, with the window as sender.
    TNotifyEvent OnActivate() const { return FOnActivate; }
    void SetOnActivate(TNotifyEvent handler) { FOnActivate = std::move(handler); }
    TNotifyEvent OnDeactivate() const { return FOnDeactivate; }
    void SetOnDeactivate(TNotifyEvent handler) { FOnDeactivate = std::move(handler); }

signals:
    // The Previous, Next and Done buttons were pressed.
    void PreviousRequested();
    void NextRequested();
    void DoneRequested();
    // The window became active or inactive, before the published events run.
    void ActiveChanged(bool active);
    // The window was closed (it is only hidden).
    void Closed();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void ApplySizeRule();
    // Applies the size rule again when the window manager's frame is not the one the
    // rule last saw: while a window manager frames a window, Qt may for a moment
    // report a frame that is not yet the final one.
    void FrameMayHaveChanged();
    // A move during the first moment after the first showing that the program did not
    // make puts the window back.
    void KeepPlacement();
    void StartPlacementWatch();
    // The size rule of a window for `panel` (or for none); returns the memo's height.
    int SetSizeRuleFor(const TRadioPanel *panel);
    // Moves the window where it stands for `panel` (or none) whose place on the main
    // window is `panelPos`.
    void Place(const TRadioPanel *panel, QPoint panelPos, const QWidget *board,
               const TBoardImage *image);
    // The memo shows `lines` (set only when they differ from what it shows).
    void SetMemoLines(const QStringList &lines);
    // Places the children for a client area of `cw` x `ch`.
    void LayoutChildren(int cw, int ch);
    // Runs the window's own handler of an activation change, then the panel's.
    void RunHandlers(TNotifyEvent own, TNotifyEvent panels);

    QPointer<QWidget> FOwner;
    QPointer<TRadioPanel> FPanel;
    QSize FBaseSize;
    bool FBaseIsOuter = false;
    QSize FMinimumOuter;
    int FMemoHeight = 0;
    QStringList FMemoLines; // what the memo was given
    TStatusPanel *FStatusPanel = nullptr;
    QSize FRuleFrame;          // the frame the rule was last applied with; none before it saw one
    QPoint FRuleFrom, FRuleTo; // where keeping on screen moved the window then
    QPoint FPlacedPos;         // where the window was placed beside the board
    // For a moment after the first showing, the window is put back where the program
    // placed it should the window manager have put it elsewhere (a manager that took
    // the window for one without a place of its own puts it in the screen's corner).
    QPoint FShownPos;
    int FPlacementRepairs = 0;      // how many more times it may be put back
    QDeadlineTimer FPlacementWatch; // and until when
    bool FApplyingRule = false;
    bool FEnteredByMouse = false;
    QPointer<QWidget> FPendingFocus;
    TNotifyEvent FOnActivate;
    TNotifyEvent FOnDeactivate;
};
