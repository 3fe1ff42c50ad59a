#include "popupform.h"

#include "anchors.h"
#include "boardimage.h"
#include "frameextentswatch.h"
#include "orientedpicture.h"
#include "radiopanel.h"
#include "statuspanel.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStatusBar>

namespace {

constexpr int BUTTON_WIDTH = 58;
constexpr int BUTTON_HEIGHT = 25;
constexpr int BUTTON_MARGIN = 6; // buttons and memo keep this from the side edges
constexpr int STATUS_HEIGHT = 19;
// The button row stands on the status bar: its top is 44 above the client's bottom.
constexpr int BUTTON_ROW_FROM_BOTTOM = BUTTON_HEIGHT + STATUS_HEIGHT;
// What the client area holds besides the panel and the memo: one pixel between the
// panel and the memo, the gap above the buttons, the button row and the status bar
// (1 + 6 + 25 + 19 = 51).
constexpr int ROWS_BELOW_MEMO = 1 + BUTTON_MARGIN + BUTTON_ROW_FROM_BOTTOM;

// Without a panel: the memo's height and the window's outer size.
constexpr int MEMO_HEIGHT_WITHOUT_PANEL = 58;
constexpr QSize OUTER_SIZE_WITHOUT_PANEL(194, 141);
// The smallest outer size, with a panel or without.
constexpr QSize MINIMUM_OUTER_SIZE(194, 122);
// Without a panel, the window's top stands this far above the board's top plus the
// board's height.
constexpr int GAP_BELOW_BOARD = 38;
// After the first showing, once the window is framed: how long, and how many times at
// most, the window is put back where it was placed (a window manager that insists
// wins).
constexpr int PLACEMENT_WATCH_MS = 1000;
constexpr int PLACEMENT_REPAIRS = 3;

constexpr int STATUS_GRIP = 20; // room the status bar's size grip takes, in pixels

} // namespace

TPopupForm::TPopupForm(QWidget *owner)
    // The owner deletes the popup, but is not its Qt parent: a child window would
    // follow the ring's enabled state, and the popup keeps its own.
    : QWidget(owner->window(), Qt::Tool | Qt::WindowStaysOnTopHint), FOwner(owner)
{
    setObjectName(QStringLiteral("PopupForm"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The owner window's font, not the board's: the popup is a window of its own.
    setFont(owner->window()->font());
    // The window manager's announcement of a new frame comes with no event of Qt's.
    connect(new TFrameExtentsWatch(this), &TFrameExtentsWatch::FrameMayHaveChanged, this,
            &TPopupForm::FrameMayHaveChanged);
}

TPopupForm::~TPopupForm() = default;

void TPopupForm::Arrange(TRadioPanel *panel, const QWidget *board, const TBoardImage *image)
{
    FPanel = panel;
    // Built ahead, the window has its children and its size for the panel already.
    const bool builtAhead = PopupStatus != nullptr;
    QPoint panelPos;
    if (panel) {
        panelPos = panel->pos();
        const QSize client(panel->width(), panel->height() + panel->MemoHeight() + ROWS_BELOW_MEMO);
        if (!builtAhead)
            resize(client);
        // Qt hides a widget that changes parent, so it is shown after the move.
        panel->setParent(this);
        if (builtAhead) {
            // Where its anchors take it from the top left corner of a window of
            // `client` size: the window's size rule may have widened it since.
            panel->setGeometry(AnchoredGeometry(
                panel->FinalAnchors(), QRect(QPoint(0, 0), panel->size()), client, size()));
        } else {
            panel->move(0, 0);
        }
        panel->setVisible(true);
        SetAnchors(panel, panel->FinalAnchors());
        panel->SetInPopup(true);
        if (builtAhead) {
            // Adopted after the window's own children, the panel came after Done in
            // the Tab order. Tab goes round: with the text right after the panel's last
            // control, the buttons follow the text and the panel follows Done again, as
            // in a window built around the panel.
            QWidget *last = panel;
            for (QWidget *w = panel->nextInFocusChain(); w != panel && panel->isAncestorOf(w);
                 w = w->nextInFocusChain())
                last = w;
            QWidget::setTabOrder(last, StatusMemo);
        }
    }

    const int memoHeight = SetSizeRuleFor(panel);
    Place(panel, panelPos, board, image);
    if (!builtAhead)
        BuildChildren(width(), height(), memoHeight);
    SetMemoLines(panel ? panel->Lines() : QStringList());
    KeepOnScreen();
}

void TPopupForm::BuildAhead(const TRadioPanel *panel, const QWidget *board,
                            const TBoardImage *image)
{
    if (PopupStatus)
        return;
    const int memoHeight = SetSizeRuleFor(panel);
    Place(panel, panel ? panel->pos() : QPoint(), board, image);
    BuildChildren(width(), height(), memoHeight);
    if (panel)
        SetMemoLines(panel->Lines());
    KeepOnScreen();
    ensurePolished();
    // The native window, unmapped until the first showing.
    winId();
    // Drawn once off the screen, so that the text layouts and the glyphs of the
    // window's fonts are ready, and the panel's pictures drawn for their first paint.
    QImage scratch(size(), QImage::Format_RGB32);
    render(&scratch);
    if (panel) {
        for (TOrientedPicture *picture : panel->findChildren<TOrientedPicture *>())
            picture->PrepareDrawing();
    }
}

int TPopupForm::SetSizeRuleFor(const TRadioPanel *panel)
{
    // The sizes are outer sizes. A window that was never shown has no frame yet: the
    // rule is applied to the client area now and once more when the frame is known.
    if (!panel) {
        FMemoHeight = MEMO_HEIGHT_WITHOUT_PANEL;
        SetSizeRule(OUTER_SIZE_WITHOUT_PANEL, true, MINIMUM_OUTER_SIZE);
        return FMemoHeight;
    }
    const int memoHeight = panel->MemoHeight();
    FMemoHeight = memoHeight;
    SetSizeRule(QSize(panel->width(), panel->height() + memoHeight + ROWS_BELOW_MEMO), false,
                MINIMUM_OUTER_SIZE);
    return memoHeight;
}

void TPopupForm::Place(const TRadioPanel *panel, QPoint panelPos, const QWidget *board,
                       const TBoardImage *image)
{
    // Where the panel was laid out next to the board image, moved as far as the board
    // has moved since its first paint; the board's place is used as a screen place.
    const QPoint boardPos = board ? board->pos() : QPoint();
    int dx = 0;
    int dy = 0;
    if (image) {
        dx = image->DesignLeft() - panelPos.x();
        dy = image->DesignTop() - panelPos.y();
    }
    if (!panel) {
        dx = 0;
        dy = -((board ? board->height() : 0) + GAP_BELOW_BOARD);
    }
    move(boardPos.x() - dx, boardPos.y() - dy);
    FPlacedPos = pos();
}

void TPopupForm::SetMemoLines(const QStringList &lines)
{
    // The memo starts empty, as the lines do.
    if (lines == FMemoLines)
        return;
    FMemoLines = lines;
    StatusMemo->setPlainText(lines.join(QLatin1Char('\n')));
}

void TPopupForm::ShowFirstTime()
{
    show();
    raise();
    // Once shown, Qt may know the window's frame: keep the whole frame on the screen.
    KeepOnScreen();
    FShownPos = pos();
    FPlacementRepairs = PLACEMENT_REPAIRS;
    // The moment runs from when the window manager has framed the window.
    FPlacementWatch = QDeadlineTimer(QDeadlineTimer::Forever);
    TRadioPanel *panel = FPanel;
    if (!panel) {
        FocusWhenActive(DoneButton);
        return;
    }
    // The first control of the panel that takes the focus from the keyboard, or the
    // panel itself: either way the focus enters the panel.
    QWidget *target = panel;
    for (QWidget *w = panel->nextInFocusChain(); w && w != panel; w = w->nextInFocusChain()) {
        if (!panel->isAncestorOf(w))
            break;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this)) {
            target = w;
            break;
        }
    }
    FocusWhenActive(target);
}

void TPopupForm::BuildChildren(int cw, int ch, int memoHeight)
{
    FMemoHeight = memoHeight;
    PopupStatus = new QStatusBar(this);
    PopupStatus->setObjectName(QStringLiteral("PopupStatus"));
    // One panel, for the hints about the chosen setting.
    FStatusPanel = new TStatusPanel(PopupStatus);
    FStatusPanel->setObjectName(QStringLiteral("PopupStatusPanel"));
    PopupStatus->addWidget(FStatusPanel, 1);
    PopupStatus->setStyleSheet(QStringLiteral("QStatusBar::item { border: none; }"));

    auto makeButton = [&](const char *name, const char *text) {
        auto *button = new QPushButton(QString::fromLatin1(text), this);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(true); // Enter presses the focused button
        return button;
    };
    PreviousButton = makeButton("PreviousButton", "Previous");
    NextButton = makeButton("NextButton", "Next");
    DoneButton = makeButton("DoneButton", "Done");

    StatusMemo = new QPlainTextEdit(this);
    StatusMemo->setObjectName(QStringLiteral("StatusMemo"));
    StatusMemo->setReadOnly(true);
    StatusMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab reads the window from top to bottom: the panel, the text, then the
    // buttons; in the text, Tab moves on instead of staying there.
    StatusMemo->setTabChangesFocus(true);
    QWidget::setTabOrder(StatusMemo, PreviousButton);
    QWidget::setTabOrder(PreviousButton, NextButton);
    QWidget::setTabOrder(NextButton, DoneButton);
    LayoutChildren(cw, ch);

    connect(PreviousButton, &QPushButton::clicked, this, &TPopupForm::PreviousRequested);
    connect(NextButton, &QPushButton::clicked, this, &TPopupForm::NextRequested);
    connect(DoneButton, &QPushButton::clicked, this, &TPopupForm::DoneRequested);
}

void TPopupForm::LayoutChildren(int cw, int ch)
{
    PopupStatus->setGeometry(0, ch - STATUS_HEIGHT, cw, STATUS_HEIGHT);
    SetAnchors(PopupStatus, TAnchors(akLeft) | akRight | akBottom);
    const int buttonTop = ch - BUTTON_ROW_FROM_BOTTOM;
    PreviousButton->setGeometry(BUTTON_MARGIN, buttonTop, BUTTON_WIDTH, BUTTON_HEIGHT);
    SetAnchors(PreviousButton, TAnchors(akLeft) | akBottom);
    NextButton->setGeometry((cw - BUTTON_WIDTH) / 2, buttonTop, BUTTON_WIDTH, BUTTON_HEIGHT);
    SetAnchors(NextButton, TAnchors(akBottom));
    DoneButton->setGeometry(cw - BUTTON_WIDTH - BUTTON_MARGIN, buttonTop, BUTTON_WIDTH,
                            BUTTON_HEIGHT);
    SetAnchors(DoneButton, TAnchors(akRight) | akBottom);
    StatusMemo->setGeometry(BUTTON_MARGIN, buttonTop - FMemoHeight - BUTTON_MARGIN,
                            cw - 2 * BUTTON_MARGIN, FMemoHeight);
    SetAnchors(StatusMemo, AllAnchors);
}

void TPopupForm::SetStatusText(const QString &text)
{
    if (!FStatusPanel)
        return;
    // Before the bar's first layout the panel has no width of its own; the size grip
    // takes the bar's right corner.
    FStatusPanel->SetFullText(text, FStatusPanel->isVisible() ? FStatusPanel->contentsRect().width()
                                                              : PopupStatus->width() - STATUS_GRIP);
}

QString TPopupForm::StatusText() const
{
    return FStatusPanel ? FStatusPanel->FullText() : QString();
}

QSize TPopupForm::FrameExtra() const
{
    // Qt knows the frame only once the window has been shown.
    if (!isVisible())
        return QSize(0, 0);
    // While the window manager puts its frame around the window, Qt may for a moment
    // report the frame before the frame has its size (1 x 1): no frame is known yet.
    // Nor is a frame larger than the window it frames: the frame window has not
    // taken its size yet.
    const QSize extra = frameGeometry().size() - geometry().size();
    if (extra.width() < 0 || extra.height() < 0 || extra.width() > width() ||
        extra.height() > height())
        return QSize(0, 0);
    return extra;
}

QSize TPopupForm::ClientSizeFor(QSize base, bool baseIsOuter, QSize minimumOuter, QSize frame)
{
    const QSize outer = (baseIsOuter ? base : base + frame).expandedTo(minimumOuter);
    return outer - frame;
}

void TPopupForm::SetSizeRule(QSize base, bool baseIsOuter, QSize minimumOuter)
{
    FBaseSize = base;
    FBaseIsOuter = baseIsOuter;
    FMinimumOuter = minimumOuter;
    FRuleFrame = QSize();
    ApplySizeRule();
}

void TPopupForm::ApplySizeRule()
{
    const QScopedValueRollback<bool> applying(FApplyingRule, true);
    const QSize frame = FrameExtra();
    const QSize client = ClientSizeFor(FBaseSize, FBaseIsOuter, FMinimumOuter, frame);
    const bool framed = !frame.isNull();
    if (framed)
        FRuleFrame = frame;
    setMinimumSize(client);
    resize(client);
    // The children stand where they would have, had the frame been known when they
    // were made: the memo keeps its height.
    if (PopupStatus)
        LayoutChildren(client.width(), client.height());
    if (framed) {
        FRuleFrom = pos();
        KeepOnScreen();
        FRuleTo = pos();
    }
}

void TPopupForm::FrameMayHaveChanged()
{
    StartPlacementWatch();
    if (FApplyingRule || !isVisible() || !FBaseSize.isValid())
        return;
    const QSize frame = FrameExtra();
    if (frame.isNull() || frame == FRuleFrame)
        return;
    // A frame seen for a moment may have pulled the window towards the screen's
    // edge: it was wrong, so the window goes back to its place beside the board.
    if (FRuleFrame.isValid() && FRuleFrom != FRuleTo)
        move(FPlacedPos);
    ApplySizeRule();
}

QPoint TPopupForm::OnScreenPosition(const QRect &outer, const QSize &screen)
{
    int left = outer.left();
    int top = outer.top();
    if (left < 0)
        left = 0;
    else if (left + outer.width() > screen.width())
        left = screen.width() - outer.width();
    if (top < 0)
        top = 0;
    else if (top + outer.height() > screen.height())
        top = screen.height() - outer.height();
    return {left, top};
}

void TPopupForm::KeepOnScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect outer(pos(), size() + FrameExtra());
    move(OnScreenPosition(outer, screen->geometry().size()));
    FShownPos = pos();
}

void TPopupForm::FocusWhenActive(QWidget *target)
{
    if (!target)
        return;
    // Recorded as the window's focus widget now; when the window is active the focus
    // is set again with a reason of its own, because the focus that Qt hands back on
    // activation reads as a mere window switch.
    target->setFocus(Qt::OtherFocusReason);
    if (isActiveWindow() && target->hasFocus())
        return;
    FPendingFocus = target;
    activateWindow();
}

void TPopupForm::RunHandlers(TNotifyEvent own, TNotifyEvent panels)
{
    // Taken by value: a handler may replace itself or the other one while it runs.
    const QPointer<TPopupForm> self(this);
    if (own)
        own(this);
    if (panels && self)
        panels(this);
}

void TPopupForm::StartPlacementWatch()
{
    if (FPlacementRepairs > 0 && FPlacementWatch.isForever() && !FrameExtra().isNull())
        FPlacementWatch.setRemainingTime(PLACEMENT_WATCH_MS);
}

void TPopupForm::KeepPlacement()
{
    // Only once the frame is known does pos() say where the window manager put it.
    StartPlacementWatch();
    if (FPlacementRepairs <= 0 || FPlacementWatch.isForever() || FPlacementWatch.hasExpired() ||
        FApplyingRule || !isVisible() || pos() == FShownPos)
        return;
    --FPlacementRepairs;
    move(FShownPos);
}

bool TPopupForm::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
        KeepPlacement();
        FrameMayHaveChanged();
        break;
    case QEvent::Show:
    case QEvent::Resize:
        FrameMayHaveChanged();
        break;
    case QEvent::WindowActivate:
        emit ActiveChanged(true);
        if (QWidget *target = FPendingFocus) {
            FPendingFocus = nullptr;
            if (target->isVisible())
                target->setFocus(Qt::OtherFocusReason);
        }
        RunHandlers(FOnActivate, FPanel ? FPanel->OnActivate() : TNotifyEvent());
        break;
    case QEvent::WindowDeactivate:
        emit ActiveChanged(false);
        RunHandlers(FOnDeactivate, FPanel ? FPanel->OnDeactivate() : TNotifyEvent());
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TPopupForm::closeEvent(QCloseEvent *event)
{
    // Closing only hides the window; it is shown again the next time. The close is
    // refused and the window hidden here, because an accepted close makes Qt destroy
    // the native window, and every showing would then create a new one.
    QWidget::closeEvent(event);
    emit Closed();
    event->ignore();
    hide();
}

void TPopupForm::leaveEvent(QEvent *event)
{
    // Left and top edges belong to the window, right and bottom edges do not, which
    // is QRect::contains on the frame rectangle.
    if (FEnteredByMouse && !frameGeometry().contains(QCursor::pos())) {
        close();
        return;
    }
    QWidget::leaveEvent(event);
}
