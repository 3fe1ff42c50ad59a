#include "highlightring.h"

#include "boardimage.h"
#include "messages.h"
#include "orientedpicture.h"
#include "ringcapture.h"
#include "ringshade.h"

#include <QMouseEvent>
#include <QPainter>

#include <iterator>

namespace {

constexpr int DEFAULT_SIZE = 65;

// The ring's colour and the strengths of its normal, medium and bright images.
struct TRingStyle
{
    QColor Color;
    float Normal;
    float Medium;
    float Bright;
};

// By THighlightType: htOptions, htSettings, htCalibration.
const TRingStyle RING_STYLES[] = {
    {QColor(0x00, 0x00, 0xFF), 0.25f, 0.5f, 1.0f},
    {QColor(0xFF, 0xFF, 0x00), 0.5f, 0.75f, 1.0f},
    {QColor(0xFF, 0x00, 0x00), 0.5f, 0.75f, 1.0f},
};

bool IsBoardImage(const QObject *object)
{
    return object && object->metaObject() == &TBoardImage::staticMetaObject;
}

// The visible rings with images that were painted before `ring` (earlier in the
// parent's child order) and overlap it: they lie beneath it.
QList<TRingLayer> RingsBeneath(const THighlightRing *ring)
{
    QList<TRingLayer> below;
    const QWidget *parent = ring->parentWidget();
    if (!parent)
        return below;
    for (QObject *child : parent->children()) {
        if (child == ring)
            break;
        auto *sibling = qobject_cast<THighlightRing *>(child);
        if (sibling && sibling->isVisible() && sibling->ImagesReady() &&
            sibling->geometry().intersects(ring->geometry()))
            below.append({sibling->geometry(), sibling->CurrentImage()});
    }
    return below;
}

} // namespace

THighlightRing::THighlightRing(QWidget *parent) : QWidget(parent)
{
    resize(DEFAULT_SIZE, DEFAULT_SIZE);
    FNormalImage = QImage(0, 0, QImage::Format_RGB32);
    FBrightImage = QImage(0, 0, QImage::Format_RGB32);
    FMediumImage = QImage(0, 0, QImage::Format_RGB32);
    // The member defaults are those of htSettings; the setter keeps them in step.
    FHighlightType = htOptions;
    SetHighlightType(htSettings);
    // Reached by Tab in the main window, not by a click: a click already pins.
    setFocusPolicy(Qt::TabFocus);
}

THighlightRing::~THighlightRing() = default;

void THighlightRing::ShowPopup() {}
void THighlightRing::PinPopup() {}
void THighlightRing::PointerLeaving() {}
void THighlightRing::FirstPainted() {}

void THighlightRing::SetHighlightType(THighlightType value)
{
    if (value == FHighlightType)
        return;
    FHighlightType = value;
    if (std::size_t(value) < std::size(RING_STYLES)) {
        const TRingStyle &style = RING_STYLES[value];
        FRingColor = style.Color;
        FNormalLevel = style.Normal;
        FMediumLevel = style.Medium;
        FBrightLevel = style.Bright;
    }
    update();
}

void THighlightRing::SetTitle(const QString &value)
{
    if (value == FTitle)
        return;
    FTitle = value;
    FCaptionText = StripAmpersands(value);
    FIdentText = MakeIdentifier(value);
}

QWidget *THighlightRing::BoardImage() const
{
    QWidget *parent = parentWidget();
    return IsBoardImage(parent) ? parent : nullptr;
}

bool THighlightRing::IsLinkedWith(const QObject *object) const
{
    // Exactly this ring's class: a ring of another kind of highlight is not linked.
    if (!object || object->metaObject() != metaObject())
        return false;
    auto *other = static_cast<const THighlightRing *>(object);
    return other->FTitle == FTitle && other->FHighlightType == FHighlightType;
}

QList<THighlightRing *> THighlightRing::LinkedRings() const
{
    QList<THighlightRing *> linked;
    QWidget *board = BoardImage();
    if (!board) {
        linked.append(const_cast<THighlightRing *>(this));
        return linked;
    }
    bool selfSeen = false;
    for (QObject *child : board->children()) {
        // While a parent deletes its children, the ones already gone read as null.
        if (!child)
            continue;
        if (child == this) {
            selfSeen = true;
            linked.append(const_cast<THighlightRing *>(this));
        } else if (IsLinkedWith(child)) {
            linked.append(static_cast<THighlightRing *>(child));
        }
    }
    if (!selfSeen)
        linked.prepend(const_cast<THighlightRing *>(this));
    return linked;
}

QList<QPointer<THighlightRing>> THighlightRing::LinkedRingsGuarded() const
{
    const QList<THighlightRing *> linked = LinkedRings();
    return QList<QPointer<THighlightRing>>(linked.begin(), linked.end());
}

const QImage &THighlightRing::CurrentImage() const
{
    if (FLit && FPopupActive)
        return FBrightImage;
    if (FLit || FPopupActive)
        return FMediumImage;
    return FNormalImage;
}

void THighlightRing::PrepareImages()
{
    // Each image is the captured picture shaded on a copy of its own. The capture is
    // in device pixels (and carries their ratio), so the ring is shaded at the
    // screen's resolution.
    const QImage captured = CaptureBeneath(this, RingsBeneath(this));
    const int w = captured.width();
    const int h = captured.height();
    FNormalImage = captured;
    ShadeCircle(FNormalImage, w, h, false, FRingColor, FNormalLevel);
    FBrightImage = captured;
    ShadeCircle(FBrightImage, w, h, true, FRingColor, FBrightLevel);
    FMediumImage = captured;
    ShadeCircle(FMediumImage, w, h, false, FRingColor, FMediumLevel);
}

void THighlightRing::PrepareOnFirstPaint()
{
    PrepareImages();
    FirstPainted();
    FImagesReady = true;
}

void THighlightRing::paintEvent(QPaintEvent *)
{
    // Capturing a parent that is not a board image renders it; its children (this
    // one among them) stay out of that, but guard against a nested paint anyway.
    if (FPreparing)
        return;
    FPreparing = true;
    struct Done
    {
        bool &flag;
        ~Done() { flag = false; }
    } done{FPreparing};
    if (Vcl::InDesignMode(this))
        PrepareImages();
    else if (!FImagesReady)
        PrepareOnFirstPaint();
    QPainter painter(this);
    painter.drawImage(0, 0, CurrentImage());
    if (ShowsFocusCue(this))
        DrawFocusFrame(painter, rect());
}

void THighlightRing::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void THighlightRing::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void THighlightRing::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Press();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void THighlightRing::Press()
{
    // As the menu entry does: the pointer's way in, a click, and out again.
    MouseEnter(0);
    Click();
    MouseLeave(0);
}

void THighlightRing::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    MouseEnter(0);
}

void THighlightRing::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    MouseLeave(0);
}

void THighlightRing::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        FPressed = true;
    QWidget::mousePressEvent(event);
}

void THighlightRing::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = event->button() == Qt::LeftButton && FPressed &&
                       rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        FPressed = false;
    QWidget::mouseReleaseEvent(event);
    if (click)
        Click();
}

void THighlightRing::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends press, release, press, double-click, release for a double click. The
    // old toolkit sent a click and a double-click, which is no second click: the
    // second press does not count. The base class would treat this as a press.
    if (event->button() == Qt::LeftButton)
        FPressed = false;
    event->accept();
}

void THighlightRing::MouseEnter(int wParam)
{
    if (FLit)
        return;
    FLit = true;
    update();
    if (FCreatePopup)
        ShowPopup();
    if (wParam == 1)
        return;
    // Synchronous: each linked ring has lit (and shown the group's popup if it owns
    // it) before the next one is told.
    for (const QPointer<THighlightRing> &other : LinkedRingsGuarded()) {
        if (other && other != this)
            other->MouseEnter(1);
    }
}

void THighlightRing::MouseLeave(int wParam)
{
    if (!FLit)
        return;
    PointerLeaving();
    if (wParam == 1)
        return;
    for (const QPointer<THighlightRing> &other : LinkedRingsGuarded()) {
        if (other && other != this)
            other->MouseLeave(1);
    }
}

void THighlightRing::Click()
{
    if (FOnClick)
        FOnClick(this);
    PinPopup();
}

void THighlightRing::SetPopupActive(bool active, bool passOn)
{
    FPopupActive = active;
    raise();
    update();
    if (!passOn || !BoardImage())
        return;
    QWidget *board = parentWidget();
    // Raising a highlight moves it to the end of the child list: the walk stays at
    // the same index afterwards and looks at one child fewer, so every linked
    // highlight is handled exactly once.
    qsizetype bound = board->children().size();
    qsizetype i = 0;
    while (i < bound) {
        QObject *child = board->children().at(i);
        if (child && child != this && IsLinkedWith(child)) {
            static_cast<THighlightRing *>(child)->SetPopupActive(active, false);
            --bound;
            continue;
        }
        ++i;
    }
}

void THighlightRing::Unlight()
{
    FLit = false;
    update();
}

void THighlightRing::StartTourHere(int wParam)
{
    MouseEnter(wParam);
    Click();
    MouseLeave(wParam);
}

bool THighlightRing::event(QEvent *event)
{
    // The board image passes its start of the guided tour on to its first ring.
    if (event->type() == QEvent::Type(WM_STARTTOUR)) {
        StartTourHere(int(static_cast<TMessageEvent *>(event)->WParam));
        return true;
    }
    return QWidget::event(event);
}
